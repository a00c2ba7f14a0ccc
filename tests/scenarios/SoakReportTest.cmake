# Runs the soak script's report on summaries of flat, growing and unusable runs and checks
# its exit codes and verdicts.
function(expect_report file code pattern)
  execute_process(COMMAND bash ${SCRIPT} --report ${file} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL ${code})
    message(FATAL_ERROR "report ${file}: exit ${rc}, expected ${code}\n${out}${err}")
  endif()
  if(NOT "${out}${err}" MATCHES "${pattern}")
    message(FATAL_ERROR "report ${file}: output lacks '${pattern}'\n${out}${err}")
  endif()
endfunction()

expect_report(${DIR}/flat.json 0 "growth from day 2 to day 10: \\+2\\.5 % \\(limit 10 %\\): flat")
expect_report(${DIR}/flat.json 0 "day   2: 234\\.4 MiB")
expect_report(${DIR}/flat.json 0 "peak \\(summary\\): 245\\.1 MiB")
expect_report(${DIR}/growing.json 2 "growth from day 2 to day 10: \\+36\\.2 % \\(limit 10 %\\): GROWING")
expect_report(${DIR}/no-days.json 3 "cannot be read")
