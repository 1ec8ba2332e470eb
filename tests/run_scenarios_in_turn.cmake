# Runs scripted playthroughs one after another on one save, each in a process of its own, as
# restarts of the game: the first starts on a fresh save (no coin key, no state of the game's own
# server beside it), the others find what it left.
get_filename_component(dir ${SAVE} DIRECTORY)
file(MAKE_DIRECTORY ${dir})
get_filename_component(stem ${SAVE} NAME_WE)
file(REMOVE ${SAVE} ${SAVE}-wal ${SAVE}-shm ${dir}/${stem}.coinkey)
file(REMOVE_RECURSE ${dir}/${stem}.server)
foreach(script ${SCRIPTS})
  execute_process(COMMAND ${KUCHEH} --headless --script ${script} --settings ${SAVE} --seed 1 --report
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "scenario ${script} failed with exit code ${rc}")
  endif()
endforeach()
