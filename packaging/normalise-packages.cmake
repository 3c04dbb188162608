# Runs in CPack after it has made its packages (CPACK_PACKAGE_FILES): each is
# made again from its own contents so that its bytes follow from them alone.
# CPack leaves the umask in the modes (of directories, and of a Debian
# package's members), an archive's files in the order the file system lists
# them, and the builder as an archive's owner. Every file's time becomes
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
