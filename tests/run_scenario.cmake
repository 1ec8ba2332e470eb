# Runs one scripted playthrough on a fresh save file. A script with a sequel of the same name in
# the folder "then" beside it (then/<name>.json) is followed by that sequel in a second run of
# the game over the same save, for what must survive the process ending.
file(REMOVE ${SAVE} ${SAVE}-wal ${SAVE}-shm)
get_filename_component(dir ${SAVE} DIRECTORY)
file(MAKE_DIRECTORY ${dir})
get_filename_component(scriptDir ${SCRIPT} DIRECTORY)
get_filename_component(scriptName ${SCRIPT} NAME)
set(runs ${SCRIPT})
if(EXISTS ${scriptDir}/then/${scriptName})
  list(APPEND runs ${scriptDir}/then/${scriptName})
endif()
foreach(run ${runs})
  execute_process(COMMAND ${KUCHEH} --headless --script ${run} --settings ${SAVE} --seed 1 --report
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "scenario ${run} failed with exit code ${rc}")
  endif()
endforeach()
