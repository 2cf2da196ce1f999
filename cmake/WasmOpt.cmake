# kodelcalc_optimize_wasm(TARGET): runs binaryen's wasm-opt on the module
# TARGET links, in place, as the last step of its link: -Os, with the
# features the compiler used (its target_features section, which the
# linker keeps for it), about 12 % smaller (349 KB to 307 KB; with gzip
# 1 %). Debian's binaryen (108 in Debian 12) is part of the build, as the
# compiler is: the same module and the same binaryen give the same bytes,
# on any number of cores.
#
# clang itself would run wasm-opt on every optimized module whenever it
# finds one on the PATH, so that a module's bytes would depend on the
# machine: that run is off for every link of the project (--no-wasm-opt, in
# the link options rather than the toolchain's flags, so that it holds in a
# build folder configured before it too).
find_program(KODELCALC_WASM_OPT wasm-opt REQUIRED)
add_link_options(--no-wasm-opt)

function(kodelcalc_optimize_wasm target)
  target_link_options(${target} PRIVATE -Wl,--keep-section=target_features)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${KODELCALC_WASM_OPT} -Os $<TARGET_FILE:${target}> -o $<TARGET_FILE:${target}>
    VERBATIM)
endfunction()
