# On Windows: the programs (sysver.exe, sysver-test.exe) with their manual
# pages, the batch example, a text for Windows users (CR LF, as Notepad and
# type show it) and the licence, in a zip named for the target's Windows
# (win64 or win32, by the width of its pointers); the doubles in double\,
# so that a test puts that folder first on PATH. The target "package" makes
# the zip in the build folder, with its SHA256SUMS (packaging/zip.sh).
list(TRANSFORM SYSVER_PROGRAMS PREPEND ${PROJECT_SOURCE_DIR}/man/ OUTPUT_VARIABLE pages)
list(TRANSFORM pages APPEND .1)
install(TARGETS ${SYSVER_PROGRAMS} RUNTIME DESTINATION .)
install(TARGETS ${SYSVER_DOUBLES} RUNTIME DESTINATION double)
install(FILES ${PROJECT_SOURCE_DIR}/man/sysver-double.1 DESTINATION double)
install(FILES ${pages} ${PROJECT_SOURCE_DIR}/examples/check-version.cmd ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/README-windows.txt DESTINATION . RENAME README.txt)

# The zip's name says which Windows: win64 or win32, by the width of the
# target's pointers.
math(EXPR SYSVER_WINDOWS_BITS "${CMAKE_SIZEOF_VOID_P} * 8")
set(SYSVER_ZIP_SYSTEM win${SYSVER_WINDOWS_BITS})
# What packaging/zip.sh needs to know of this build, one NAME=VALUE a line.
string(JOIN " " programs ${SYSVER_PROGRAMS})
file(WRITE ${PROJECT_BINARY_DIR}/packaging.conf
     "version=${PROJECT_VERSION}\nsystem=${SYSVER_ZIP_SYSTEM}\nsource_date_epoch=${SYSVER_SOURCE_DATE_EPOCH}\n"
     "programs=${programs}\n")
add_custom_target(package COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/zip.sh ${PROJECT_BINARY_DIR} ${PROJECT_BINARY_DIR}
                  VERBATIM USES_TERMINAL)
add_dependencies(package ${SYSVER_PROGRAMS} ${SYSVER_DOUBLES})
