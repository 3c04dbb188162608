# Linux on ppc64el (POWER8): 64-bit, little-endian, with 64 KiB pages.
# From Debian's cross compiler; the binaries run under qemu-user with the
# cross libraries as their root.
set(SYSVER_TRIPLET powerpc64le-linux-gnu)
set(SYSVER_QEMU qemu-ppc64le)
# The pages of Debian's ppc64el kernel, which qemu-user makes when told to
# (for small programs only: the test programs fail under it).
set(SYSVER_QEMU_PAGE_SIZE 65536)
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
set(SYSVER_DEB_ARCHITECTURE ppc64el)
