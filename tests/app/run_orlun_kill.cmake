# The autoplayed climb killed outright (SIGKILL) at pseudo-random moments and started again on the
# same data folder, a dozen times: every store must open at each restart (none is found damaged
# and none falls back to its backup), and the climb never goes back by more than the round that
# was being played, or had just been won, when the kill came. Then a round played at a pace close
# to a player's is killed a few times more: each restart replays the saved round, and it never
# holds fewer moves than the killed run had made, less the last.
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

# The round at five times a player's pace, on the real clock (a run without --frames): moves come
# a few hundred milliseconds of its clock apart, as a player makes them, and the saves keep up.
set(moves_dir "${DATA_DIR}_moves")
file(REMOVE_RECURSE "${moves_dir}")
file(MAKE_DIRECTORY "${moves_dir}")
set(fewest 30)
set(spread 40)
set(made -1)
set(made_deal "")
set(moments)
foreach(kill RANGE 1 6)
  math(EXPR seed "(${seed} * 1103515245 + 12345) % 2147483648")
  math(EXPR tenths "${fewest} + (${seed} / 65536) % ${spread}")
  list(APPEND moments ${tenths})
  math(EXPR whole "${tenths} / 10")
  math(EXPR part "${tenths} % 10")
  execute_process(COMMAND timeout -s KILL "${whole}.${part}" "${QUENFOLD}" --headless --time-scale 5
                          --data-dir "${moves_dir}" --debug "Game/AutoPlay/ON" --debug "Game/Move Count Log/ON"
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE err TIMEOUT 60)
  if(NOT result EQUAL 137 AND NOT result STREQUAL "Subprocess killed")
    message(FATAL_ERROR "paced run ${kill} (kills at ${moments} tenths): quenfold exited with ${result}\n${output}\n${err}")
  endif()
  foreach(fault "trying the backup" "kept as" "damaged" "Could not load" "Could not re-create moves")
    string(FIND "${err}" "${fault}" at)
    if(at GREATER -1)
      message(FATAL_ERROR "paced run ${kill} (kills at ${moments} tenths) logged \"${fault}\"\n${err}")
    endif()
  endforeach()
  # What the run before had made, less its last move, must be back.
  if(made GREATER 1)
    string(REGEX MATCH "Replayed [0-9]+ saved moves of deal [0-9]+" replayed "${err}")
    if(NOT replayed)
      message(FATAL_ERROR "paced run ${kill} (kills at ${moments} tenths) replayed nothing after ${made} moves of "
                          "deal ${made_deal}\n${err}")
    endif()
    string(REGEX REPLACE "Replayed ([0-9]+) .*" "\\1" back "${replayed}")
    string(REGEX REPLACE ".* of deal " "" back_deal "${replayed}")
    math(EXPR least "${made} - 1")
    if(NOT back_deal STREQUAL made_deal OR back LESS least)
      message(FATAL_ERROR "paced run ${kill} (kills at ${moments} tenths) replayed ${back} moves of deal ${back_deal} "
                          "after ${made} moves of deal ${made_deal}\n${err}")
    endif()
  endif()
  # The moves this run had made when it was killed (its last count). A round that ended in the
  # run may have been cleared from the disk on purpose: then nothing is asked of the next run.
  string(REGEX MATCHALL "Moves: [0-9]+ of deal [0-9]+" counts "${err}")
  set(made -1)
  if(counts)
    list(GET counts -1 last)
    string(REGEX MATCH "^Moves: ([0-9]+) of deal ([0-9]+)" last "${last}")
    set(made ${CMAKE_MATCH_1})
    set(made_deal ${CMAKE_MATCH_2})
  endif()
  string(FIND "${output}" "Orlun round: " ended)
  if(ended GREATER -1)
    set(made -1)
  endif()
endforeach()
message(STATUS "replayed the paced round after kills at ${moments} tenths of a second")
