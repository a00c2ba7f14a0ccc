# Runs `hollowtail-save verify` on folders made from the fixtures and checks its exit codes, what
# it reports and that the report ends with a newline.
function(expect_verify folder code pattern)
  execute_process(COMMAND ${TOOL} verify ${folder} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL ${code})
    message(FATAL_ERROR "verify ${folder}: exit ${rc}, expected ${code}\n${out}${err}")
  endif()
  if(NOT "${out}${err}" MATCHES "${pattern}")
    message(FATAL_ERROR "verify ${folder}: output lacks '${pattern}'\n${out}${err}")
  endif()
  if(NOT out MATCHES "result: [^\n]*\n$")
    message(FATAL_ERROR "verify ${folder}: the report does not end with a result line and a newline\n[${out}]")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/good ${WORK}/bad ${WORK}/empty ${WORK}/wrong)
# The path rule: the files of folder ".../good/files" are ".../good/filesdata.dat" and so on.
file(COPY_FILE ${FIXTURES}/player-rich.dat ${WORK}/good/filesdata.dat)
file(COPY_FILE ${FIXTURES}/player-rich.check ${WORK}/good/filescheck.dat)
file(COPY_FILE ${FIXTURES}/managers-full.dat ${WORK}/good/filesManagersData.dat)
expect_verify(${WORK}/good/files 0 "result: OK")
# Each decoded record is shown member by member, homes one to a line.
expect_verify(${WORK}/good/files 0 "\n  totalExp: 5000000123\n")
expect_verify(${WORK}/good/files 0 "\n    \\[2\\] houseId 0, curFood 37, maxFood 50, curNest 0, completeNest 25, haveNest true, nestDurability 1, isVisited true\n")
expect_verify(${WORK}/good/files 0 "productName: \\[\"skin_ace\", \"skin_gray\"")
expect_verify(${WORK}/good/files 0 "\n  seasonManagerData:\n    curSeason: WINTER\n")
# A digest of another file does not match.
file(COPY_FILE ${FIXTURES}/player-fresh.dat ${WORK}/bad/filesdata.dat)
file(COPY_FILE ${FIXTURES}/player-rich.check ${WORK}/bad/filescheck.dat)
expect_verify(${WORK}/bad/files 1 "digest")
# The managers' record where the player's belongs: unreadable, and said why.
file(COPY_FILE ${FIXTURES}/managers-full.dat ${WORK}/wrong/filesdata.dat)
expect_verify(${WORK}/wrong/files 1 "player record: UNREADABLE: PlayerManager\\+SaveData: expected class")
expect_verify(${WORK}/empty/files 3 "result: no save files found")
