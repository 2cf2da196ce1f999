# Run by cpack after it has made its packages (CPACK_POST_BUILD_SCRIPTS),
# while they still lie in its staging folder, from where it then copies
# them, unchanged, beside the build. Each package is rewritten so that it is
# the same bytes on any machine (normalize-package.py): in a ZIP, cpack
# records each file's owner, its mode as the umask left it and the local
# time, and keeps the order in which it found the files; in a .deb, the
# umask reaches the modes of the ar members. Checksums of the packages are
# the release's (SHA256SUMS in dist/, ./kodelcalc.sh release), not written
# here.
if(NOT EXISTS "${CPACK_KODELCALC_PYTHON}")
  message(FATAL_ERROR "Making a package needs python3; install it and configure again")
endif()
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  execute_process(
    COMMAND "${CPACK_KODELCALC_PYTHON}"
            "${CPACK_KODELCALC_PACKAGING}/normalize-package.py" "${package}"
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
