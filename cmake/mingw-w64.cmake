# What the Windows toolchain files share: Debian's mingw-w64 cross compilers
# for the triplet, with the POSIX thread model, because GoogleTest needs
# std::mutex (the utility has no threads); its libraries and headers from
# their folder; programs come from the machine itself. The programs are
# linked statically, so that they need only Windows' own DLLs, and run under
# the Wine loader of their width (SYSVER_WINE_LOADER).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${SYSVER_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${SYSVER_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${SYSVER_TRIPLET}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${SYSVER_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${SYSVER_WINE_LOADER})
