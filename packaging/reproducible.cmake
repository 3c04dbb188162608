# Included by each host's packaging before include(CPack): every package and
# archive CPack makes is reproducible, and gets its checksum.
# - CPack runs with SOURCE_DATE_EPOCH set to the build's time (see
#   cmake/source_date_epoch.cmake) unless it is given one, so that its
#   archives take their file times from it;
# - then each package is made again from its own contents, with modes that
#   do not follow the umask, owner root and its files in name order
#   (normalise-packages.cmake);
# - then SHA256SUMS, beside them, lists every package of their folder
#   (checksums.cmake).
set(CPACK_SYSVER_SOURCE_DATE_EPOCH ${SYSVER_SOURCE_DATE_EPOCH})
# The host's own project configuration, if any, runs after the time is set.
set(CPACK_SYSVER_HOST_PROJECT_CONFIG_FILE "${CPACK_PROJECT_CONFIG_FILE}")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/cpack-project-config.cmake)
list(APPEND CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/normalise-packages.cmake
     ${CMAKE_CURRENT_LIST_DIR}/checksums.cmake)
