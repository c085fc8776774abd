#pragma once

#include <cstdint>
#include <optional>

#include "round/iend_game_result.h"

namespace Quenfold {

// The result of one Orlun round: the outcome, the floor it was played on, the board's score and
// the cards the user sent to the foundations.
class EndGameResultOrlun : public IEndGameResult {
 public:
  static constexpr const char* kNotImplementedMessage = "Not implemented";

  // Without a given result the round is Won4K when every playing card was sent, else Lost.
  EndGameResultOrlun(int cardsSentByUser, int playingCards, std::int64_t boardScore, int level,
                     std::optional<ResultType> customResult = std::nullopt);

  ResultType GetResult() const override { return result; }
  std::int64_t GetLocalUserScore() const override { return score; }
  // Not supported: raise "Not implemented".
  std::int32_t GetLocalUserCardsSent() const override;
  std::int32_t GetLocalUserCardsSentFirst() const override;
  bool IsAnyWin() const override { return result == ResultType::Won || result == ResultType::Won4K; }
  bool IsAnyLose() const override {
    return result == ResultType::Lost || result == ResultType::Lost4K || result == ResultType::Abandon ||
           result == ResultType::Forfeit || result == ResultType::LosePower;
  }

  ResultType result;
  int level;
  std::int64_t score;
  int cardsSent;
};

}  // namespace Quenfold
