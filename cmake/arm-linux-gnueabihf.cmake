# Linux on armhf (ARMv7, hardware floating point): 32-bit, little-endian,
# with 64-bit times.
# From Debian's cross compiler; the binaries run under qemu-user with the
# cross libraries as their root.
set(SYSVER_TRIPLET arm-linux-gnueabihf)
set(SYSVER_QEMU qemu-arm)
set(CMAKE_SYSTEM_PROCESSOR armv7)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
set(SYSVER_DEB_ARCHITECTURE armhf)
