# Builds for WebAssembly (wasm32-wasi) with Debian's clang, lld, libc++ for
# wasm32 and wasi-libc, whose headers and libraries lie under /usr for the
# target wasm32-wasi. Programs are .wasm files; tests run under Node.js's
# WASI (cmake/node-wasi-run.mjs).
#   Debian: clang-22 lld-22 libc++-22-dev-wasm32 libclang-rt-22-dev-wasm32
#           wasi-libc binaryen nodejs
set(CMAKE_SYSTEM_NAME WASI)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})

set(KODELCALC_CLANG_VERSION 22 CACHE STRING "The version of Debian's clang for WebAssembly")
set(CMAKE_C_COMPILER clang-${KODELCALC_CLANG_VERSION})
set(CMAKE_CXX_COMPILER clang++-${KODELCALC_CLANG_VERSION})
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
set(CMAKE_SYSROOT /usr)

# This clang calls the target wasm32-wasi deprecated in favour of
# wasm32-wasip1, for which Debian's packages have no headers; the warning
# says nothing about the code, so it is off, and the code's own deprecation
# warnings are on again.
set(kodelcalc_wasm_flags "-Wno-deprecated -Wdeprecated-declarations -fno-exceptions")
set(CMAKE_C_FLAGS_INIT "${kodelcalc_wasm_flags}")
set(CMAKE_CXX_FLAGS_INIT "${kodelcalc_wasm_flags}")
# Room for the tests' deep recursion; the standard 64 KiB stack is small.
# (clang's own run of binaryen's wasm-opt is off: cmake/WasmOpt.cmake.)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wno-deprecated -Wl,-z,stack-size=1048576")

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Node.js 18 (Debian 12) wants the flag for WASI; later ones take it silently.
set(CMAKE_CROSSCOMPILING_EMULATOR node;--experimental-wasi-unstable-preview1;
    ${CMAKE_CURRENT_LIST_DIR}/node-wasi-run.mjs)
