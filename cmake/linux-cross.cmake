# Linux on another architecture, from Debian's cross compiler for the
# target's triplet, with its libraries and headers from their folder;
# programs come from the machine itself. targets.txt gives the target's
# values (cmake/target.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/target.cmake)
sysver_target_columns(triplet emulator debian package releases publisher)
set(CMAKE_SYSTEM_NAME Linux)
# The processor as the triplet names it.
string(REGEX REPLACE "-.*" "" CMAKE_SYSTEM_PROCESSOR ${SYSVER_TARGET_TRIPLET})
set(CMAKE_C_COMPILER ${SYSVER_TARGET_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${SYSVER_TARGET_TRIPLET}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${SYSVER_TARGET_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(SYSVER_DEB_ARCHITECTURE ${SYSVER_TARGET_DEBIAN})

# A foreign target's binaries run under qemu-user, which finds their dynamic
# loader and libraries in the cross libraries' folder. The loader is told to
# look there first: it would otherwise take the libc of any multiarch libc6
# installed for the target, which need not be of the loader's version. A
# target without an emulator (i386) runs here as it is, on Debian's
# multiarch libraries.
if(NOT SYSVER_TARGET_EMULATOR STREQUAL "-")
  set(SYSVER_QEMU ${SYSVER_TARGET_EMULATOR})
  set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/${SYSVER_QEMU} -L /usr/${SYSVER_TARGET_TRIPLET} -E LD_LIBRARY_PATH=/lib)
endif()

# A package only on a release that has the architecture, whose libc6 the
# package depends on: the machine's release, as /etc/os-release names it,
# is one of the target's releases.
file(STRINGS /etc/os-release release REGEX "^VERSION_CODENAME=")
string(REPLACE "VERSION_CODENAME=" "" release "${release}")
string(REPLACE "," ";" releases "${SYSVER_TARGET_RELEASES}")
if(SYSVER_TARGET_PACKAGE STREQUAL "-")
  set(SYSVER_NO_DEB_PACKAGE "targets.txt gives it none")
elseif(release AND NOT release IN_LIST releases)
  set(SYSVER_NO_DEB_PACKAGE "Debian ${release} has no ${SYSVER_TARGET_DEBIAN}: targets.txt makes it on ${SYSVER_TARGET_RELEASES}")
endif()
