# Windows on x86-64, from Debian's mingw-w64; the programs run under
# Debian's wine64.
set(SYSVER_TRIPLET x86_64-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(SYSVER_WINE_LOADER /usr/lib/wine/wine64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
