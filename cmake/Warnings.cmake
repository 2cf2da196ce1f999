# kodelcalc_set_warnings(<target>): the project's one set of warnings.
function(kodelcalc_set_warnings target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4 /utf-8)
    if(KODELCALC_WARNINGS_AS_ERRORS)
      target_compile_options(${target} PRIVATE /WX)
    endif()
  else()
    target_compile_options(${target} PRIVATE
      -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
      -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual)
    if(KODELCALC_WARNINGS_AS_ERRORS)
      target_compile_options(${target} PRIVATE -Werror)
    endif()
  endif()
endfunction()

# kodelcalc_exact_arithmetic(<target>): every double operation is rounded
# on its own, as the formulas are written; a fused multiply-add would change
# results at whole-number boundaries.
function(kodelcalc_exact_arithmetic target)
  if(NOT MSVC)
    target_compile_options(${target} PUBLIC -ffp-contract=off)
  else()
    target_compile_options(${target} PUBLIC /fp:precise)
  endif()
endfunction()
