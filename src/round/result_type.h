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

}  // namespace Quenfold
