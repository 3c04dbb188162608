# Runs in CPack after it has made its packages (CPACK_PACKAGE_FILES): each is
# made again from its own contents so that its bytes follow from them alone.
# CPack leaves the umask in the modes (of directories, and of a Debian
# package's members), an archive's files in the order the file system lists
# them, the builder as an archive's owner, and the file system's block use
# in a Debian package's Installed-Size. Every file's time becomes
# SOURCE_DATE_EPOCH; modes become 755 for directories and programs and 644
# for the rest; the owner is root; files go in name order; the gzip headers
# carry no name or time; zip entries carry no owner or extra times.
set(epoch "$ENV{SOURCE_DATE_EPOCH}")
if(NOT epoch MATCHES "^[0-9]+$")
  message(FATAL_ERROR "normalise-packages: SOURCE_DATE_EPOCH is not set")
endif()

function(run)
  execute_process(COMMAND ${ARGN} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

# installed_size(TREE VAR): a Debian package's Installed-Size in KiB, as
# dpkg-gencontrol counts it: each file's size rounded up to a KiB, and one
# for each folder. CPack takes the space the files hold on the build's file
# system, which differs from one file system to another.
function(installed_size tree var)
  file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE "${tree}" "${tree}/*")
  list(FILTER entries EXCLUDE REGEX "^DEBIAN(/|$)")
  set(kib 1)
  foreach(entry IN LISTS entries)
    if(IS_DIRECTORY "${tree}/${entry}" AND NOT IS_SYMLINK "${tree}/${entry}")
      math(EXPR kib "${kib} + 1")
    else()
      file(SIZE "${tree}/${entry}" bytes)
      math(EXPR kib "${kib} + (${bytes} + 1023) / 1024")
    endif()
  endforeach()
  set(${var} ${kib} PARENT_SCOPE)
endfunction()

foreach(package IN LISTS CPACK_PACKAGE_FILES)
  get_filename_component(name "${package}" NAME)
  set(work "${package}.normalise")
  set(tree "${work}/tree")
  file(REMOVE_RECURSE "${work}")
  file(MAKE_DIRECTORY "${tree}")
  if(name MATCHES "\\.deb$")
    # dpkg-deb sorts the members, clamps their times to SOURCE_DATE_EPOCH
    # and gives them to root.
    run(dpkg-deb --raw-extract "${package}" "${tree}")
    run(chmod -R u=rwX,go=rX "${tree}")
    installed_size("${tree}" size)
    file(READ "${tree}/DEBIAN/control" control)
    string(REGEX REPLACE "\nInstalled-Size: [0-9]+\n" "\nInstalled-Size: ${size}\n" control "${control}")
    file(WRITE "${tree}/DEBIAN/control" "${control}")
    run(dpkg-deb --root-owner-group -Zgzip -z9 --build "${tree}" "${work}/${name}")
  elseif(name MATCHES "\\.tar\\.gz$")
    run(tar -xzf "${package}" -C "${tree}")
    run(chmod -R u=rwX,go=rX "${tree}")
    file(GLOB top RELATIVE "${tree}" "${tree}/*")
    list(SORT top)
    run(tar --create --file "${work}/${name}.tar" --directory "${tree}" --sort=name --format=gnu --owner=0
        --group=0 --numeric-owner "--mtime=@${epoch}" -- ${top})
    execute_process(COMMAND gzip -9 -n -c "${work}/${name}.tar" OUTPUT_FILE "${work}/${name}"
                    COMMAND_ERROR_IS_FATAL ANY)
  elseif(name MATCHES "\\.zip$")
    find_program(SYSVER_ZIP zip)
    if(NOT SYSVER_ZIP)
      message(FATAL_ERROR "A reproducible zip needs zip: run tools/install-deps package")
    endif()
    run(${CMAKE_COMMAND} -E chdir "${tree}" ${CMAKE_COMMAND} -E tar xf "${package}")
    run(chmod -R u=rwX,go=rX "${tree}")
    run(find "${tree}" -exec touch -h -d "@${epoch}" {} +)
    file(GLOB_RECURSE files RELATIVE "${tree}" "${tree}/*")
    list(SORT files)
    # Entry times are local times: in UTC they follow from the epoch alone.
    run(${CMAKE_COMMAND} -E chdir "${tree}" ${CMAKE_COMMAND} -E env TZ=UTC0 ${SYSVER_ZIP} -q -X -D -9
        "${work}/${name}" -- ${files})
  else()
    message(FATAL_ERROR "normalise-packages: no rule for ${name}")
  endif()
  file(RENAME "${work}/${name}" "${package}")
  file(REMOVE_RECURSE "${work}")
endforeach()
