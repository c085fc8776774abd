# A basement run climbed headless with autoplay on the shipped bundle, on the stepped clock. The run
# stands on floor 8 of a Flash event (its tutorial done, power 60 of 100, one generator part), as the
# transition leaves it once the player has moved in; no server answers, so the run is never told
# its event ended. Floor 8 deals two batteries and generator part 2, floor 9 three batteries: each
# is given its kind as it turns up, and each won floor adds one floor and one to the multiplier.
# The basement debug commands change the stored power first.
#   cmake -DQUENFOLD=<binary> -DDATA_DIR=<folder> -P run_basement_climb.cmake
file(REMOVE_RECURSE "${DATA_DIR}")
file(MAKE_DIRECTORY "${DATA_DIR}")
set(run "{\\\"events_slug\\\":\\\"basement-run\\\",\\\"seed\\\":77,\\\"shuffle_id\\\":-1,\\\"floor\\\":8,\\\"score\\\":1200,\\\"multiplier\\\":8,\\\"best_floor\\\":8,\\\"transition_complete\\\":true,\\\"hp\\\":60,\\\"gen_parts\\\":1,\\\"checkpoint\\\":false,\\\"charger_unlocked\\\":false,\\\"event_type\\\":0,\\\"event_skin\\\":0,\\\"upgrade_style\\\":0}")
file(WRITE "${DATA_DIR}/settings.json"
  "{\"int\":{\"ftue_4_val_basement\":7,\"ppKeyMagicQuantity\":500},\"float\":{},\"string\":{\"basement_data\":\"${run}\"}}")

execute_process(
  COMMAND "${QUENFOLD}" --headless --frames 5200 --time-scale 20 --data-dir "${DATA_DIR}"
          --debug "Dashboard Events/Basement/Power -1" --debug "Game/AutoPlay/ON"
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE err TIMEOUT 200)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "quenfold exited with ${result}\n${output}\n${err}")
endif()
set(out "${output}${err}")
foreach(fault "[Exception]" "Delear added too many light cards" "Could not move LightCard")
  string(FIND "${out}" "${fault}" at)
  if(at GREATER -1)
    message(FATAL_ERROR "quenfold logged \"${fault}\"\n${out}")
  endif()
endforeach()

set(rest "${out}")
foreach(step
    "Debug command: Dashboard Events/Basement/Power -1"
    "Consuming card  LightCard: Battery val: 10 " "Consuming card  LightCard: Battery val: 10 "
    "Consuming card  LightCard: Generator val: 2 "
    "<Basement floor ><9>< multiplier ><9>"
    "Consuming card  LightCard: Battery val: 10 " "Consuming card  LightCard: Battery val: 10 "
    "Consuming card  LightCard: Battery val: 10 "
    "<Basement floor ><10>< multiplier ><10>")
  string(FIND "${rest}" "${step}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the basement climb did not report \"${step}\" in its place\n${out}")
  endif()
  string(LENGTH "${step}" length)
  math(EXPR at "${at} + ${length}")
  string(SUBSTRING "${rest}" ${at} -1 rest)
endforeach()

# The stored run: the climb, the parts found on the way, and power within its lamp.
file(READ "${DATA_DIR}/settings.json" settings)
string(FIND "${settings}" "\n" eol)
string(SUBSTRING "${settings}" 0 7 head)
if(head STREQUAL "#crc32 ")
  math(EXPR eol "${eol} + 1")
  string(SUBSTRING "${settings}" ${eol} -1 settings)
endif()
string(JSON stored GET "${settings}" string basement_data)
string(JSON parts GET "${stored}" gen_parts)
string(JSON floor GET "${stored}" floor)
string(JSON multiplier GET "${stored}" multiplier)
string(JSON power GET "${stored}" hp)
# One part on each floor 8, 12, 16 ... passed, five at most.
math(EXPR expectedParts "2 + (${floor} - 9) / 4")
if(expectedParts GREATER 5)
  set(expectedParts 5)
endif()
if(NOT parts EQUAL expectedParts OR floor LESS 10 OR NOT multiplier EQUAL floor OR power LESS 0 OR power GREATER 100)
  message(FATAL_ERROR "the stored run: parts ${parts}, floor ${floor}, multiplier ${multiplier}, power ${power}\n${stored}")
endif()
