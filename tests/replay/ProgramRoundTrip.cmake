# Runs the hollowtail program: an autoplay run recorded with its summary, then its replay,
# which must end with the recorded digest. -DHOLLOWTAIL=program -DWORK=scratch folder.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(recording ${WORK}/run.htrec)
set(summary ${WORK}/summary.json)

execute_process(
  COMMAND ${HOLLOWTAIL} --headless --autoplay --frames 600 --summary-json ${summary} --record ${recording}
          --data-dir ${WORK}/data/files
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the recorded run failed (${code}):\n${out}\n${err}")
endif()
if(NOT EXISTS ${recording} OR NOT EXISTS ${summary})
  message(FATAL_ERROR "the run wrote no recording or no summary:\n${out}\n${err}")
endif()
file(READ ${summary} json)
string(JSON frames GET "${json}" frames)
if(NOT frames EQUAL 600)
  message(FATAL_ERROR "the summary counts ${frames} frames, not 600")
endif()
string(JSON saves GET "${json}" savesWritten)
if(saves LESS 1)
  message(FATAL_ERROR "the summary counts no save, though quitting saves")
endif()

execute_process(COMMAND ${HOLLOWTAIL} --headless --replay ${recording}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0 OR NOT out MATCHES "digest match")
  message(FATAL_ERROR "the replay did not end with the recorded digest (${code}):\n${out}\n${err}")
endif()

# A replay never writes into a folder that holds saves.
execute_process(COMMAND ${HOLLOWTAIL} --headless --replay ${recording} --data-dir ${WORK}/data/files
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(code EQUAL 0 OR NOT err MATCHES "not empty")
  message(FATAL_ERROR "the replay into a used data folder was not refused (${code}):\n${out}\n${err}")
endif()
file(REMOVE_RECURSE ${WORK})
