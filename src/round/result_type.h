#pragma once

#include <cstdint>

namespace Quenfold {

// How a round ended for the local player; features compare and store it by number.
enum class ResultType : std::int32_t {
  Won = 0,
  Won4K = 1,  // won with every card sent to the foundations
  Draw = 2,
  Lost = 3,  // also when the result cannot be computed
  Lost4K = 4,  // another player sent every card, the local player did not
  Abandon = 5,
  Forfeit = 6,
  LosePower = 7  // the basement power ran out
};

// The result's name as logs and reports print it.
constexpr const char* ResultTypeName(ResultType result) {
  switch (result) {
    case ResultType::Won: return "Won";
    case ResultType::Won4K: return "Won4K";
    case ResultType::Draw: return "Draw";
    case ResultType::Lost: return "Lost";
    case ResultType::Lost4K: return "Lost4K";
    case ResultType::Abandon: return "Abandon";
    case ResultType::Forfeit: return "Forfeit";
    case ResultType::LosePower: return "LosePower";
  }
  return "Unknown";
}

}  // namespace Quenfold
