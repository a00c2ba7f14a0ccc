# Runs `hollowtail-save verify` on folders made from the fixtures and checks its exit codes.
function(expect_verify folder code pattern)
  execute_process(COMMAND ${TOOL} verify ${folder} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL ${code})
    message(FATAL_ERROR "verify ${folder}: exit ${rc}, expected ${code}\n${out}${err}")
  endif()
  if(NOT "${out}${err}" MATCHES "${pattern}")
    message(FATAL_ERROR "verify ${folder}: output lacks '${pattern}'\n${out}${err}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/good ${WORK}/bad ${WORK}/empty)
# The path rule: the files of folder ".../good/files" are ".../good/filesdata.dat" and so on.
file(COPY_FILE ${FIXTURES}/player-rich.dat ${WORK}/good/filesdata.dat)
file(COPY_FILE ${FIXTURES}/player-rich.check ${WORK}/good/filescheck.dat)
file(COPY_FILE ${FIXTURES}/managers-full.dat ${WORK}/good/filesManagersData.dat)
expect_verify(${WORK}/good/files 0 "result: OK")
# A digest of another file does not match.
file(COPY_FILE ${FIXTURES}/player-fresh.dat ${WORK}/bad/filesdata.dat)
file(COPY_FILE ${FIXTURES}/player-rich.check ${WORK}/bad/filescheck.dat)
expect_verify(${WORK}/bad/files 1 "digest")
expect_verify(${WORK}/empty/files 3 ".")
