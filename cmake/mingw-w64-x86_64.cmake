# Cross-builds for 64-bit Windows with mingw-w64 (Debian's
# g++-mingw-w64-x86-64-posix) and runs the built programs under Wine.
# Executables link the C and C++ runtimes statically, so a .exe needs no
# DLLs beside it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KODELCALC_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KODELCALC_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KODELCALC_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KODELCALC_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${KODELCALC_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)
