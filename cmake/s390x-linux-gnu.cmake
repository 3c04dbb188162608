# Linux on s390x: 64-bit, big-endian, from Debian's cross compiler; its
# binaries run under qemu-user with the cross libraries as their root.
set(SYSVER_TRIPLET s390x-linux-gnu)
set(SYSVER_QEMU qemu-s390x)
set(CMAKE_SYSTEM_PROCESSOR s390x)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
set(SYSVER_DEB_ARCHITECTURE s390x)
# Debian 12's libc6 for it lags the machine's and cannot be installed beside
# it: the package's dependency comes from the archive's, unpacked in the build
# tree (packaging/deb.sh).
set(SYSVER_DEB_LIBC6_FROM_ARCHIVE ON)
