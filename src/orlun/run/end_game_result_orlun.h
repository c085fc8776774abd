#pragma once

#include <cstdint>
#include <optional>

#include "core/base/qf_model.h"
#include "round/iend_game_result.h"

namespace Quenfold {

namespace BoardV2 {
class SolitaireBoardModel;
}

// The result of one Orlun round: the outcome, the floor it was played on, the board's score and
// the cards the user sent to the foundations.
class EndGameResultOrlun : public QFModel, public IEndGameResult {
 public:
  static constexpr const char* kNotImplementedMessage = "Not implemented";

  // The given result, else Won4K when every playing card of the board was sent, else Lost.
  EndGameResultOrlun(BoardV2::SolitaireBoardModel* board, int roundLevel,
                     std::optional<ResultType> customResultType = std::nullopt);
  // The same rule from the numbers a board reports.
  EndGameResultOrlun(int cardsSentByUser, int playingCards, std::int64_t boardScore, int roundLevel,
                     std::optional<ResultType> customResultType = std::nullopt);

  ResultType GetResult() const override { return result; }
  std::int64_t GetLocalUserScore() const override { return score; }
  // Not kept for Orlun rounds: both raise "Not implemented".
  std::int32_t GetLocalUserCardsSent() const override;
  std::int32_t GetLocalUserCardsSentFirst() const override;
  bool IsAnyWin() const override { return IsWin(result); }
  // A lost power counts as a loss here.
  bool IsAnyLose() const override { return IsLose(result) || result == ResultType::LosePower; }

  ResultType result = ResultType::Lost;
  int level = 0;
  std::int64_t score = 0;
  int cardsSent = 0;
};

}  // namespace Quenfold
