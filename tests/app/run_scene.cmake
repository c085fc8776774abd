# Runs the real game binary on a development scene headless for FRAMES frames, and checks that each
# screen of OPENED opens, without an error or an exception, and that it saves a picture.
#   cmake -DQUENFOLD=<binary> -DSCENE=<name> [-DARGS=<more;arguments>] -DFRAMES=<n> -DOPENED=<screen;...>
#         -DDATA_DIR=<folder> -DSHOT=<file> -P run_scene.cmake
file(REMOVE_RECURSE "${DATA_DIR}")
file(MAKE_DIRECTORY "${DATA_DIR}")
file(REMOVE "${SHOT}")
execute_process(
  COMMAND "${QUENFOLD}" --scene "${SCENE}" ${ARGS} --headless --frames "${FRAMES}" --data-dir "${DATA_DIR}"
          --screenshot "${SHOT}"
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "quenfold exited with ${result}\n${out}\n${err}")
endif()
if(NOT EXISTS "${SHOT}")
  message(FATAL_ERROR "no screenshot saved\n${out}\n${err}")
endif()
foreach(screen ${OPENED})
  set(opened "Screen opened: ${screen}")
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
