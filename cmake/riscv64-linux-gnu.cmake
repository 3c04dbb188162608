# Linux on riscv64: 64-bit, little-endian.
# From Debian's cross compiler; the binaries run under qemu-user with the
# cross libraries as their root.
set(SYSVER_TRIPLET riscv64-linux-gnu)
set(SYSVER_QEMU qemu-riscv64)
set(CMAKE_SYSTEM_PROCESSOR riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
set(SYSVER_DEB_ARCHITECTURE riscv64)
# No Debian package: riscv64 is not a release architecture of Debian 12,
# whose archive has no libc6 for it to compute the package's dependency.
set(SYSVER_NO_DEB_PACKAGE "riscv64 is not a release architecture of Debian 12")
