# Run by cpack after it has made its packages (CPACK_POST_BUILD_SCRIPTS),
# while they still lie in its staging folder, from where it then copies
# them, unchanged, beside the build.
# - A ZIP is rewritten so that it is the same bytes on any machine: cpack
#   records each file's owner and the local time, and keeps the order in
#   which it found the files (normalize-zip.py).
# - SHA256SUMS, in the form `sha256sum -c` reads, lists each package and the
#   installed files named by CPACK_KODELCALC_HASHED_FILES; it is written
#   beside the build, where the packages go.
set(sums "")
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(package MATCHES "\\.zip$")
    execute_process(
      COMMAND "${CPACK_KODELCALC_PYTHON}"
              "${CPACK_KODELCALC_PACKAGING}/normalize-zip.py" "${package}"
      COMMAND_ERROR_IS_FATAL ANY)
  endif()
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
