# The whole climb headless on the shipped bundle, on the stepped clock. First the debug command
# wins every round once it is up: each won round ends through the end transition, the next floor
# is built, the elevator rides up and the next round opens on the floor above, with the Orlun
# screen up all along. Then, on the same data, the player gives every round up: the panel comes
# down without a new floor, the Orlun screen opens again and the run goes on from half the floor.
#   cmake -DQUENFOLD=<binary> -DDATA_DIR=<folder> -P run_orlun_climb.cmake
file(REMOVE_RECURSE "${DATA_DIR}")
file(MAKE_DIRECTORY "${DATA_DIR}")

# Runs the game with the debug command; its output lands in `out`.
function(climb command frames)
  execute_process(
    COMMAND "${QUENFOLD}" --headless --frames ${frames} --data-dir "${DATA_DIR}" --debug "${command}"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE err TIMEOUT 120)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "quenfold exited with ${result}\n${output}\n${err}")
  endif()
  # Every round is dealt the floor's own deal, and no round leaves its cards in a muddle.
  foreach(fault "the round is dealt from deal" "Cannot move ")
    string(FIND "${err}" "${fault}" at)
    if(at GREATER -1)
      message(FATAL_ERROR "quenfold logged \"${fault}\"\n${err}")
    endif()
  endforeach()
  set(out "${output}" PARENT_SCOPE)
endfunction()

# Each step must come after the one before it.
function(expect_in_order)
  set(rest "${out}")
  foreach(step ${ARGN})
    string(FIND "${rest}" "${step}" at)
    if(at LESS 0)
      message(FATAL_ERROR "the climb did not report \"${step}\" in its place\n${out}")
    endif()
    string(LENGTH "${step}" length)
    math(EXPR at "${at} + ${length}")
    string(SUBSTRING "${rest}" ${at} -1 rest)
  endforeach()
endfunction()

function(count pattern expected what)
  string(REGEX MATCHALL "${pattern}" found "${out}")
  list(LENGTH found n)
  if(NOT n EQUAL ${expected})
    message(FATAL_ERROR "${what}: ${n} times, not ${expected}\n${out}")
  endif()
endfunction()

climb("Win game" 1500)
expect_in_order(
  "Screen opened: OrlunScreen" "Screen opened: GameScreen" "Orlun: TournamentStartTransitionComplete"
  "Orlun round: result=Won" " floor=1 next_floor=2 "
  "Screen opened: OrlunTransitionRoundEndScreen" "Orlun: StartTournamentEndTransition" "Orlun: BuildLastFloor"
  "Orlun: OrlunCourtainEndGameAnimationFinished" "Orlun: StartElevatorUp" "Orlun: ElevatorUpFinished"
  "Screen opened: GameScreen" "Orlun: TournamentStartTransitionComplete"
  "Orlun round: result=Won" " floor=2 next_floor=3 "
  "Orlun: BuildLastFloor" "Orlun: StartElevatorUp" "Orlun: ElevatorUpFinished" "Screen opened: GameScreen"
  "Orlun round: result=Won" " floor=3 next_floor=4 ")
count("Screen opened: OrlunScreen" 1 "the Orlun screen opened during a climb of won rounds")

climb("Orlun Seed/Set forced orlun seed=7" 1200)
expect_in_order(
  "Screen opened: GameScreen" "Orlun round: result=Lost floor=4 next_floor=2 "
  "Orlun: StartTournamentEndTransition" "Orlun: OrlunCourtainEndGameAnimationFinished"
  "Screen opened: OrlunScreen" "Screen opened: GameScreen" "Orlun: TournamentStartTransitionComplete"
  "Orlun round: result=Lost floor=2 next_floor=1 ")
count("Orlun: BuildLastFloor" 0 "a floor was built after a lost round")
count("Orlun: StartElevatorUp" 0 "the elevator rode up after a lost round")
