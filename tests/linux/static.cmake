# The static archive's tests, in a build of the static binary: what the
# archive holds, and its binary in an empty root, behind a static qemu-user
# (Debian's qemu-user-static) when the target is foreign.
set(SYSVER_STATIC_EMULATOR "")
if(SYSVER_QEMU)
  set(SYSVER_STATIC_EMULATOR /usr/bin/${SYSVER_QEMU}-static)
endif()
add_test(NAME StaticArchive.ContentsAndBinary
         COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/static_archive.sh ${PROJECT_BINARY_DIR} ${SYSVER_DEB_ARCHITECTURE}
                 ${PROJECT_VERSION} ${PROJECT_SOURCE_DIR} ${CMAKE_CROSSCOMPILING_EMULATOR})
add_test(NAME StaticArchive.EmptyRoot COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/empty_root.sh ${PROJECT_BINARY_DIR}
                                              ${SYSVER_DEB_ARCHITECTURE} ${PROJECT_VERSION} ${SYSVER_STATIC_EMULATOR})
set_tests_properties(StaticArchive.EmptyRoot PROPERTIES SKIP_RETURN_CODE 77)
# The statically linked sysver-test asks the kernel for as little as the
# dynamic one, on the machine's own architecture.
find_program(STRACE strace)
if(STRACE AND NOT CMAKE_CROSSCOMPILING)
  add_test(NAME StaticArchive.GateAsksOnlyForTheVersion
           COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/gate_system_calls.sh $<TARGET_FILE:sysver-test> static)
  set_tests_properties(StaticArchive.GateAsksOnlyForTheVersion PROPERTIES SKIP_RETURN_CODE 77)
endif()
