# Read by CPack before it makes a package. The Debian package's Depends field
# is computed by dpkg-shlibdeps, which CPack runs only where it finds it, and
# CPack's DEB generator needs file: without them a package would be made
# silently without its dependency, or not at all.
if(CPACK_GENERATOR STREQUAL "DEB")
  find_program(SYSVER_DPKG_SHLIBDEPS dpkg-shlibdeps)
  find_program(SYSVER_FILE file)
  if(NOT SYSVER_DPKG_SHLIBDEPS OR NOT SYSVER_FILE)
    message(FATAL_ERROR "The Debian package needs dpkg-shlibdeps (package dpkg-dev) and file to compute its "
                        "dependency: run tools/install-deps package")
  endif()
endif()
# Where the target's libc6 cannot be installed on the machine, its data comes
# from Debian's archive.
if(CPACK_GENERATOR STREQUAL "DEB" AND CPACK_SYSVER_LIBC6_FOLDER)
  include(${CMAKE_CURRENT_LIST_DIR}/libc6-from-archive.cmake)
endif()
