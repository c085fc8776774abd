# The whole climb headless on the shipped bundle, on the stepped clock: the debug command wins
# every round once it is up. Each won round ends through the end transition, the next floor is
# built, the elevator rides up, and the next round opens on the floor above.
#   cmake -DQUENFOLD=<binary> -DDATA_DIR=<folder> -P run_orlun_climb.cmake
file(REMOVE_RECURSE "${DATA_DIR}")
file(MAKE_DIRECTORY "${DATA_DIR}")
execute_process(
  COMMAND "${QUENFOLD}" --headless --frames 3000 --data-dir "${DATA_DIR}" --debug "Win game"
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "quenfold exited with ${result}\n${out}\n${err}")
endif()

# Each step must come after the one before it.
set(rest "${out}")
foreach(step
    "Screen opened: OrlunScreen" "Screen opened: GameScreen" "Orlun: TournamentStartTransitionComplete"
    "Orlun round: result=Won floor=1 next_floor=2"
    "Screen opened: OrlunTransitionRoundEndScreen" "Orlun: StartTournamentEndTransition" "Orlun: BuildLastFloor"
    "Orlun: StartElevatorUp" "Orlun: ElevatorUpFinished"
    "Screen opened: GameScreen" "Orlun: TournamentStartTransitionComplete"
    "Orlun round: result=Won floor=2 next_floor=3"
    "Orlun: BuildLastFloor" "Orlun: StartElevatorUp" "Orlun: ElevatorUpFinished" "Screen opened: GameScreen")
  string(FIND "${rest}" "${step}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the climb did not report \"${step}\" in its place\n${out}\n${err}")
  endif()
  string(LENGTH "${step}" length)
  math(EXPR at "${at} + ${length}")
  string(SUBSTRING "${rest}" ${at} -1 rest)
endforeach()
# The Orlun screen stays up through the climb: it opened once.
string(REGEX MATCHALL "Screen opened: OrlunScreen" orlun "${out}")
list(LENGTH orlun opened)
if(NOT opened EQUAL 1)
  message(FATAL_ERROR "the Orlun screen opened ${opened} times during a climb of won rounds\n${out}")
endif()
