# The autoplayed climb killed outright (SIGKILL) at pseudo-random moments and started again on the
# same data folder, a dozen times: every store must open at each restart (none is found damaged
# and none falls back to its backup), and each run starts on the floor the last reported round led
# to, or on that round's own floor when the kill took its result before it was written: never
# lower, never higher. Then a round played at a pace close to a player's is killed a few times
# more: each restart replays the saved round, and it holds every move but the last the killed run
# reported.
#   cmake -DQUENFOLD=<binary> -DDATA_DIR=<folder> -P run_orlun_kill.cmake
file(REMOVE_RECURSE "${DATA_DIR}")
file(MAKE_DIRECTORY "${DATA_DIR}")

set(seed 9021)
set(kills 12)
# The moments, in tenths of a second of the wall clock: from the start-up to a few rounds in.
set(fewest 15)
set(spread 45)

set(floor 0)
set(expected "")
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
    # On the real clock: unpaced frames play a round in a few hundredths of a second, faster than
    # any disk confirms a save, and a kill would take back rounds no player could have played.
    set(command timeout -s KILL "${whole}.${part}" "${QUENFOLD}" --headless --time-scale 40)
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
    # A round is the floor the last one led to. The run's result reaches the disk a moment after
    # its line, so the first round after a kill may also be the last reported one played again.
    if(first AND NOT expected STREQUAL "")
      if(NOT at EQUAL expected AND NOT at EQUAL floor)
        message(FATAL_ERROR "run ${kill} (kills at ${moments} tenths) played floor ${at} after floor ${floor} "
                            "led to ${expected}\n${output}")
      endif()
    elseif(NOT first AND NOT at EQUAL expected)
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
# a few hundred milliseconds of its clock apart, as a player makes them. A move is on the disk
# before the next one is taken, so what must come back is every move but the last the killed run
# logged, whenever the kill came.
# The paced runs' clock runs this many times as fast as the wall; the move count log reads it.
set(pace 5)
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
  execute_process(COMMAND timeout -s KILL "${whole}.${part}" "${QUENFOLD}" --headless --time-scale ${pace}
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
  # Every move the run before had made but its last must be back.
  if(made GREATER 0)
    string(REGEX MATCH "Replayed [0-9]+ saved moves of deal [0-9]+" replayed "${err}")
    if(NOT replayed)
      message(FATAL_ERROR "paced run ${kill} (kills at ${moments} tenths) replayed nothing after ${made} moves of "
                          "deal ${made_deal}\n${err}")
    endif()
    string(REGEX REPLACE "Replayed ([0-9]+) .*" "\\1" back "${replayed}")
    string(REGEX REPLACE ".* of deal " "" back_deal "${replayed}")
    if(NOT back_deal STREQUAL made_deal OR back LESS made)
      message(FATAL_ERROR "paced run ${kill} (kills at ${moments} tenths) replayed ${back} moves of deal ${back_deal} "
                          "after moves ${last_counts} of deal ${made_deal} (at least ${made} kept)\n${err}")
    endif()
  endif()
  # The counts this run logged, one line per change: the one before the last is on the disk
  # (moves made in one frame log as one change). A round that ended in the run may have been
  # cleared from the disk on purpose: then nothing is asked of the next run.
  string(REGEX MATCHALL "Moves: [0-9]+ of deal [0-9]+ at" counts "${err}")
  set(made -1)
  set(made_deal "")
  set(last -1)
  set(last_deal "")
  set(last_counts)
  foreach(count ${counts})
    string(REGEX MATCH "^Moves: ([0-9]+) of deal ([0-9]+)" parsed "${count}")
    if(CMAKE_MATCH_2 STREQUAL last_deal)
      set(made ${last})
      set(made_deal ${last_deal})
    else()
      set(made -1)
      set(last_counts)
    endif()
    set(last ${CMAKE_MATCH_1})
    set(last_deal ${CMAKE_MATCH_2})
    list(APPEND last_counts ${last})
  endforeach()
  string(FIND "${output}" "Orlun round: " ended)
  if(ended GREATER -1)
    set(made -1)
  endif()
endforeach()
message(STATUS "replayed the paced round after kills at ${moments} tenths of a second")
