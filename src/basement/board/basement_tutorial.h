#pragma once

#include <functional>
#include <memory>

#include "basement/basement_tutorial_manager.h"
#include "board/cards/light_card.h"
#include "core/base/qf_model.h"

namespace Quenfold {

class DashboardEventsManager;
class IEventBus;
class IFtueStorage;
class IRoundPlayer;

// Teaches the basement as it is played: the first light card of each kind opens its popup, the
// power is explained in three steps as it drains, and fixing the generator opens the reward.
class BasementTutorial : public BasementTutorialManager, public QFModel {
 public:
  static constexpr const char* kFlow = "basement";
  static constexpr const char* kPowerStepKey = "basementPowerFtueStepKey";

  BasementTutorial();
  ~BasementTutorial() override;

  // The active event asks for its tutorial.
  bool IsEventFTUEEnabled() const;
  void BeforeConsumeCard(BoardV2::LightCard& card) override;
  bool ShouldShowTutorialModal(const BoardV2::LightCard& card) const override;
  bool ShouldShowRewardModal(const BoardV2::LightCard& card) const override;
  void ShowTutorialModal(std::function<void()> callback) override;
  void ShowRewardModal(std::function<void()> callback) override;
  BoardV2::LightCard::LightType GetLightCardType() const { return tutorialCardType; }
  bool IsPowerTutorial() const { return isPowerTutorial; }

  void UpdateShouldShowPowerTutorial();
  // Whether the power shown now opens a power step; asked right after a penalty.
  bool ShouldShowPowerTutorial() const;
  void ShowPowerTutorial(int powerPercentage);

  int GetPowerFTUEStep() const;
  // Stores the step only when it is beyond the stored one.
  void SavePowerFTUEStep(int step) override;
  void ClearPowerFTUEStep();
  bool PowerFTUEComplete() const { return GetPowerFTUEStep() > 2; }

  bool shouldShowTutorialScreen = false;
  bool shouldShowRewardScreen = false;
  bool isPowerTutorial = false;
  BoardV2::LightCard::LightType tutorialCardType = BoardV2::LightCard::LightType::Battery;

 private:
  int FlowStep() const;
  void SetFlowStep(int step);
  // The power step the percentage opens next, or 0 when none.
  int NextPowerStep(int powerPercentage) const;

  IFtueStorage* ftueStorage = nullptr;
  DashboardEventsManager* eventsManager = nullptr;
  std::function<void()> tutorialCallback;
  std::function<void()> rewardScreenCallback;
  // The running round: whether it has started, its board bus and the user's player.
  bool gameStarted = false;
  std::shared_ptr<IEventBus> boardBus;
  IRoundPlayer* localPlayer = nullptr;
};

}  // namespace Quenfold
