# Runs the real game binary on the main-menu scene headless, asking for the Sedrin settings over the
# menu (shown when the build has their node), and checks that it opens without an error or an
# exception and that it saves a picture.
#   cmake -DQUENFOLD=<binary> -DDATA_DIR=<folder> -DSHOT=<file> -P run_main_menu_scene.cmake
file(REMOVE_RECURSE "${DATA_DIR}")
file(MAKE_DIRECTORY "${DATA_DIR}")
file(REMOVE "${SHOT}")
execute_process(
  COMMAND "${QUENFOLD}" --scene main-menu --floor 2 --headless --frames 60 --data-dir "${DATA_DIR}"
          --screenshot "${SHOT}"
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "quenfold exited with ${result}\n${out}\n${err}")
endif()
if(NOT EXISTS "${SHOT}")
  message(FATAL_ERROR "no screenshot saved\n${out}\n${err}")
endif()
foreach(opened "Screen opened: MainMenuScreen")
  string(FIND "${out}${err}" "${opened}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "missing \"${opened}\"\n${out}\n${err}")
  endif()
endforeach()
foreach(fault "[Error]" "[Exception]")
  string(FIND "${out}${err}" "${fault}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "\"${fault}\"\n${out}\n${err}")
  endif()
endforeach()
