# The autoplayed climb left at any moment and picked up again: the shipped binary is stopped after a
# pseudo-random number of frames, five times, and each time started again on the same data
# folder with more autoplay. A stop writes nothing more: the next run resumes the round from its
# last save (its start, a magic spent, auto-win starting), so the rounds are picked up while the
# magic reveals the cards or while auto-win plays them out. Every run must finish a round and end
# on a floor above the one the run before ended on: no restart gets stuck.
#   cmake -DQUENFOLD=<binary> -DDATA_DIR=<folder> -DCHAIN=<1..4> -P run_orlun_resume.cmake
# CHAIN picks the climb: each has its own stops, from a seed of its own.
file(REMOVE_RECURSE "${DATA_DIR}")
file(MAKE_DIRECTORY "${DATA_DIR}")

# The stops come from a fixed seed, so every run of the test stops at the same frames.
if(NOT CHAIN)
  set(CHAIN 1)
endif()
set(seed 5417)
# Chain N starts where the climb of twenty had its (5(N-1)+1)th stop, so the four chains together
# stop after the same twenty frame counts.
math(EXPR skip "(${CHAIN} - 1) * 5")
while(skip GREATER 0)
  math(EXPR seed "(${seed} * 1103515245 + 12345) % 2147483648")
  math(EXPR skip "${skip} - 1")
endwhile()
# Long enough for the start-up and two rounds, and spread over a few rounds' length so the stops
# fall anywhere in a round.
set(fewest_frames 900)
set(frames_spread 700)
set(runs 5)

set(floor 0)
set(stops)
foreach(run RANGE 1 ${runs})
  math(EXPR seed "(${seed} * 1103515245 + 12345) % 2147483648")
  math(EXPR frames "${fewest_frames} + (${seed} / 65536) % ${frames_spread}")
  list(APPEND stops ${frames})
  execute_process(
    COMMAND "${QUENFOLD}" --headless --frames ${frames} --time-scale 40 --data-dir "${DATA_DIR}"
            --debug "Game/AutoPlay/ON"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE err TIMEOUT 300)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "run ${run} (stops ${stops}): quenfold exited with ${result}\n${output}\n${err}")
  endif()
  # A saved round that cannot be replayed would start over instead of resuming.
  foreach(fault "Stopping history dealer" "Could not re-create moves" "Starting the round fresh")
    string(FIND "${err}" "${fault}" at)
    if(at GREATER -1)
      message(FATAL_ERROR "run ${run} (stops ${stops}) logged \"${fault}\"\n${err}")
    endif()
  endforeach()
  string(REGEX MATCHALL "Orlun round: result=[A-Za-z0-9]+ floor=[0-9]+" rounds "${output}")
  if(NOT rounds)
    message(FATAL_ERROR "run ${run} (stops ${stops}) finished no round: the restart got stuck on floor "
                        "${floor}\n${output}")
  endif()
  set(last_run_floor ${floor})
  set(first TRUE)
  foreach(round ${rounds})
    string(REGEX REPLACE ".* floor=" "" at "${round}")
    # A stop right after a won round may come before the run's store has written the climb; then
    # that floor is played once more, first thing. Never a floor further down.
    if(at LESS floor OR (at EQUAL floor AND NOT first))
      message(FATAL_ERROR "run ${run} (stops ${stops}) finished floor ${at} after floor ${floor}\n${output}")
    endif()
    set(floor ${at})
    set(first FALSE)
  endforeach()
  if(NOT floor GREATER last_run_floor)
    message(FATAL_ERROR "run ${run} (stops ${stops}) did not climb above floor ${floor}\n${output}")
  endif()
endforeach()
message(STATUS "climbed to floor ${floor} over ${runs} runs stopped after ${stops} frames")
