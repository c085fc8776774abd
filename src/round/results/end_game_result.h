/*
 * Declares the classic-board result, whose constructor decides the outcome and whose getters
 * answer for the local player.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "round/results/round_result_base.h"

namespace Quenfold {
class Player;
}

namespace Quenfold::RAVazuruzud {

// The result of a classic-board round, decided from each player's PlayerGameData.
class EndGameResult : public RoundResultBase {
 public:
  static constexpr const char* kNotLoadedMessage =
      "EndGameManager : Not all players finished loading when setting game result! Default to loss!";

  // Decides nothing: result keeps its initial Won and the player list is empty.
  EndGameResult() = default;
  // The face-down facts are stored as passed and do not affect the result.
  EndGameResult(std::vector<Player*> players, bool fullTimeElapsed, bool hasFaceDownCards,
                std::int32_t numberOfFaceDownCards);

  std::int64_t GetLocalUserScore() const override;
  std::int32_t GetLocalUserCardsSent() const override;
  std::int32_t GetLocalUserCardsSentFirst() const override;
};

}  // namespace Quenfold::RAVazuruzud
