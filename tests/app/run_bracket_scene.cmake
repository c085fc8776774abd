# Runs the real game binary on the bracket's scene headless before rounds 1 and 2: once its
# animation is over the bracket stays up rather than closing to an empty screen.
#   cmake -DQUENFOLD=<binary> -DDATA_DIR=<folder> -P run_bracket_scene.cmake
foreach(floor 1 2)
  file(REMOVE_RECURSE "${DATA_DIR}")
  file(MAKE_DIRECTORY "${DATA_DIR}")
  execute_process(
    COMMAND "${QUENFOLD}" --scene bracket --floor ${floor} --headless --frames 1500 --data-dir "${DATA_DIR}"
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "quenfold exited with ${result}\n${out}\n${err}")
  endif()
  string(FIND "${out}" "bracket done, kept up" done)
  if(done EQUAL -1)
    message(FATAL_ERROR "the bracket before round ${floor} never finished its animation\n${out}\n${err}")
  endif()
  file(READ "${DATA_DIR}/quenfold.log" log)
  string(FIND "${log}" "Put close node to waiting list TournamentTreeNode" closed)
  if(NOT closed EQUAL -1)
    message(FATAL_ERROR "the bracket before round ${floor} closed itself\n${out}\n${log}")
  endif()
endforeach()
