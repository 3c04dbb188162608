# On Windows: sysver.exe and sysver-test.exe with their manual pages, the
# batch example, a text for Windows users (CR LF, as Notepad and type show
# it) and the licence, in a zip named for the target's Windows (win64 or
# win32, by the width of its pointers); the doubles as
# double\sysver.exe and double\sysver-test.exe, so that a test puts that
# folder first on PATH.
install(TARGETS sysver sysver-test RUNTIME DESTINATION .)
install(TARGETS sysver-scripted sysver-test-scripted RUNTIME DESTINATION double COMPONENT double)
install(FILES ${PROJECT_SOURCE_DIR}/man/sysver-double.1 DESTINATION double COMPONENT double)
install(FILES ${PROJECT_SOURCE_DIR}/man/sysver.1 ${PROJECT_SOURCE_DIR}/man/sysver-test.1
              ${PROJECT_SOURCE_DIR}/examples/check-version.cmd ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/README-windows.txt DESTINATION . RENAME README.txt)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME sysver)
math(EXPR SYSVER_WINDOWS_BITS "${CMAKE_SIZEOF_VOID_P} * 8")
set(CPACK_SYSTEM_NAME win${SYSVER_WINDOWS_BITS})
set(CPACK_STRIP_FILES ON)
include(${CMAKE_CURRENT_LIST_DIR}/reproducible.cmake)
include(CPack)
