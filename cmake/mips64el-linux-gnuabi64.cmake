# Linux on mips64el (N64 ABI): 64-bit, little-endian, with MIPS's own errno,
# ioctl and signal numbers.
# From Debian's cross compiler; the binaries run under qemu-user with the
# cross libraries as their root.
set(SYSVER_TRIPLET mips64el-linux-gnuabi64)
set(SYSVER_QEMU qemu-mips64el)
set(CMAKE_SYSTEM_PROCESSOR mips64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
set(SYSVER_DEB_ARCHITECTURE mips64el)
# Debian 12's libc6 for it lags the machine's and cannot be installed beside
# it: the package's dependency comes from the archive's, unpacked in the build
# tree (packaging/deb.sh).
set(SYSVER_DEB_LIBC6_FROM_ARCHIVE ON)
