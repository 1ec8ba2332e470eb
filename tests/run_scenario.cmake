# Runs one scripted playthrough on a fresh save file.
file(REMOVE ${SAVE} ${SAVE}-wal ${SAVE}-shm)
get_filename_component(dir ${SAVE} DIRECTORY)
file(MAKE_DIRECTORY ${dir})
execute_process(COMMAND ${KUCHEH} --headless --script ${SCRIPT} --settings ${SAVE} --seed 1 --report
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "scenario ${SCRIPT} failed with exit code ${rc}")
endif()
