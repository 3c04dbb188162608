// The fixtures of the Windows tests: what a test changes about its own
// process, or a child's, to make the host answer differently, and the
// readings of the host it compares a slot with. In the standard library's
// types, so that a test that includes the slots' header can use them.
#pragma once

#include <string>
#include <vector>

enum class PriorityClass { kIdle, kNormal, kHigh, kRealTime };

// Sets this process's priority class; false when the host refuses it.
bool SetOwnPriorityClass(PriorityClass priority);

// Turns the dynamic boosting of this process's threads off or on, and says
// whether the host then reports it as asked.
bool SetOwnPriorityBoost(bool fBoost);

// Runs a program whose priority class is set after it is created and before
// it starts (the host does not pass a parent's class down), and hands back
// what it wrote on stderr, or why it could not run.
std::string StderrOfChildInClass(const std::string& path, const std::vector<std::string>& argv, PriorityClass priority);

// Shows a window of this process's and makes it the foreground window;
// false when the host has no window station to show it on or refuses.
bool BecomeForeground();

unsigned long OwnProcessId();

// The session attached to the physical console as the kernel shares it with
// every process (KUSER_SHARED_DATA's ActiveConsoleId), where the host fills
// it in; else the session this process runs in (ProcessIdToSessionId).
unsigned long ConsoleSessionId();

// Whether ntdll has RtlAreLongPathsEnabled, and if so, its answer.
bool LongPathsKnown(bool* pfEnabled);

// The kernel's non-paged pool in bytes, as ntdll's system performance
// figures count it (in pages of GetSystemInfo's size); false when ntdll
// does not answer.
bool NonpagedPoolBytes(unsigned long long* pcbPool);

// The commit the system still has (its limit less what is committed), in
// bytes, as ntdll's system performance figures count it; false when ntdll
// does not answer.
bool CommitLeftBytes(unsigned long long* pcbLeft);

// This process's user address space, as GetSystemInfo bounds it, and the
// bytes of it that VirtualQuery finds reserved or committed.
void OwnAddressSpace(unsigned long long* pcbTotal, unsigned long long* pcbInUse);

// The page size of the native system (GetNativeSystemInfo): under WOW64 the
// 64-bit system's, not the 32-bit view's.
unsigned long NativePageSize();
