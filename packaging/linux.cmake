# On Linux: the programs, their doubles, their manual pages and the
# licence, and the Debian package of them; or, linked statically, the
# archive of them. The target "package" makes them in the build folder,
# with their SHA256SUMS: packaging/deb.sh, which builds debian/ with
# dpkg-buildpackage for this build's architecture, or packaging/tgz.sh, from
# what is installed here; and in a native build from a git checkout, the
# source release (packaging/source.sh).

# The architecture, by Debian's name: the machine's own, unless a cross build
# names its target's.
if(NOT SYSVER_DEB_ARCHITECTURE AND NOT CMAKE_CROSSCOMPILING)
  execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE SYSVER_DEB_ARCHITECTURE
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
# What the artifact scripts need to know of this build, one NAME=VALUE a line.
string(JOIN " " programs ${SYSVER_PROGRAMS})
file(WRITE ${PROJECT_BINARY_DIR}/packaging.conf
     "version=${PROJECT_VERSION}\narchitecture=${SYSVER_DEB_ARCHITECTURE}\n"
     "source_date_epoch=${SYSVER_SOURCE_DATE_EPOCH}\nsource_dir=${PROJECT_SOURCE_DIR}\n"
     "programs=${programs}\n")

list(TRANSFORM SYSVER_PROGRAMS PREPEND ${PROJECT_SOURCE_DIR}/man/ OUTPUT_VARIABLE pages)
list(TRANSFORM pages APPEND .1)

# The static binary needs nothing of the machine: one folder with it, its
# manual page, the README and the licence, to be copied anywhere, and the
# double, as static, in double/ with its page. A file is added to the
# archive by an install rule here.
if(SYSVER_STATIC)
  install(TARGETS ${SYSVER_PROGRAMS} RUNTIME DESTINATION .)
  install(FILES ${pages} ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION .)
  install(TARGETS ${SYSVER_DOUBLES} RUNTIME DESTINATION double)
  install(FILES ${PROJECT_SOURCE_DIR}/man/sysver-double.1 DESTINATION double)
  add_custom_target(package COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/tgz.sh ${PROJECT_BINARY_DIR} ${PROJECT_BINARY_DIR}
                    VERBATIM USES_TERMINAL)
  add_dependencies(package ${SYSVER_PROGRAMS} ${SYSVER_DOUBLES})
  return()
endif()

include(GNUInstallDirs)
install(TARGETS ${SYSVER_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The doubles are named as the programs are, so they live off PATH, in the
# package's own folder under lib: tests put lib/sysver/double first on
# PATH.
install(TARGETS ${SYSVER_DOUBLES} RUNTIME DESTINATION lib/sysver/double)
install(FILES ${PROJECT_SOURCE_DIR}/man/sysver-double.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# Ansible's local fact, which a user links into /etc/ansible/facts.d
# (man/sysver-test.1, FILES): beside the doubles, two levels below bin.
install(PROGRAMS ${CMAKE_CURRENT_LIST_DIR}/sysver.fact DESTINATION lib/sysver)
# The licence where any system looks for a package's documents; the Debian
# package has Debian's copyright file and changelog there instead
# (debian/rules).
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})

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
add_custom_target(package COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/deb.sh --arch ${SYSVER_DEB_ARCHITECTURE}
                                  ${PROJECT_BINARY_DIR} ${source_release} VERBATIM USES_TERMINAL)
