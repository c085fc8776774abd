#pragma once

#include <functional>
#include <memory>
#include <string>

#include "board/cards/treasure_hunt_card.h"
#include "core/time/smarter_countdown.h"
#include "events/the_treasure_hunt_event_manager.h"

namespace Quenfold {
class DashboardEvent;
class DashboardEventsManager;
class DashboardEventsManagerQFModule;
class IFtueStorage;
class ILeaderboardTypes;
class LeaderboardBase;
class OrlunScoreQFModule;
class PlayerStorageOrlunBase;
}  // namespace Quenfold

namespace Quenfold::DashboardEvents {

// The treasure hunt's rules while its event runs: a chest hidden on a start floor begins a
// challenge, a key some floors higher completes it and leaves a reward to claim; the challenge
// ends with the event's window or the leaderboard's, and a loss before the chest moves its floor.
class TheTreasureHuntEventRules final : public TheTreasureHuntEventManager {
 public:
  static constexpr const char* treasureHuntSlugKey = "treasureHuntSlugKey";
  static constexpr const char* treasureHuntChallengeStartFromKey = "treasureHuntChallengeStartFromKey";
  static constexpr const char* treasureHuntChallengeStartedKey = "treasureHuntChallengeStartedKey";
  static constexpr const char* treasureHuntChallengeTargetKey = "treasureHuntChallengeTargetKey";
  static constexpr const char* treasureHuntHasRewardToClaimKey = "treasureHuntHasRewardToClaimKey";
  static constexpr const char* treasureHuntDidPlayAnyChallengeKey = "treasureHuntDidPlayAnyChallengeKey";
  static constexpr const char* treasureHuntCompletedLastChallengeKey = "treasureHuntCompletedLastChallengeKey";
  static constexpr const char* treasureHuntCurrentLeaderboardVersionKey = "treasureHuntCurrentLeaderboardVersionKey";
  static constexpr const char* treasureHuntRepeatableFTUEKey = "treasureHuntRepeatableFTUEKey";
  static constexpr const char* kFtueKey = "the_treasure_hunt";
  static constexpr const char* kCountdownName = "Countdown_TreasureHuntEvent";
  static constexpr float kStartDelaySeconds = 5.0f;
  static constexpr int kHideLabelSeconds = 3;
  enum class FTUESteps { PopupNotSeen = 0, PopupSeen = 1 };

  // Its maker under its bundle in the events manager's registry (done at start-up).
  static void Register();
  // The distance to the key: trunc(multiplier × (base + bonus)) in single precision.
  static int TargetDistance(int baseObjective, int magicBalance, bool playedAny, bool completedLast);

  ~TheTreasureHuntEventRules() override;

  void AddListeners() override;
  // Nothing asks this bundle for progress: both raise NotImplementedException.
  int GetCurrentProgress() override;
  int GetRequiredProgress() override;

  bool IsChallengeStarted() const override;
  int GetChallengeFloorTarget() const override;
  bool IsChallengeFloorEqualToCurrent() const override;
  int GetFloorWhereChestIsFound() const;
  bool HasRewardForUser() const override;
  BoardV2::TreasureHuntCard::HuntCardType GetHuntCardType() const;
  int GetNumberOfTreasureHuntCardsToDeal() const override;
  int GetSeed() const override;
  void InitTreasureHuntCard(BoardV2::TreasureHuntCard& card) override;
  int GetFloorForReward() const;
  SmarterCountdown* GetCustomTimer() const { return eventCountdown.get(); }
  bool IsFTUEComplete() const;
  bool CanShowFTUEToUser() const override;
  bool Condition_TreasureHuntCardInBoard() const override;
  int GetChallengeFloorStartFromStorage() const override;

  void ConsumeTreasureHuntCard(BoardV2::TreasureHuntCard& card) override;
  void StartTheChallenge() override;
  void ChallengeCompleted() override;
  void RewardClaimedByUser();
  void MarkFTUEComplete();
  void DebugResetAll() override;
  void InitTimer(std::function<void()> finishedCallback);
  void StopTimer();

  DashboardEventsManager* eventsManager = nullptr;
  LeaderboardBase* ldbManager = nullptr;
  ILeaderboardTypes* ldbTypesManager = nullptr;
  PlayerStorageOrlunBase* storage = nullptr;
  IFtueStorage* orlunFtueStorage = nullptr;
  OrlunScoreQFModule* scoreModule = nullptr;
  DashboardEventsManagerQFModule* module = nullptr;
  std::unique_ptr<SmarterCountdown> eventCountdown;
  // A stopped count is kept until the next stop: it may be stopped from its own handler, which
  // runs inside it.
  std::unique_ptr<SmarterCountdown> stoppedCountdown_;
  bool listenersAdded = false;

 private:
  int RoundCurrent() const;
  DashboardEvent* ActiveEvent() const;
  bool CompletedByUser() const;
  int CurrentLeaderboardVersion() const;
  int LeaderboardSecondsLeft() const;
  void CheckStartFloor();
  void CheckLeaderboard();
  void CheckSlug();
  void ResetChallengeAfterTimeExpireOrLdbReset();
  void PartialReset();
  void FullReset();
  void ResetFTUEStep(bool repeatable);
  void StoreActiveSlugAndRepeat();
  void AtStatusChanged();
  bool IsOwnEventActive() override;
  void AtOwnEventEnded() override { AtStatusChanged(); }
  std::shared_ptr<TheTreasureHuntEventRules*> self_ = std::make_shared<TheTreasureHuntEventRules*>(this);
};

}  // namespace Quenfold::DashboardEvents
