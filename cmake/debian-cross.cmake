# What the Linux cross toolchain files share: Debian's cross compilers for
# the triplet, and its libraries and headers from their folder; programs
# come from the machine itself.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${SYSVER_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${SYSVER_TRIPLET}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${SYSVER_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# A foreign target's binaries run under qemu-user, which finds their dynamic
# loader and libraries in the cross libraries' folder. The loader is told to
# look there first: it would otherwise take the libc of Debian's multiarch
# libc6 for the target, installed for dpkg-shlibdeps, which need not be of
# the loader's version.
if(SYSVER_QEMU)
  set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/${SYSVER_QEMU} -L /usr/${SYSVER_TRIPLET} -E LD_LIBRARY_PATH=/lib)
endif()
