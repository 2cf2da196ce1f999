# kodelcalc_delay_import(<variable> <dll> <library>): makes a delay-import
# library for <dll> from the functions that mingw-w64's import library
# lib<library>.a names, and gives its path in <variable>. A program linked
# with it in place of the import library loads <dll> at the first call into
# it, not at its start: by then main has limited where DLLs come from.
function(kodelcalc_delay_import variable dll library)
  find_library(KODELCALC_IMPORT_${library} NAMES ${library} REQUIRED NO_CACHE)
  execute_process(COMMAND ${CMAKE_NM} -g --defined-only ${KODELCALC_IMPORT_${library}}
    OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "__imp_[A-Za-z0-9_]+" functions "${symbols}")
  list(TRANSFORM functions REPLACE "^__imp_" "")
  # Interface ids the DLL exports as data (OLEACC.dll's IID_IAccessible):
  # through a delay-import library they would be code, not the ids.
  list(FILTER functions EXCLUDE REGEX "^(IID|CLSID|LIBID|DIID)_")
  list(REMOVE_DUPLICATES functions)
  list(JOIN functions "\n" exports)
  set(definitions ${CMAKE_CURRENT_BINARY_DIR}/${library}-delay.def)
  file(WRITE ${definitions} "LIBRARY ${dll}\nEXPORTS\n${exports}\n")
  set(delayed ${CMAKE_CURRENT_BINARY_DIR}/lib${library}-delay.a)
  execute_process(COMMAND ${CMAKE_DLLTOOL} --input-def ${definitions} --dllname ${dll}
    --output-delaylib ${delayed} COMMAND_ERROR_IS_FATAL ANY)
  set(${variable} ${delayed} PARENT_SCOPE)
endfunction()
