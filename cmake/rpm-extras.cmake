# Run by cpack for the RPM package alone, into its staging install: the
# shared paths file under /etc, the template's copy, which the package owns
# as a configuration file. Expects ZANDREL_SHIPPED and ZANDREL_SHARED_FOLDER.

file(MAKE_DIRECTORY "$ENV{DESTDIR}/${ZANDREL_SHARED_FOLDER}")
file(COPY_FILE "${ZANDREL_SHIPPED}" "$ENV{DESTDIR}/${ZANDREL_SHARED_FOLDER}/wot_paths.ini")
