# Run by cpack after it has installed the files into its staging folder and
# before it packs them (CPACK_PRE_BUILD_SCRIPTS): every folder there, the
# staging folder itself among them, gets the mode 0755. CMake makes the
# folders an install needs with CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
# less the bits of the umask, so that under the umask 027 they would be
# 0750 in the package; files already have the modes their install rules
# give them.
file(GLOB_RECURSE folders LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
set(staged "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
foreach(entry IN LISTS folders)
  if(IS_DIRECTORY "${entry}" AND NOT IS_SYMLINK "${entry}")
    list(APPEND staged "${entry}")
  endif()
endforeach()
file(CHMOD ${staged} DIRECTORY_PERMISSIONS
     OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
