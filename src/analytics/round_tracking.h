#pragma once

#include <memory>
#include <optional>

#include "round/iend_game_result.h"

namespace Quenfold {

// Stand-in: one round's record as the tournament keeps it for the trackers; the analytics grow it.
struct RoundTracking {
  std::shared_ptr<IEndGameResult> result;
  // None while the round runs.
  std::optional<ResultType> GetResult() const {
    if (!result) return std::nullopt;
    return result->GetResult();
  }
};

}  // namespace Quenfold
