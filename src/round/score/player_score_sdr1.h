#pragma once

#include <cstdint>

#include "round/score/foundation_scorer.h"

namespace Quenfold {

namespace BoardV2 {
class PlayerGameDataBoardV2;
}  // namespace BoardV2
class SDR1ScoreQFModule;

// The scorer of a head-to-head board: base points per card, a bonus for the card no other board
// sent before, and the kings bonus with the board's last card. The score lives in the board's round
// data.
class PlayerScoreSDR1 : public BoardV2::Score::FoundationScorer {
 public:
  explicit PlayerScoreSDR1(BoardV2::SolitaireBoardModel* board);
  ~PlayerScoreSDR1() override;

  std::int64_t GetScore() const override;
  int GetScoreForCard() const;
  int GetScoreForCardSendFirst() const;
  int GetKingsBonus() const;
  int GetNumberOfCardsSendWithScore() const;
  int GetNumberOfCardsWithBonusSendFirst() const;

  void CustomRelease() override;

  SDR1ScoreQFModule* module = nullptr;
  std::int32_t cardsSendAtAnimationComplete = 0;
  bool kingsBonusApplied = false;

 protected:
  void AfterMoveCardUpToFoundation(BoardV2::MovePayload& payload) override;

 private:
  void AtBoardReady();
  BoardV2::PlayerGameDataBoardV2* Data() const;
  bool HasOpponentScoredFirst(const BoardV2::Card* card) const;
};

}  // namespace Quenfold
