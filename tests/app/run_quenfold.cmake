# Runs the real game binary headless on the shipped bundle and checks that loading finishes and
# the run exits cleanly. With DAMAGED the data folder first holds garbage in place of every store
# the game keeps there (settings, saved round, crash tabs, database): the game must still start.
#   cmake -DQUENFOLD=<binary> -DDATA_DIR=<folder> [-DDAMAGED=ON] -P run_quenfold.cmake
file(REMOVE_RECURSE "${DATA_DIR}")
file(MAKE_DIRECTORY "${DATA_DIR}/db")
if(DAMAGED)
  string(ASCII 1 200 254 binary)
  set(garbage "${binary}{\"not\": json, [broken\n")
  foreach(store settings.json settings.bck boardStateLocalStorageKey.dat boardStateLocalStorageKey.bck
                crash_tabs.json db/qfdb)
    file(WRITE "${DATA_DIR}/${store}" "${garbage}")
  endforeach()
endif()

execute_process(
  COMMAND "${QUENFOLD}" --headless --frames 300 --data-dir "${DATA_DIR}"
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "quenfold exited with ${result}\n${out}\n${err}")
endif()
if(NOT out MATCHES "Loading finished")
  message(FATAL_ERROR "quenfold did not report that loading finished\n${out}\n${err}")
endif()
# The start-up walks its screens in order: the splash with its preload, then the Orlun screen,
# then a round on the game screen once the floors are shown.
set(last -1)
foreach(step "Screen opened: SplashScreenLoaderScreen" "Splash finished" "Screen opened: OrlunScreen"
             "Screen opened: GameScreen" "Start-up: round playable")
  string(FIND "${out}" "${step}" at)
  if(at LESS 0 OR at LESS last)
    message(FATAL_ERROR "quenfold did not report \"${step}\" in its place\n${out}\n${err}")
  endif()
  set(last ${at})
endforeach()
