# What `cmake --install` puts where, and the packages `cpack` makes from it.
# Linux: the program, its menu entry, AppStream metadata, icons, manual page
# and Debian documents under GNUInstallDirs; `cpack` makes the .deb.
# Windows: kodelcalc.exe, the license, the third-party notices and
# 읽어보기.txt at the root of a ZIP.
# Included after the folders, so that the program's target exists whichever
# folder defines it.
include(GNUInstallDirs)

set(KODELCALC_ID io.github.kodelcalc.kodelcalc)
set(KODELCALC_HOMEPAGE https://github.com/kodelcalc/kodelcalc)
set(KODELCALC_PACKAGING_SOURCE ${CMAKE_CURRENT_LIST_DIR})
set(KODELCALC_PACKAGING_BINARY ${PROJECT_BINARY_DIR}/packaging)

set(CPACK_PACKAGE_NAME kodelcalc)
# The version names the commit (cmake/Version.cmake), in the package's
# version and file name too: kodelcalc_0.2+g1a2b3c4_amd64.deb.
set(CPACK_PACKAGE_VERSION ${KODELCALC_VERSION})
set(CPACK_PACKAGE_VENDOR "the kodelcalc developers")
set(CPACK_PACKAGE_CONTACT
    "The kodelcalc developers <kodelcalc@users.noreply.github.com>")
set(CPACK_PACKAGE_HOMEPAGE_URL ${KODELCALC_HOMEPAGE})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "calculators for players of the online game Kodel")
set(CPACK_PACKAGE_DESCRIPTION
    "A main window of small calculators for the online role-playing game
Kodel (코델): damage reduction by defense, regeneration, 천명, siege and
chronicle experience, conversion between cash and the game's money,
durability protection rate and enhancement success rate. Each checks the
numbers typed into it and adds Korean result lines to its list; the
experience calculators save them to a text file in code page 949.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

# The same commit makes the same package on any machine, at any time, under
# any umask: cpack dates every entry at SOURCE_DATE_EPOCH (which
# ./kodelcalc.sh sets to the last commit's time) and the .deb's entries
# belong to root; every folder is 0755, both those the install rules make
# and those cpack makes for the package (stage-modes.cmake: CMake's own
# would lose the umask's bits), and every file has the mode its install rule
# gives it (0644, the program 0755). After cpack has made a
# package, finish-package.cmake fixes what cpack leaves to the machine (a
# ZIP's owners, local times and modes, the modes of a .deb's members).
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE
    GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)
set(CPACK_PRE_BUILD_SCRIPTS ${KODELCALC_PACKAGING_SOURCE}/stage-modes.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${KODELCALC_PACKAGING_SOURCE}/finish-package.cmake)
set(CPACK_KODELCALC_PACKAGING ${KODELCALC_PACKAGING_SOURCE})
# Needed only to make a package, not to build.
find_program(KODELCALC_PYTHON python3)
set(CPACK_KODELCALC_PYTHON ${KODELCALC_PYTHON})

if(NOT WIN32)
  if(TARGET kodelcalc)
    install(TARGETS kodelcalc RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    # Without the compilers' version strings, as Debian's own packages are
    # stripped.
    install(CODE "execute_process(
      COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
              \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/kodelcalc\"
      COMMAND_ERROR_IS_FATAL ANY)")
  endif()

  install(FILES ${KODELCALC_PACKAGING_SOURCE}/${KODELCALC_ID}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  configure_file(${KODELCALC_PACKAGING_SOURCE}/${KODELCALC_ID}.metainfo.xml.in
                 ${KODELCALC_PACKAGING_BINARY}/${KODELCALC_ID}.metainfo.xml
                 @ONLY)
  install(FILES ${KODELCALC_PACKAGING_BINARY}/${KODELCALC_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

  set(icons ${KODELCALC_PACKAGING_SOURCE}/icons)
  foreach(size IN ITEMS 16 24 32 48 64 128 256)
    install(FILES ${icons}/hicolor/${size}x${size}/apps/${KODELCALC_ID}.png
            DESTINATION
              ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  install(FILES ${icons}/${KODELCALC_ID}.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

  # Debian's machine-readable copyright file carries the license text as
  # indented paragraphs, blank lines written as " .".
  file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
  string(FIND "${license}" "Permission is hereby granted" start)
  string(SUBSTRING "${license}" ${start} -1 license)
  string(STRIP "${license}" license)
  string(REPLACE "\n\n" "\n.\n" license "${license}")
  string(REPLACE "\n" "\n " license "${license}")
  set(KODELCALC_LICENSE_PARAGRAPHS " ${license}")
  configure_file(${KODELCALC_PACKAGING_SOURCE}/copyright.in
                 ${KODELCALC_PACKAGING_BINARY}/copyright @ONLY)

  # The changelog and the manual page go compressed, without a time stamp
  # in the gzip header, so the same sources make the same package.
  find_program(KODELCALC_GZIP gzip REQUIRED)
  foreach(document IN ITEMS changelog kodelcalc.1)
    configure_file(${KODELCALC_PACKAGING_SOURCE}/${document}.in
                   ${KODELCALC_PACKAGING_BINARY}/${document} @ONLY)
    execute_process(
      COMMAND ${KODELCALC_GZIP} -9nc ${KODELCALC_PACKAGING_BINARY}/${document}
      OUTPUT_FILE ${KODELCALC_PACKAGING_BINARY}/${document}.gz
      COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
  install(FILES ${KODELCALC_PACKAGING_BINARY}/copyright
                ${KODELCALC_PACKAGING_BINARY}/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DOCDIR})
  install(FILES ${KODELCALC_PACKAGING_BINARY}/kodelcalc.1.gz
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${KODELCALC_PACKAGING_SOURCE}/lintian-overrides
          DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
          RENAME kodelcalc)

  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # Qt loads its platform plugins at run time, so shlibdeps cannot see them;
  # without a Korean font every caption is a row of boxes.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "qt6-qpa-plugins, fonts-nanum | fonts-noto-cjk | fonts-unfonts-core")
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
else()
  if(TARGET kodelcalc)
    install(TARGETS kodelcalc RUNTIME DESTINATION .)
  endif()

  # Notepad opens these by double-click and reads them right: CR LF lines,
  # and the Korean text marked as UTF-8 by its byte order mark.
  string(ASCII 239 187 191 byte_order_mark)
  file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
  string(REPLACE "\n" "\r\n" license "${license}")
  file(WRITE ${KODELCALC_PACKAGING_BINARY}/LICENSE.txt "${license}")
  file(READ ${KODELCALC_PACKAGING_SOURCE}/읽어보기.txt.in readme)
  string(CONFIGURE "${readme}" readme @ONLY)
  string(REPLACE "\n" "\r\n" readme "${readme}")
  file(WRITE ${KODELCALC_PACKAGING_BINARY}/읽어보기.txt
       "${byte_order_mark}${readme}")
  install(FILES ${KODELCALC_PACKAGING_BINARY}/LICENSE.txt
                ${KODELCALC_PACKAGING_BINARY}/읽어보기.txt
          DESTINATION .)

  # What of other projects is linked into the program, from the linker's
  # map of it (win32/CMakeLists.txt), with the notices their licences ask
  # for; MSVC's static runtime asks for none.
  if(MINGW AND TARGET kodelcalc)
    set(notices ${KODELCALC_PACKAGING_BINARY}/THIRD-PARTY-NOTICES.txt)
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    add_custom_command(
      OUTPUT ${notices}
      COMMAND Python3::Interpreter ${KODELCALC_PACKAGING_SOURCE}/make-notices.py
              --map ${KODELCALC_WINDOWS_LINK_MAP} --program kodelcalc.exe
              --out ${notices} --windows
      DEPENDS kodelcalc ${KODELCALC_PACKAGING_SOURCE}/make-notices.py
      COMMENT "Third-party notices of kodelcalc.exe"
      VERBATIM)
    add_custom_target(kodelcalc_notices ALL DEPENDS ${notices})
    install(FILES ${notices} DESTINATION .)
  endif()

  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME
      kodelcalc-${KODELCALC_VERSION}-windows-x64)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
endif()

include(CPack)
