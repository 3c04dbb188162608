# Windows on x86-64, from Debian's mingw-w64, linked statically so that the
# programs need only Windows' own DLLs; they run under Debian's Wine.
# targets.txt gives the triplet and Wine's loader (cmake/target.cmake). The
# POSIX thread model, because GoogleTest needs std::mutex; the utility has
# no threads.
include(${CMAKE_CURRENT_LIST_DIR}/target.cmake)
sysver_target_columns(triplet emulator)
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER ${SYSVER_TARGET_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${SYSVER_TARGET_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${SYSVER_TARGET_TRIPLET}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${SYSVER_TARGET_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Debian's wine64 loader is off PATH.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/${SYSVER_TARGET_EMULATOR})
