# Linux on armel (ARMv5TE, software floating point): 32-bit, little-endian,
# with 64-bit times.
# From Debian's cross compiler; the binaries run under qemu-user with the
# cross libraries as their root.
set(SYSVER_TRIPLET arm-linux-gnueabi)
set(SYSVER_QEMU qemu-arm)
set(CMAKE_SYSTEM_PROCESSOR armv5te)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
set(SYSVER_DEB_ARCHITECTURE armel)
# Debian 12's libc6 for it lags the machine's and cannot be installed beside
# it: the package's dependency comes from the archive's, unpacked in the build
# tree (packaging/deb.sh).
set(SYSVER_DEB_LIBC6_FROM_ARCHIVE ON)
