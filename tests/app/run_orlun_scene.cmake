# Runs the real game binary on an Orlun scene headless (the climb wins a floor every second) and
# checks that it opens and builds its floors without an error or an exception and saves a picture.
#   cmake -DQUENFOLD=<binary> -DDATA_DIR=<folder> -DSHOT=<file> -DSCENE=<name> -P run_orlun_scene.cmake
file(REMOVE_RECURSE "${DATA_DIR}")
file(MAKE_DIRECTORY "${DATA_DIR}")
file(REMOVE "${SHOT}")
execute_process(
  COMMAND "${QUENFOLD}" --scene ${SCENE} --floor 5 --seed 4242 --climb 1 --headless --frames 300
          --data-dir "${DATA_DIR}" --screenshot "${SHOT}"
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "quenfold exited with ${result}\n${out}\n${err}")
endif()
if(NOT EXISTS "${SHOT}")
  message(FATAL_ERROR "no screenshot saved\n${out}\n${err}")
endif()
# Every floor built finds its slots and fills them, and nothing the scene starts raises.
foreach(fault "No floor generator" "No Slots were found" "No items were filled" "No floors were generated"
              "corrupted orlun seed" "[Exception]")
  string(FIND "${out}${err}" "${fault}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "${SCENE}: \"${fault}\"\n${out}\n${err}")
  endif()
endforeach()
# The Orlun scene logs each floor it builds; the generator scene each item it places.
if(SCENE STREQUAL "orlun")
  string(FIND "${out}${err}" " Floor Layout \"" built)
else()
  string(FIND "${out}${err}" "] Filled Floor" built)
endif()
if(built EQUAL -1)
  message(FATAL_ERROR "${SCENE} built no floor\n${out}\n${err}")
endif()
# The Orlun scene stands on the floor asked for, not on the run's first floor.
if(SCENE STREQUAL "orlun")
  string(FIND "${out}${err}" "] 5 Floor Layout \"" onFloor)
  string(FIND "${out}${err}" "] 1 Floor Layout \"" onFirst)
  if(onFloor EQUAL -1 OR NOT onFirst EQUAL -1)
    message(FATAL_ERROR "${SCENE} does not stand on floor 5\n${out}\n${err}")
  endif()
endif()
# Without a data folder of its own the scene keeps its run beside the player's, never in it.
if(SCENE STREQUAL "orlun")
  set(home "${DATA_DIR}/home")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${home} "${QUENFOLD}" --scene orlun --floor 5 --headless --frames 60
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "quenfold exited with ${result}\n${out}\n${err}")
  endif()
  if(EXISTS "${home}/quenfold/settings.json" OR NOT EXISTS "${home}/quenfold/scene-orlun/settings.json")
    file(GLOB_RECURSE written RELATIVE "${home}" "${home}/*")
    message(FATAL_ERROR "the scene wrote its run into the player's data folder: ${written}\n${out}\n${err}")
  endif()
endif()
