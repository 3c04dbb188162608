# What a toolchain file reads of its target: the preset names it in
# SYSVER_TARGET, a row of targets.txt, and sysver_target_columns(COLUMN...)
# sets SYSVER_TARGET_<COLUMN> (in capitals) to each column of that row.
if(NOT SYSVER_TARGET)
  message(FATAL_ERROR "No target: configure with a preset of CMakePresets.json, or set SYSVER_TARGET to a "
                      "target of targets.txt")
endif()
# try_compile's projects read the toolchain file again, and need the target too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SYSVER_TARGET)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/../targets.txt)

function(sysver_target_columns)
  execute_process(COMMAND sh ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../tools/targets target=${SYSVER_TARGET} ${ARGN}
                  OUTPUT_VARIABLE row OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  if(row STREQUAL "")
    message(FATAL_ERROR "No target ${SYSVER_TARGET} in targets.txt")
  endif()
  string(REPLACE " " ";" row "${row}")
  foreach(column IN LISTS ARGN)
    list(POP_FRONT row value)
    string(TOUPPER "${column}" column)
    set(SYSVER_TARGET_${column} "${value}" PARENT_SCOPE)
  endforeach()
endfunction()
