# On Windows: sysver.exe and sysver-test.exe with their manual pages, the
# batch example, a text for Windows users (CR LF, as Notepad and type show
# it) and the licence, in a zip named for the target's Windows (win64 or
# win32, by the width of its pointers); the doubles as
# double\sysver.exe and double\sysver-test.exe, so that a test puts that
# folder first on PATH. The target "package" makes the zip in the build
# folder, with its SHA256SUMS (packaging/zip.sh).
set(programs sysver sysver-test)
set(doubles sysver-double sysver-test-double)
install(TARGETS ${programs} RUNTIME DESTINATION .)
install(TARGETS ${doubles} RUNTIME DESTINATION double COMPONENT double)
install(FILES ${PROJECT_SOURCE_DIR}/man/sysver-double.1 DESTINATION double COMPONENT double)
install(FILES ${PROJECT_SOURCE_DIR}/man/sysver.1 ${PROJECT_SOURCE_DIR}/man/sysver-test.1
              ${PROJECT_SOURCE_DIR}/examples/check-version.cmd ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/README-windows.txt DESTINATION . RENAME README.txt)

# The zip's name says which Windows: win64 or win32, by the width of the
# target's pointers.
math(EXPR SYSVER_WINDOWS_BITS "${CMAKE_SIZEOF_VOID_P} * 8")
set(SYSVER_ZIP_SYSTEM win${SYSVER_WINDOWS_BITS})
# What packaging/zip.sh needs to know of this build, one NAME=VALUE a line.
file(WRITE ${PROJECT_BINARY_DIR}/packaging.conf
     "version=${PROJECT_VERSION}\nsystem=${SYSVER_ZIP_SYSTEM}\nsource_date_epoch=${SYSVER_SOURCE_DATE_EPOCH}\n")
add_custom_target(package COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/zip.sh ${PROJECT_BINARY_DIR} ${PROJECT_BINARY_DIR}
                  VERBATIM USES_TERMINAL)
add_dependencies(package ${programs} ${doubles})
