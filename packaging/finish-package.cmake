# Run by cpack after it has made its packages (CPACK_POST_BUILD_SCRIPTS),
# while they still lie in its staging folder, from where it then copies
# them, unchanged, beside the build.
# - Each package is rewritten so that it is the same bytes on any machine
#   (normalize-package.py): in a ZIP, cpack records each file's owner and
#   the local time, and keeps the order in which it found the files; in a
#   .deb, the umask reaches the modes of the ar members.
# - SHA256SUMS, in the form `sha256sum -c` reads, lists each package and the
#   installed files named by CPACK_KODELCALC_HASHED_FILES; it is written
#   beside the build, where the packages go.
if(NOT EXISTS "${CPACK_KODELCALC_PYTHON}")
  message(FATAL_ERROR "Making a package needs python3; install it and configure again")
endif()
set(sums "")
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  execute_process(
    COMMAND "${CPACK_KODELCALC_PYTHON}"
            "${CPACK_KODELCALC_PACKAGING}/normalize-package.py" "${package}"
    COMMAND_ERROR_IS_FATAL ANY)
  file(SHA256 "${package}" hash)
  get_filename_component(name "${package}" NAME)
  string(APPEND sums "${hash}  ${name}\n")
endforeach()
foreach(installed IN LISTS CPACK_KODELCALC_HASHED_FILES)
  file(SHA256 "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/${installed}" hash)
  string(APPEND sums "${hash}  ${installed}\n")
endforeach()
file(WRITE "${CPACK_PACKAGE_DIRECTORY}/SHA256SUMS" "${sums}")
message(STATUS "SHA256SUMS written in ${CPACK_PACKAGE_DIRECTORY}")
