// An empty Windows program that loads user32, as sysver does for slot 25:
// beside bench/empty.cpp it shows what loading user32 costs.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

int main() { return LoadLibraryW(L"user32.dll") != nullptr ? 0 : 1; }
