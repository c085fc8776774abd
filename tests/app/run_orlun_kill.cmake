# The autoplayed climb killed outright (SIGKILL) at pseudo-random moments and started again on the
# same data folder, a dozen times: every store must open at each restart (none is found damaged
# and none falls back to its backup), and the climb never goes back by more than the round that
# was being played, or had just been won, when the kill came.
#   cmake -DQUENFOLD=<binary> -DDATA_DIR=<folder> -P run_orlun_kill.cmake
file(REMOVE_RECURSE "${DATA_DIR}")
file(MAKE_DIRECTORY "${DATA_DIR}")

set(seed 9021)
set(kills 12)
# The moments, in tenths of a second of the wall clock: from the start-up to a few rounds in.
set(fewest 15)
set(spread 45)

set(floor 0)
set(moments)
foreach(kill RANGE 0 ${kills})
  math(EXPR seed "(${seed} * 1103515245 + 12345) % 2147483648")
  math(EXPR tenths "${fewest} + (${seed} / 65536) % ${spread}")
  if(kill EQUAL kills)
    # The last run is not killed: it must climb on from where the kills left the run.
    set(command "${QUENFOLD}" --headless --frames 1500 --time-scale 40)
  else()
    list(APPEND moments ${tenths})
    math(EXPR whole "${tenths} / 10")
    math(EXPR part "${tenths} % 10")
    set(command timeout -s KILL "${whole}.${part}" "${QUENFOLD}" --headless --frames 1000000 --time-scale 40)
  endif()
  execute_process(COMMAND ${command} --data-dir "${DATA_DIR}" --debug "Game/AutoPlay/ON"
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE err TIMEOUT 120)
  # The kill ends the run (timeout may take itself down with it); anything else but a clean end is a
  # fault of its own.
  if(NOT result EQUAL 0 AND NOT result EQUAL 137 AND NOT result STREQUAL "Subprocess killed")
    message(FATAL_ERROR "run ${kill} (kills at ${moments} tenths): quenfold exited with ${result}\n${output}\n${err}")
  endif()
  foreach(fault "trying the backup" "kept as" "damaged" "Could not load")
    string(FIND "${err}" "${fault}" at)
    if(at GREATER -1)
      message(FATAL_ERROR "run ${kill} (kills at ${moments} tenths) found a store damaged: \"${fault}\"\n${err}")
    endif()
  endforeach()
  string(REGEX MATCHALL "Orlun round: result=[A-Za-z0-9]+ floor=[0-9]+ next_floor=[0-9]+" rounds "${output}")
  set(first TRUE)
  foreach(round ${rounds})
    string(REGEX REPLACE ".* floor=([0-9]+) next_floor=.*" "\\1" at "${round}")
    string(REGEX REPLACE ".* next_floor=" "" next "${round}")
    # The first round of a run may be the one the kill cut short or whose win it kept from being
    # written; any other is the floor the last round led to.
    if(first)
      if(at LESS floor)
        message(FATAL_ERROR "run ${kill} (kills at ${moments} tenths) went back to floor ${at} from ${floor}\n${output}")
      endif()
    elseif(NOT at EQUAL expected)
      message(FATAL_ERROR "run ${kill} (kills at ${moments} tenths) played floor ${at}, not ${expected}\n${output}")
    endif()
    set(floor ${at})
    set(expected ${next})
    set(first FALSE)
  endforeach()
  if(kill EQUAL kills AND NOT rounds)
    message(FATAL_ERROR "the last run finished no round after the kills\n${output}")
  endif()
endforeach()
message(STATUS "climbed to floor ${floor} with kills at ${moments} tenths of a second")
