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
