#pragma once

#include <cstdint>

#include "round/score/foundation_scorer.h"

namespace Quenfold {
class OrlunScoreQFModule;
class PlayerStorageOrlunBase;
}  // namespace Quenfold

namespace Quenfold::BoardV2::Score {

// The scorer of the Orlun game's board: a fixed number of points times the player's multiplier for
// every new foundation card. The running score lives in the Orlun storage, or in the basement's
// while the basement runs, and is handed back there when the round has finished.
class PlayerScoreOrlun : public FoundationScorer {
 public:
  static constexpr const char* scoringVersionPPKey = "orlunScoringVersionPPKey";
  static constexpr int scoringVersion = 2;

  explicit PlayerScoreOrlun(SolitaireBoardModel* board);
  ~PlayerScoreOrlun() override;

  std::int64_t GetScore() const override;
  // The basement's multiplier while the basement runs, else the Orlun storage's.
  int GetMultiplier() const;

  void CustomRelease() override;

  OrlunScoreQFModule* module = nullptr;
  PlayerStorageOrlunBase* storage = nullptr;
  int currentVersion = 1;

 protected:
  void AfterMoveCardUpToFoundation(MovePayload& payload) override;

 private:
  void AtStorage(PlayerStorageOrlunBase* announced);
  void AtBoardReady();
  void AtTheGameHasFinished();
  void AtMoveFromHistoryStarted();
  // Scores of an older version did not count towards the lifetime sum: add the running score once.
  void ConvertScoringVersion();
};

}  // namespace Quenfold::BoardV2::Score
