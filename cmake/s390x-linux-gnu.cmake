# Linux on s390x: 64-bit, big-endian, from Debian's cross compiler; its
# binaries run under qemu-user with the cross libraries as their root.
set(SYSVER_TRIPLET s390x-linux-gnu)
set(SYSVER_QEMU qemu-s390x)
set(CMAKE_SYSTEM_PROCESSOR s390x)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
set(SYSVER_DEB_ARCHITECTURE s390x)
# No Debian package: Debian 12's long-term support carries libc6 for amd64,
# arm64, armhf, i386 and ppc64el only, so this architecture's libc6 lags the
# machine's and cannot be installed beside it for dpkg-shlibdeps.
set(SYSVER_NO_DEB_PACKAGE "Debian 12 has no libc6 for it at the machine's libc6 version")
