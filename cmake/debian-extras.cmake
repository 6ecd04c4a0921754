# Run by cpack for the Debian package alone, into its staging install: the
# changelog, compressed as Debian keeps it, and lintian's overrides.
# Expects ZANDREL_DEBIAN_CHANGELOG and ZANDREL_DEBIAN_OVERRIDES.

set(share "$ENV{DESTDIR}${CPACK_PACKAGING_INSTALL_PREFIX}/share")
file(MAKE_DIRECTORY "${share}/doc/zandrel")
execute_process(COMMAND gzip -9nc "${ZANDREL_DEBIAN_CHANGELOG}"
                OUTPUT_FILE "${share}/doc/zandrel/changelog.gz" COMMAND_ERROR_IS_FATAL ANY)
file(MAKE_DIRECTORY "${share}/lintian/overrides")
file(COPY_FILE "${ZANDREL_DEBIAN_OVERRIDES}" "${share}/lintian/overrides/zandrel")
