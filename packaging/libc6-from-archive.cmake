# Read by CPack, from the host's project configuration, for an architecture
# whose libc6 cannot be installed beside the machine's (Debian 12's
# long-term support updates it on amd64, arm64, armhf, i386 and ppc64el
# only, and multiarch libc6 packages must be of one version). dpkg-shlibdeps
# still computes the Depends from Debian's own libc6 for the architecture:
# apt downloads the package, which is unpacked into a dpkg database of its
# own, and dpkg-shlibdeps is run against that database only.
#
# In CPACK_SYSVER_LIBC6_FOLDER:
#   root/     the package's files
#   control/  its control files (control, shlibs, symbols, ...)
#   admin/    the database: status, info/format and
#             info/libc6:ARCH.{list,shlibs,symbols}
# The folder is made once per build tree; admin/status, written last, marks
# it complete. Anything that fails stops the package: without the data
# dpkg-shlibdeps would leave the Depends empty.
set(arch "${CPACK_DEBIAN_PACKAGE_ARCHITECTURE}")
set(folder "${CPACK_SYSVER_LIBC6_FOLDER}")
set(package "libc6:${arch}")

function(libc6_run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "The ${arch} package's dependency needs Debian's ${package}, but ${what} failed "
                        "(${status}):\n${out}${err}\nOn Debian 12, tools/install-deps ci adds the ${arch} "
                        "architecture to apt.")
  endif()
endfunction()

if(NOT EXISTS "${folder}/admin/status")
  file(REMOVE_RECURSE "${folder}")
  file(MAKE_DIRECTORY "${folder}/download" "${folder}/admin/info" "${folder}/admin/updates")
  # apt checks the package against the archive's signed indices.
  libc6_run("apt-get download ${package}" apt-get download -qq ${package} WORKING_DIRECTORY "${folder}/download")
  file(GLOB debs "${folder}/download/*.deb")
  list(LENGTH debs count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "apt-get download ${package} left ${count} packages in ${folder}/download")
  endif()
  libc6_run("unpacking it" dpkg-deb -x ${debs} "${folder}/root")
  libc6_run("unpacking its control files" dpkg-deb -e ${debs} "${folder}/control")
  file(READ "${folder}/control/control" control)
  if(NOT control MATCHES "^Package: libc6\n" OR NOT control MATCHES "\nArchitecture: ${arch}\n")
    message(FATAL_ERROR "${debs} is not Debian's ${package}:\n${control}")
  endif()

  # What dpkg-query --search answers from: every unpacked path, as found.
  file(GLOB_RECURSE paths LIST_DIRECTORIES true "${folder}/root/*")
  list(SORT paths)
  list(JOIN paths "\n" list)
  file(WRITE "${folder}/admin/info/${package}.list" "${list}\n")
  # The database's layout, in which a Multi-Arch: same package's files are
  # named with its architecture.
  file(WRITE "${folder}/admin/info/format" "1\n")
  set(data "")
  foreach(file shlibs symbols)
    if(EXISTS "${folder}/control/${file}")
      file(COPY_FILE "${folder}/control/${file}" "${folder}/admin/info/${package}.${file}")
      set(data yes)
    endif()
  endforeach()
  if(NOT data)
    message(FATAL_ERROR "${debs} has neither shlibs nor symbols for dpkg-shlibdeps")
  endif()
  string(REGEX REPLACE "\n+$" "" control "${control}")
  file(WRITE "${folder}/admin/status.new" "${control}\nStatus: install ok installed\n")
  file(RENAME "${folder}/admin/status.new" "${folder}/admin/status")
endif()

# The package's libraries where the target's loader would find them.
execute_process(COMMAND dpkg-architecture -a${arch} -qDEB_HOST_MULTIARCH OUTPUT_VARIABLE multiarch
                OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
# CPackDeb runs what this names, as a command line, for dpkg-shlibdeps.
set(SHLIBDEPS_EXECUTABLE sh ${CMAKE_CURRENT_LIST_DIR}/dpkg-shlibdeps-private-libc6.sh "${folder}/admin"
                         "${folder}/root/lib/${multiarch}" "${folder}/root/usr/lib/${multiarch}")
