#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "round/iend_game_result.h"

namespace Quenfold {

// One round's record as the tournament keeps it for the trackers and the quests.
struct RoundTracking {
  std::shared_ptr<IEndGameResult> result;  // none while the round runs
  bool usedMagic = false;
  bool usedUndo = false;

  void SetEndGameResult(std::shared_ptr<IEndGameResult> value) { result = std::move(value); }
  // None while the round runs.
  std::optional<ResultType> GetResult() const {
    if (!result) return std::nullopt;
    return result->GetResult();
  }
};

}  // namespace Quenfold
