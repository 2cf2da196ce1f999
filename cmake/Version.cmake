# The version a build carries, which names the commit it was built from:
# the project's version alone for a build of its release tag, and otherwise
# the project's version, "+g" and the commit's first seven hex digits.
#   v0.2 checked out, no change                     -> 0.2
#   any other commit                                -> 0.2+g1a2b3c4
#   that commit with changes to tracked files       -> 0.2+g1a2b3c4.dirty
#   a git archive (a forge's source download) of v0.2 -> 0.2, of another
#   commit                                          -> 0.2+g1a2b3c4
#   sources with neither git nor archive details    -> 0.2+unknown
# The environment variable KODELCALC_VERSION, when set, is taken as it is
# (it must begin with the project's version): ./kodelcalc.sh works the
# version out once per run and hands it to every build, so that all it makes
# carries one version, and a second build of a copy of the sources names
# the same commit. Every form is a Debian version and a SemVer.
#
# Used in two ways:
#   include(cmake/Version.cmake) after project(): sets KODELCALC_VERSION.
#   cmake -DSOURCE_DIR=. -P cmake/Version.cmake: prints the version.

if(CMAKE_SCRIPT_MODE_FILE)
  # The project's policies, which a script does not have otherwise (IN_LIST).
  cmake_minimum_required(VERSION 3.25)
endif()

# kodelcalc_version(PROJECT_VERSION SOURCE_DIR OUT): the version of the
# sources in SOURCE_DIR, whose project version is PROJECT_VERSION.
function(kodelcalc_version project_version source_dir out)
  if(DEFINED ENV{KODELCALC_VERSION} AND NOT "$ENV{KODELCALC_VERSION}" STREQUAL "")
    set(version "$ENV{KODELCALC_VERSION}")
    string(REPLACE "." "\\." pattern "${project_version}")
    string(REGEX MATCH "^${pattern}(\\+[0-9A-Za-z.]+)?$" matched "${version}")
    if(NOT matched)
      message(FATAL_ERROR "KODELCALC_VERSION=${version} is not the project's version "
                          "${project_version}, with or without a +suffix")
    endif()
    set(${out} "${version}" PARENT_SCOPE)
    return()
  endif()

  set(commit "")
  set(tagged FALSE)
  set(dirty FALSE)
  find_program(KODELCALC_GIT git)
  if(KODELCALC_GIT)
    # Only a checkout of its own: sources copied into another repository do
    # not take that repository's commit.
    execute_process(COMMAND "${KODELCALC_GIT}" -C "${source_dir}" rev-parse --show-toplevel
                    OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE failed ERROR_QUIET)
    if(NOT failed)
      file(REAL_PATH "${top}" top)
      file(REAL_PATH "${source_dir}" here)
    endif()
    if(NOT failed AND top STREQUAL here)
      execute_process(COMMAND "${KODELCALC_GIT}" -C "${source_dir}" rev-parse HEAD
                      OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      execute_process(COMMAND "${KODELCALC_GIT}" -C "${source_dir}" tag --points-at HEAD
                              --list "v${project_version}"
                      OUTPUT_VARIABLE tag OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      if(tag STREQUAL "v${project_version}")
        set(tagged TRUE)
      endif()
      execute_process(COMMAND "${KODELCALC_GIT}" -C "${source_dir}" status --porcelain
                              --untracked-files=no
                      OUTPUT_VARIABLE changes OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      if(NOT changes STREQUAL "")
        set(dirty TRUE)
      endif()
    endif()
  endif()

  # git archive writes the commit and the names that point at it into this
  # file (.gitattributes: export-subst), e.g. "1a2b...  HEAD -> main, tag: v0.2".
  if(commit STREQUAL "" AND EXISTS "${source_dir}/cmake/archive-commit.txt")
    file(STRINGS "${source_dir}/cmake/archive-commit.txt" archived LIMIT_COUNT 1)
    if(archived MATCHES "^([0-9a-f]+) *(.*)$")
      set(commit "${CMAKE_MATCH_1}")
      string(REPLACE ", " ";" names "${CMAKE_MATCH_2}")
      if("tag: v${project_version}" IN_LIST names)
        set(tagged TRUE)
      endif()
    endif()
  endif()

  if(NOT commit MATCHES "^[0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f]")
    set(${out} "${project_version}+unknown" PARENT_SCOPE)
  elseif(tagged AND NOT dirty)
    set(${out} "${project_version}" PARENT_SCOPE)
  else()
    # Seven digits always, however many git would need to tell commits
    # apart in one clone, so that every clone names the commit alike.
    string(SUBSTRING "${commit}" 0 7 short)
    set(version "${project_version}+g${short}")
    if(dirty)
      string(APPEND version ".dirty")
    endif()
    set(${out} "${version}" PARENT_SCOPE)
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  # The project's version from the top-level project() call.
  if(NOT DEFINED SOURCE_DIR)
    get_filename_component(SOURCE_DIR "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
  endif()
  file(STRINGS "${SOURCE_DIR}/CMakeLists.txt" declared REGEX "^project\\(kodelcalc VERSION ")
  if(NOT declared MATCHES "VERSION ([0-9.]+)")
    message(FATAL_ERROR "no project(kodelcalc VERSION ...) in ${SOURCE_DIR}/CMakeLists.txt")
  endif()
  kodelcalc_version("${CMAKE_MATCH_1}" "${SOURCE_DIR}" version)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${version}")
else()
  kodelcalc_version("${PROJECT_VERSION}" "${PROJECT_SOURCE_DIR}" KODELCALC_VERSION)
  # A new commit (or checkout) configures again, so that the version follows
  # it in a build folder that is only built, not configured, after it.
  if(KODELCALC_GIT AND NOT DEFINED ENV{KODELCALC_VERSION})
    execute_process(COMMAND "${KODELCALC_GIT}" -C "${PROJECT_SOURCE_DIR}" rev-parse
                            --path-format=absolute --git-path logs/HEAD
                    OUTPUT_VARIABLE head_log OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(head_log AND EXISTS "${head_log}")
      set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY
                   CMAKE_CONFIGURE_DEPENDS "${head_log}")
    endif()
  endif()
  # For what a build step writes the version into: rewritten only when the
  # version changes, so that such a step runs again then.
  set(KODELCALC_VERSION_FILE ${PROJECT_BINARY_DIR}/version)
  file(CONFIGURE OUTPUT ${KODELCALC_VERSION_FILE} CONTENT "${KODELCALC_VERSION}\n")
  message(STATUS "kodelcalc version ${KODELCALC_VERSION}")
endif()
