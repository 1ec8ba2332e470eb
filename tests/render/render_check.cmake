# Renders the check scene in the offscreen window and compares the frame with the reference.
# Inputs: KUCHEH, COMPARE (the compare program), ASSETS, REFERENCE, OUTPUT, SAVE.
#
# To regenerate the reference after an intended change of the picture, render it and look at it:
#   SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy build/<dir>/kucheh --assets tests/data/render/assets \
#     --settings /tmp/render.db --screenshot tests/data/render/reference.png
set(ENV{SDL_VIDEODRIVER} offscreen)
set(ENV{SDL_AUDIODRIVER} dummy)
# In the sanitizer build, the graphics drivers SDL loads keep allocations until the process ends
# (and are unloaded by then, so their leaks cannot even be named); memory errors are still caught.
set(ENV{ASAN_OPTIONS} "detect_leaks=0")
file(REMOVE ${SAVE} ${OUTPUT})
execute_process(COMMAND ${KUCHEH} --assets ${ASSETS} --settings ${SAVE} --screenshot ${OUTPUT}
                RESULT_VARIABLE rendered)
if(NOT rendered EQUAL 0)
  message(FATAL_ERROR "kucheh could not render the check scene (exit ${rendered})")
endif()
execute_process(COMMAND ${COMPARE} ${OUTPUT} ${REFERENCE} RESULT_VARIABLE compared)
if(NOT compared EQUAL 0)
  message(FATAL_ERROR "the rendered frame ${OUTPUT} differs from ${REFERENCE}")
endif()
