#pragma once

#include <string>

#include "events/dashboard_event_internal_manager.h"

namespace Quenfold {

namespace BoardV2 {
class TreasureHuntCard;
}

// What treasure-hunt cards, the title label and the debug menu ask of the treasure hunt; the
// event's rules (a later layer) implement it.
class TheTreasureHuntEventManager : public DashboardEventInternalManagerBase {
 public:
  static constexpr const char* kFunctionalityBundle = "the_treasure_hunt";

  void AddListeners() override {}
  std::string GetManagerEventBundle() override { return kFunctionalityBundle; }
  int GetCurrentProgress() override { return 0; }
  int GetRequiredProgress() override { return 0; }

  // Chest: starts the challenge (and ends the tutorial); Key: completes it.
  virtual void ConsumeTreasureHuntCard(BoardV2::TreasureHuntCard& card) = 0;
  // What the board deals: this floor's cards (0 or 1) and the seed of their places.
  virtual int GetNumberOfTreasureHuntCardsToDeal() const { return 0; }
  virtual int GetSeed() const { return 0; }
  // Gives a card turning face up its kind and value (a chest shows the floor of its key).
  virtual void InitTreasureHuntCard(BoardV2::TreasureHuntCard& /*card*/) {}
  // The event's tutorial may be shown; a reward waits to be claimed.
  virtual bool CanShowFTUEToUser() const { return false; }
  virtual bool HasRewardForUser() const { return false; }

  // The challenge as the title label tells it: the chest found, the key on the target floor.
  virtual bool IsChallengeStarted() const { return false; }
  virtual bool IsChallengeFloorEqualToCurrent() const { return false; }
  virtual int GetChallengeFloorTarget() const { return 0; }

  // The debug menu's handles on the challenge.
  virtual void StartTheChallenge() {}
  virtual void ChallengeCompleted() {}
  virtual void DebugResetAll() {}
  virtual bool Condition_TreasureHuntCardInBoard() const { return false; }
  virtual int GetChallengeFloorStartFromStorage() const { return 0; }
};

}  // namespace Quenfold
