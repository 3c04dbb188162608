# Windows on 32-bit x86, from Debian's mingw-w64; the programs run under
# Debian's 32-bit Wine loader (wine32:i386), in a 32-bit prefix or, as
# WOW64, in a 64-bit one.
set(SYSVER_TRIPLET i686-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(SYSVER_WINE_LOADER /usr/lib/wine/wine)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
# Large-address-aware: under WOW64 the programs get 4 GiB of address space,
# not 2 (docs/windows.md says why).
set(CMAKE_EXE_LINKER_FLAGS_INIT -Wl,--large-address-aware)
