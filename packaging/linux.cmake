# On Linux: the utility, its manual page and its Debian documents, and the
# Debian package of them; or, linked statically, the archive of it.

# The architecture, by Debian's name: the machine's own, unless a cross build
# names its target's.
if(NOT SYSVER_DEB_ARCHITECTURE AND NOT CMAKE_CROSSCOMPILING)
  execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE SYSVER_DEB_ARCHITECTURE
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()

# The static binary needs nothing of the machine: one folder with it, its
# manual page, the README and the licence, to be copied anywhere, and the
# double, as static, in double/ with its page. A file is added to the
# archive by an install rule here.
if(SYSVER_STATIC)
  install(TARGETS sysver sysver-test RUNTIME DESTINATION .)
  install(FILES ${PROJECT_SOURCE_DIR}/man/sysver.1 ${PROJECT_SOURCE_DIR}/man/sysver-test.1
                ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION .)
  install(TARGETS sysver-double sysver-test-double RUNTIME DESTINATION double COMPONENT double)
  install(FILES ${PROJECT_SOURCE_DIR}/man/sysver-double.1 DESTINATION double COMPONENT double)
  set(CPACK_GENERATOR TGZ)
  set(CPACK_PACKAGE_FILE_NAME sysver-${PROJECT_VERSION}-linux-${SYSVER_DEB_ARCHITECTURE})
  set(CPACK_STRIP_FILES ON)
  include(${CMAKE_CURRENT_LIST_DIR}/reproducible.cmake)
  include(CPack)
  return()
endif()

include(GNUInstallDirs)
install(TARGETS sysver sysver-test RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/man/sysver.1 ${PROJECT_SOURCE_DIR}/man/sysver-test.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The doubles are named sysver and sysver-test too, so they live off PATH, in
# the package's own folder under lib: tests put lib/sysver/double first on
# PATH.
install(TARGETS sysver-double sysver-test-double RUNTIME DESTINATION lib/sysver/double COMPONENT double)
install(FILES ${PROJECT_SOURCE_DIR}/man/sysver-double.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT double)

set(SYSVER_MAINTAINER "sysver developers <sysver@example.org>" CACHE STRING "The Debian package's maintainer")
# Debian wants the changelog compressed, reproducibly (no name or time inside).
add_custom_command(OUTPUT changelog.gz
                   COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/packaging/changelog > changelog.gz
                   DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog)
add_custom_target(sysver_changelog ALL DEPENDS changelog.gz)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${PROJECT_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${SYSVER_DEB_ARCHITECTURE})
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sysver)
set(CPACK_PACKAGE_CONTACT "${SYSVER_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tell a script whether the running system is above a version")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "sysver MAJOR MINOR [VERBOSE] tells a command script, through its exit\n\
status alone, whether the running kernel's version is above the required\n\
one; with a third argument it also lists 26 system values on standard error.\n\
sysver-test compares the running version as a whole with test(1)'s\n\
operators, as in \"sysver-test -ge 4.14.120\", and answers 0, 1 or 2.\n\
.\n\
It also holds doubles of both for testing scripts, off PATH in\n\
/usr/lib/sysver/double: they answer with the running version, failure or\n\
recorded report that SYSVER_SCRIPT names, so that a test can drive every\n\
branch of a script on any machine.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/compress-manual-pages.cmake)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/packaging/check-package-tools.cmake)
# A toolchain whose target's libc6 cannot be installed beside the machine's
# says so: dpkg-shlibdeps then reads it from the archive's package, unpacked
# here (libc6-from-archive.cmake).
if(SYSVER_DEB_LIBC6_FROM_ARCHIVE)
  set(CPACK_SYSVER_LIBC6_FOLDER ${PROJECT_BINARY_DIR}/libc6-${SYSVER_DEB_ARCHITECTURE})
endif()
include(${CMAKE_CURRENT_LIST_DIR}/reproducible.cmake)
include(CPack)
