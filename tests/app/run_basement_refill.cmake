# A basement round that starts without power, headless on the shipped bundle: the refill shop opens
# at once, its refill is bought from the local store (fake receipts, no check) and the round goes
# on at full power. The run stands on floor 2 of a Flash event, its tutorial done; the lamp can be
# upgraded there, so no second offer is due.
#   cmake -DQUENFOLD=<binary> -DDATA_DIR=<folder> -P run_basement_refill.cmake
file(REMOVE_RECURSE "${DATA_DIR}")
file(MAKE_DIRECTORY "${DATA_DIR}")
set(run "{\\\"events_slug\\\":\\\"basement-run\\\",\\\"seed\\\":77,\\\"shuffle_id\\\":-1,\\\"floor\\\":2,\\\"score\\\":0,\\\"multiplier\\\":2,\\\"best_floor\\\":2,\\\"transition_complete\\\":true,\\\"hp\\\":0,\\\"gen_parts\\\":0,\\\"checkpoint\\\":false,\\\"charger_unlocked\\\":false,\\\"event_type\\\":0,\\\"event_skin\\\":0,\\\"upgrade_style\\\":0}")
file(WRITE "${DATA_DIR}/settings.json"
  "{\"int\":{\"ftue_4_val_basement\":7,\"ppKeyMagicQuantity\":500},\"float\":{},\"string\":{\"basement_data\":\"${run}\"}}")

execute_process(
  COMMAND "${QUENFOLD}" --headless --frames 1500 --time-scale 20 --data-dir "${DATA_DIR}"
          --debug "UI/Tap when shown=BuyButton"
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE err TIMEOUT 200)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "quenfold exited with ${result}\n${output}\n${err}")
endif()
set(out "${output}${err}")
foreach(fault "[Exception]" "[Error]" "SecondPowerShopScreen")
  string(FIND "${out}" "${fault}" at)
  if(at GREATER -1)
    message(FATAL_ERROR "quenfold logged \"${fault}\"\n${out}")
  endif()
endforeach()

set(rest "${out}")
foreach(step
    "Screen opened: PowerShopScreen"
    "UI/Tap when shown taps BuyButton"
    "Power refill bought: refill_power_2, power 100"
    "AtResumeGame")
  string(FIND "${rest}" "${step}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the refill did not report \"${step}\" in its place\n${out}")
  endif()
  string(LENGTH "${step}" length)
  math(EXPR at "${at} + ${length}")
  string(SUBSTRING "${rest}" ${at} -1 rest)
endforeach()
