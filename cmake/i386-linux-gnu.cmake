# Linux on i386, from Debian's cross compiler. The binaries run on an amd64
# machine as they are, with Debian's i386 libraries (multiarch libc6:i386
# and libstdc++6:i386), which also give the package its libc6 dependency.
set(SYSVER_TRIPLET i686-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
set(SYSVER_DEB_ARCHITECTURE i386)
