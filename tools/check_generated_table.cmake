# Runs a table generator on its Unicode input and fails when what it prints now differs from the
# committed table. -DGENERATOR=program -DINPUT=its argument -DCOMMITTED=table -DOUT=fresh copy
get_filename_component(generator_name ${GENERATOR} NAME)
execute_process(COMMAND ${GENERATOR} ${INPUT} OUTPUT_FILE ${OUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${generator_name} failed (${rc})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT} ${COMMITTED} RESULT_VARIABLE diff)
if(NOT diff EQUAL 0)
  message(FATAL_ERROR "${COMMITTED} differs from what ${generator_name} prints now; regenerate it")
endif()
