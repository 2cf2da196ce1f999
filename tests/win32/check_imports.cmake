# cmake -DOBJDUMP=<objdump> -DPROGRAM=<program.exe> -P check_imports.cmake
# Fails when the program imports at its start a DLL that is not one of the
# system's known DLLs (the KnownDLLs of Windows 10 and 11), which Windows
# takes from System32 only. Any other DLL Windows would look for beside the
# program first, before the program runs: it must be delay-loaded.
cmake_minimum_required(VERSION 3.25)
set(known
  ADVAPI32 CLBCATQ COMBASE COMDLG32 COML2 DIFXAPI GDI32 GDIPLUS IMAGEHLP IMM32
  KERNEL32 MSCTF MSVCRT NORMALIZ NSI OLE32 OLEAUT32 PSAPI RPCRT4 SECHOST SETUPAPI
  SHCORE SHELL32 SHLWAPI USER32 WLDAP32 WS2_32)
execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE headers
  COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
if(NOT imports)
  message(FATAL_ERROR "no imports found in ${PROGRAM}")
endif()
foreach(import IN LISTS imports)
  string(REGEX REPLACE "^DLL Name: (.+)\\.[dD][lL][lL]$" "\\1" dll "${import}")
  string(TOUPPER "${dll}" dll)
  if(NOT dll IN_LIST known)
    message(SEND_ERROR "${PROGRAM} imports ${dll}.dll at its start; it is no known DLL")
  endif()
endforeach()
