// The C runtime's heap, counted, for copies of the programs that the leak
// check runs (never the shipped ones). Linked as an object before the
// libraries, this file's malloc, calloc, realloc and free are the ones that
// the program, the statically linked start-up and libstdc++ call; each
// hands on to msvcrt's own and counts the blocks it took and gave back. What
// msvcrt allocates for itself (the streams' buffers) it frees itself, and is
// not counted. The count starts when the program's constructors run, after
// the start-up's own blocks, and is written when it exits, to the file that
// SYSVER_HEAP_COUNT names: "ALLOCS allocs FREES frees".

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>

namespace {

using MallocFunction = void*(__cdecl*)(std::size_t);
using CallocFunction = void*(__cdecl*)(std::size_t, std::size_t);
using ReallocFunction = void*(__cdecl*)(void*, std::size_t);
using FreeFunction = void(__cdecl*)(void*);

// msvcrt's own, looked up rather than imported: an import would bring in
// the import library's malloc beside this file's.
// Looked up on every call: a function-local static's guard could itself
// allocate.
template <typename Function>
Function Crt(const char* pszName) {
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"msvcrt.dll"), pszName)));
}

volatile LONG cAllocs = 0;
volatile LONG cFrees = 0;
LONG cAllocsAtStart = 0;
LONG cFreesAtStart = 0;

void WriteCount() {
  const LONG cAllocsSince = cAllocs - cAllocsAtStart;
  const LONG cFreesSince = cFrees - cFreesAtStart;
  const char* pszFile = std::getenv("SYSVER_HEAP_COUNT");
  if (pszFile == nullptr) {
    return;
  }
  char szLine[64];
  const int cch = std::snprintf(szLine, sizeof szLine, "%ld allocs %ld frees\n", static_cast<long>(cAllocsSince),
                                static_cast<long>(cFreesSince));
  const HANDLE hFile = CreateFileA(pszFile, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (hFile == INVALID_HANDLE_VALUE) {
    return;
  }
  DWORD cbWritten = 0;
  WriteFile(hFile, szLine, static_cast<DWORD>(cch), &cbWritten, nullptr);
  CloseHandle(hFile);
}

// Before every constructor of the program's own (the double's refuses a bad
// script in one, and exits), so the highest priority a program may take.
// The table of exit functions may grow as WriteCount joins it: counted
// before the start.
__attribute__((constructor(101))) void StartCount() {
  std::atexit(WriteCount);
  cAllocsAtStart = cAllocs;
  cFreesAtStart = cFrees;
}

}  // namespace

// NOLINTBEGIN(cert-dcl58-cpp,bugprone-reserved-identifier): the C runtime's names, defined here on purpose
extern "C" void* malloc(std::size_t cb) {
  void* pv = Crt<MallocFunction>("malloc")(cb);
  if (pv != nullptr) {
    InterlockedIncrement(&cAllocs);
  }
  return pv;
}

extern "C" void* calloc(std::size_t c, std::size_t cb) {
  void* pv = Crt<CallocFunction>("calloc")(c, cb);
  if (pv != nullptr) {
    InterlockedIncrement(&cAllocs);
  }
  return pv;
}

// A block moved is neither taken nor given back; realloc(nullptr, n) takes
// one, and realloc(p, 0) gives it back.
extern "C" void* realloc(void* pv, std::size_t cb) {
  void* pvNew = Crt<ReallocFunction>("realloc")(pv, cb);
  if (pv == nullptr && pvNew != nullptr) {
    InterlockedIncrement(&cAllocs);
  } else if (pv != nullptr && cb == 0) {
    InterlockedIncrement(&cFrees);
  }
  return pvNew;
}

extern "C" void free(void* pv) {
  if (pv != nullptr) {
    InterlockedIncrement(&cFrees);
  }
  Crt<FreeFunction>("free")(pv);
}
// NOLINTEND(cert-dcl58-cpp,bugprone-reserved-identifier)
