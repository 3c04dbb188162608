# Linux on s390x, big-endian, from Debian's cross compiler; its binaries run
# under qemu-user with the cross libraries as their root. No Debian package:
# dpkg-shlibdeps would need Debian's s390x libc6 in the package database.
set(SYSVER_TRIPLET s390x-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR s390x)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/qemu-s390x -L /usr/s390x-linux-gnu)
