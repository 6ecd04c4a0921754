# Run by the tarball target: the Linux download for any distribution,
# ZANDREL_NAME.tar.gz in the build folder. It holds the install of a prefix
# (bin/, lib/zandrel/ with the static programs and wot_paths.ini, share/),
# its programs stripped, whose desktop entries name the commands alone
# (install.sh writes their full paths where it installs them), with
# install.sh, the README and the licence beside it.
# Expects ZANDREL_BUILD, ZANDREL_SOURCE and ZANDREL_NAME.

set(stage "${ZANDREL_BUILD}/tarball/${ZANDREL_NAME}")
file(REMOVE_RECURSE "${ZANDREL_BUILD}/tarball")
execute_process(COMMAND ${CMAKE_COMMAND} -E env "DESTDIR=${stage}"
                        ${CMAKE_COMMAND} --install "${ZANDREL_BUILD}" --prefix / --strip
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
foreach(entry zandrel zandrel-setup)
  file(COPY_FILE "${ZANDREL_SOURCE}/data/linux/${entry}.desktop"
       "${stage}/share/applications/${entry}.desktop")
endforeach()
file(COPY "${ZANDREL_SOURCE}/packaging/linux/install.sh" DESTINATION "${stage}"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                      WORLD_READ WORLD_EXECUTE)
file(COPY "${ZANDREL_SOURCE}/README.md" "${ZANDREL_SOURCE}/LICENSE" DESTINATION "${stage}")
# Owned by no one in particular, in a stable order.
execute_process(COMMAND tar --owner=0 --group=0 --numeric-owner --sort=name
                        -czf "${ZANDREL_BUILD}/${ZANDREL_NAME}.tar.gz" "${ZANDREL_NAME}"
                WORKING_DIRECTORY "${ZANDREL_BUILD}/tarball" COMMAND_ERROR_IS_FATAL ANY)
message(STATUS "Made ${ZANDREL_BUILD}/${ZANDREL_NAME}.tar.gz")
