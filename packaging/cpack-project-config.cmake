# Read by CPack before each generator runs: the packages' time, then the
# host's own configuration.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} "${CPACK_SYSVER_SOURCE_DATE_EPOCH}")
endif()
if(CPACK_SYSVER_HOST_PROJECT_CONFIG_FILE)
  include("${CPACK_SYSVER_HOST_PROJECT_CONFIG_FILE}")
endif()
