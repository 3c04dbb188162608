# Writes SHA256SUMS, in the form sha256sum -c reads, beside the packages and
# archives: one line for each *.deb, *.tar.gz and *.zip of the folder, in
# name order. As CPack's last step after making packages, in
# CPACK_PACKAGE_DIRECTORY, where CPack then copies CPACK_PACKAGE_FILES;
# after any other step that makes an archive, as
#   cmake -DSYSVER_PACKAGE_DIRECTORY=FOLDER -P packaging/checksums.cmake
if(DEFINED SYSVER_PACKAGE_DIRECTORY)
  set(folder "${SYSVER_PACKAGE_DIRECTORY}")
  set(made "")
else()
  set(folder "${CPACK_PACKAGE_DIRECTORY}")
  set(made "${CPACK_PACKAGE_FILES}")
endif()

# What the folder holds already, and what CPack is about to put there.
file(GLOB artifacts RELATIVE "${folder}" "${folder}/*.deb" "${folder}/*.tar.gz" "${folder}/*.zip")
foreach(package IN LISTS made)
  get_filename_component(name "${package}" NAME)
  list(APPEND artifacts "${name}")
  set("path_${name}" "${package}")
endforeach()
list(REMOVE_DUPLICATES artifacts)
list(SORT artifacts)
set(sums "")
foreach(artifact IN LISTS artifacts)
  if(DEFINED "path_${artifact}")
    file(SHA256 "${path_${artifact}}" sum)
  else()
    file(SHA256 "${folder}/${artifact}" sum)
  endif()
  string(APPEND sums "${sum}  ${artifact}\n")
endforeach()
file(WRITE "${folder}/SHA256SUMS" "${sums}")
message(STATUS "SHA256SUMS: ${folder}/SHA256SUMS")
