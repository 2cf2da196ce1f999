# Flags that every target of the build takes; included before the folders.

# The same sources build the same bytes in any folder: the source and build
# folders are written as relative names wherever the compiler would record
# them (__FILE__, debug information). The build folder, which may lie inside
# the source folder, comes last, so that its longer prefix is tried first.
if(NOT MSVC)
  add_compile_options(
    "-ffile-prefix-map=${PROJECT_SOURCE_DIR}/="
    "-ffile-prefix-map=${PROJECT_BINARY_DIR}/=")
endif()

# What records the time of the build takes it from SOURCE_DATE_EPOCH, which
# ./kodelcalc.sh sets to the last commit's time: the linker (kodelcalc.exe's
# header) and cpack. The file below holds that time, and is rewritten only
# when it changes, so that what depends on it is made again after a new
# commit even when no source changed. Qt's resources carry no time at all
# (qt/CMakeLists.txt).
set(KODELCALC_SOURCE_DATE_FILE ${PROJECT_BINARY_DIR}/source-date-epoch)
file(CONFIGURE OUTPUT ${KODELCALC_SOURCE_DATE_FILE} CONTENT "$ENV{SOURCE_DATE_EPOCH}\n")

# The Linux program is hardened as Debian hardens its packages: fortified
# libc calls (which need optimization), a stack protector, and full RELRO:
# relocations bound at start and then made read-only. The Windows program
# keeps ASLR and DEP through its link options (win32/CMakeLists.txt). The
# fuzz preset turns it off: a fortified copy would stop an overflow before
# AddressSanitizer could say where it is.
option(KODELCALC_HARDENING
       "Fortified calls, stack protector and full RELRO for the Linux program" ON)
if(KODELCALC_HARDENING AND CMAKE_SYSTEM_NAME STREQUAL "Linux" AND NOT MSVC)
  set(optimized "$<CONFIG:Release,MinSizeRel,RelWithDebInfo>")
  add_compile_options(
    -fstack-protector-strong
    # A compiler that fortifies by default at another level would warn of
    # the redefinition.
    "$<${optimized}:-U_FORTIFY_SOURCE>"
    "$<${optimized}:-D_FORTIFY_SOURCE=2>")
  add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
