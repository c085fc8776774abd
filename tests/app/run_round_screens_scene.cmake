# Runs the real game binary on the round screens' scene headless: the start ribbon counts down and
# closes, and the results count up and finish.
#   cmake -DQUENFOLD=<binary> -DDATA_DIR=<folder> -P run_round_screens_scene.cmake
foreach(step "1;400;round start ribbon closed" "2;700;results finished")
  list(GET step 0 floor)
  list(GET step 1 frames)
  list(GET step 2 expected)
  file(REMOVE_RECURSE "${DATA_DIR}")
  file(MAKE_DIRECTORY "${DATA_DIR}")
  execute_process(
    COMMAND "${QUENFOLD}" --scene round-screens --floor ${floor} --headless --frames ${frames} --data-dir "${DATA_DIR}"
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "quenfold exited with ${result}\n${out}\n${err}")
  endif()
  string(FIND "${out}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "screen ${floor} never reported \"${expected}\"\n${out}\n${err}")
  endif()
endforeach()
