# Windows from Debian's mingw-w64 for the target's triplet (x86-64 or 32-bit
# x86), linked statically so that the programs need only Windows' own DLLs;
# they run under the Wine loader of their width, wine64 or wine (Debian's
# wine32). targets.txt gives the triplet and the loader (cmake/target.cmake).
# The POSIX thread model, because GoogleTest needs std::mutex; the utility
# has no threads.
include(${CMAKE_CURRENT_LIST_DIR}/target.cmake)
sysver_target_columns(triplet emulator)
set(CMAKE_SYSTEM_NAME Windows)
string(REGEX REPLACE "-.*" "" CMAKE_SYSTEM_PROCESSOR ${SYSVER_TARGET_TRIPLET})
set(CMAKE_C_COMPILER ${SYSVER_TARGET_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${SYSVER_TARGET_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${SYSVER_TARGET_TRIPLET}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${SYSVER_TARGET_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Debian's Wine loaders are off PATH.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/${SYSVER_TARGET_EMULATOR})
# A 32-bit program is large-address-aware: under WOW64 it gets 4 GiB of
# address space, not 2 (docs/windows.md says why).
if(CMAKE_SYSTEM_PROCESSOR STREQUAL i686)
  set(CMAKE_EXE_LINKER_FLAGS_INIT -Wl,--large-address-aware)
endif()
