# Sets SYSVER_SOURCE_DATE_EPOCH, the time in seconds since 1970 that goes
# into the artifacts (file times in the packages and archives):
# - SOURCE_DATE_EPOCH from the environment, when the build is given one;
# - else the time of the commit checked out, when the source tree is the top
#   of a git checkout; a new commit or checkout configures the build again;
# - else the time of the newest entry in debian/changelog, so that a
#   source tree without git (an unpacked archive) is reproducible too.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(SYSVER_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
  set(from "SOURCE_DATE_EPOCH")
else()
  find_package(Git QUIET)
  set(top "")
  if(GIT_EXECUTABLE)
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} rev-parse --show-toplevel
                    OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
  # Only the checkout whose top this tree is: not one that merely holds it.
  if(top AND top STREQUAL PROJECT_SOURCE_DIR)
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} log -1 --format=%ct
                    OUTPUT_VARIABLE SYSVER_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} rev-parse --path-format=absolute
                            --git-path logs/HEAD OUTPUT_VARIABLE head_log OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(EXISTS "${head_log}")
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${head_log}")
    endif()
    set(from "the commit's time")
  else()
    # The trailer line of the first entry: " -- NAME <MAIL>  DATE".
    file(STRINGS ${PROJECT_SOURCE_DIR}/debian/changelog trailer REGEX "^ -- .*>  " LIMIT_COUNT 1)
    string(REGEX REPLACE "^ -- .*>  " "" date "${trailer}")
    execute_process(COMMAND date -u -d "${date}" +%s OUTPUT_VARIABLE SYSVER_SOURCE_DATE_EPOCH
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    set(from "debian/changelog")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/debian/changelog)
  endif()
endif()
if(NOT SYSVER_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
  message(FATAL_ERROR "The artifacts' time is not a number of seconds: '${SYSVER_SOURCE_DATE_EPOCH}' (from ${from})")
endif()
message(STATUS "Artifacts' time: ${SYSVER_SOURCE_DATE_EPOCH} (from ${from})")
