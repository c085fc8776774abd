# The autoplayed climb killed outright (SIGKILL) at pseudo-random moments and started again on the
# same data folder, a dozen times: every store must open at each restart (none is found damaged
# and none falls back to its backup), and the climb never goes back by more than the round that
# was being played, or had just been won, when the kill came. Then a round played at a pace close
# to a player's is killed a few times more: each restart replays the saved round, and it never
# holds fewer moves than the killed run had made three quarters of a second before the kill.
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
# Saves are written at most four times a second and take their time on a loaded disk, so what
# must come back is every move made more than `kept_within_ms` before the kill.
# A sanitizer build starts slower, and the run's clock starts that much after the process: it
# passes a wider window.
if(DEFINED KEPT_WITHIN_MS)
  set(kept_within_ms ${KEPT_WITHIN_MS})
else()
  set(kept_within_ms 750)
endif()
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
  # What the run before had made up to `kept_within_ms` before its kill must be back.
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
                          "after ${made} moves of deal ${made_deal} made by ${kept_within_ms} ms before its kill\n${err}")
    endif()
  endif()
  # The moves this run had made by `kept_within_ms` of the wall before its kill, read on the run's
  # clock (which starts a little after the process and runs `pace` times as fast). A round that
  # ended in the run may have been cleared from the disk on purpose: then nothing is asked of the
  # next run.
  string(REGEX MATCHALL "Moves: [0-9]+ of deal [0-9]+ at [0-9.]+ s" counts "${err}")
  math(EXPR deadline_ms "(${whole} * 1000 + ${part} * 100 - ${kept_within_ms}) * ${pace}")
  set(made -1)
  foreach(count ${counts})
    string(REGEX MATCH "^Moves: ([0-9]+) of deal ([0-9]+) at ([0-9]+)\\.([0-9][0-9]) s" parsed "${count}")
    math(EXPR at_ms "${CMAKE_MATCH_3} * 1000 + ${CMAKE_MATCH_4} * 10")
    if(at_ms LESS_EQUAL deadline_ms)
      set(made ${CMAKE_MATCH_1})
      set(made_deal ${CMAKE_MATCH_2})
    endif()
  endforeach()
  string(FIND "${output}" "Orlun round: " ended)
  if(ended GREATER -1)
    set(made -1)
  endif()
endforeach()
message(STATUS "replayed the paced round after kills at ${moments} tenths of a second")
