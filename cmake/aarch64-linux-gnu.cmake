# Linux on arm64 (AArch64): 64-bit, little-endian.
# From Debian's cross compiler; the binaries run under qemu-user with the
# cross libraries as their root.
set(SYSVER_TRIPLET aarch64-linux-gnu)
set(SYSVER_QEMU qemu-aarch64)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
set(SYSVER_DEB_ARCHITECTURE arm64)
