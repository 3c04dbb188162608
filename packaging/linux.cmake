# On Linux: the utility, its manual page and its Debian documents, and the
# Debian package of them; or, linked statically, the archive of it. The
# target "package" makes them in the build folder, with their SHA256SUMS:
# packaging/deb.sh or packaging/tgz.sh, from what is installed here, and in
# a native build from a git checkout, the source release (packaging/source.sh).

# The architecture, by Debian's name: the machine's own, unless a cross build
# names its target's.
if(NOT SYSVER_DEB_ARCHITECTURE AND NOT CMAKE_CROSSCOMPILING)
  execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE SYSVER_DEB_ARCHITECTURE
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
set(SYSVER_MAINTAINER "sysver developers <sysver@example.org>" CACHE STRING "The Debian package's maintainer")
# Another architecture's package takes its dependency from that
# architecture's libc6 in the release's archive, unpacked here
# (packaging/deb.sh), not from a multiarch libc6 installed beside the
# machine's, which apt can only install at the machine's own version.
set(libc6_folder "")
if(CMAKE_CROSSCOMPILING)
  set(libc6_folder ${PROJECT_BINARY_DIR}/libc6-${SYSVER_DEB_ARCHITECTURE})
endif()
# What the artifact scripts need to know of this build, one NAME=VALUE a line.
file(WRITE ${PROJECT_BINARY_DIR}/packaging.conf
     "version=${PROJECT_VERSION}\narchitecture=${SYSVER_DEB_ARCHITECTURE}\nmaintainer=${SYSVER_MAINTAINER}\n"
     "source_date_epoch=${SYSVER_SOURCE_DATE_EPOCH}\nlibc6_folder=${libc6_folder}\nsource_dir=${PROJECT_SOURCE_DIR}\n")

set(programs sysver sysver-test)
set(doubles sysver-double sysver-test-double)

# The static binary needs nothing of the machine: one folder with it, its
# manual page, the README and the licence, to be copied anywhere, and the
# double, as static, in double/ with its page. A file is added to the
# archive by an install rule here.
if(SYSVER_STATIC)
  install(TARGETS ${programs} RUNTIME DESTINATION .)
  install(FILES ${PROJECT_SOURCE_DIR}/man/sysver.1 ${PROJECT_SOURCE_DIR}/man/sysver-test.1
                ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION .)
  install(TARGETS ${doubles} RUNTIME DESTINATION double COMPONENT double)
  install(FILES ${PROJECT_SOURCE_DIR}/man/sysver-double.1 DESTINATION double COMPONENT double)
  add_custom_target(package COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/tgz.sh ${PROJECT_BINARY_DIR} ${PROJECT_BINARY_DIR}
                    VERBATIM USES_TERMINAL)
  add_dependencies(package ${programs} ${doubles})
  return()
endif()

include(GNUInstallDirs)
install(TARGETS ${programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/man/sysver.1 ${PROJECT_SOURCE_DIR}/man/sysver-test.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The doubles are named sysver and sysver-test too, so they live off PATH, in
# the package's own folder under lib: tests put lib/sysver/double first on
# PATH.
install(TARGETS ${doubles} RUNTIME DESTINATION lib/sysver/double COMPONENT double)
install(FILES ${PROJECT_SOURCE_DIR}/man/sysver-double.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT double)

# Debian wants the changelog compressed, reproducibly (no name or time inside).
add_custom_command(OUTPUT changelog.gz
                   COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/packaging/changelog > changelog.gz
                   DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog)
add_custom_target(sysver_changelog ALL DEPENDS changelog.gz)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${PROJECT_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

if(SYSVER_NO_DEB_PACKAGE)
  add_custom_target(package COMMAND ${CMAKE_COMMAND} -E echo "No Debian package: ${SYSVER_NO_DEB_PACKAGE}"
                    COMMAND ${CMAKE_COMMAND} -E false VERBATIM)
  return()
endif()
set(source_release "")
# A source tree without git is itself a release: its artifact is the package
# alone.
if(NOT CMAKE_CROSSCOMPILING AND EXISTS ${PROJECT_SOURCE_DIR}/.git)
  set(source_release COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/source.sh ${PROJECT_BINARY_DIR} ${PROJECT_BINARY_DIR})
endif()
add_custom_target(package COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/deb.sh ${PROJECT_BINARY_DIR} ${PROJECT_BINARY_DIR}
                  ${source_release} VERBATIM USES_TERMINAL)
add_dependencies(package ${programs} ${doubles} sysver_changelog)
