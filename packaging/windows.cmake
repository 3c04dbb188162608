# On Windows: sysver.exe with the README and the licence, in a zip named for
# 64-bit Windows.
install(TARGETS sysver RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME sysver)
set(CPACK_SYSTEM_NAME win64)
set(CPACK_STRIP_FILES ON)
include(${CMAKE_CURRENT_LIST_DIR}/reproducible.cmake)
include(CPack)
