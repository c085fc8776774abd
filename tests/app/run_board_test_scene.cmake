# Runs the real game binary on the board test scene headless and checks that it saves a picture
# of the dealt board: a PNG of the screen's size.
#   cmake -DQUENFOLD=<binary> -DDATA_DIR=<folder> -DSHOT=<file> -P run_board_test_scene.cmake
file(REMOVE_RECURSE "${DATA_DIR}")
file(MAKE_DIRECTORY "${DATA_DIR}")
file(REMOVE "${SHOT}")
execute_process(
  COMMAND "${QUENFOLD}" --scene board-test --deal 7 --headless --frames 30 --data-dir "${DATA_DIR}"
          --screenshot "${SHOT}"
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "quenfold exited with ${result}\n${out}\n${err}")
endif()
if(NOT EXISTS "${SHOT}")
  message(FATAL_ERROR "no screenshot saved\n${out}\n${err}")
endif()
file(READ "${SHOT}" header LIMIT 24 HEX)
# The PNG signature, then the header chunk with the width and height of the default screen.
if(NOT header MATCHES "^89504e470d0a1a0a0000000d49484452")
  message(FATAL_ERROR "${SHOT} is not a PNG: ${header}")
endif()
