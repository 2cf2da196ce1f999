# kodelcalc_code_page_949_table(<output>): makes <output>, the runs of the
# code page 949 table, at build time from this machine's iconv.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
function(kodelcalc_code_page_949_table output)
  set(script ${PROJECT_SOURCE_DIR}/report/make_code_page_949_table.py)
  add_custom_command(
    OUTPUT ${output}
    COMMAND Python3::Interpreter ${script} ${output}
    DEPENDS ${script}
    COMMENT "Making the code page 949 table from this machine's iconv"
    VERBATIM)
endfunction()
