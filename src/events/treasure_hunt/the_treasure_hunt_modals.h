#pragma once

#include <optional>

#include "core/base/qf_behaviour.h"
#include "navigation/core/imodal_event_listener.h"
#include "platform/scene/handle.h"
#include "platform/tween/tween.h"

namespace platform {
class Button;
class SceneObject;
}  // namespace platform
namespace Quenfold {
class DashboardEventsManager;
class DashboardEventsManagerQFModule;
class RuntimeFeatureBundle;
class TreasureHuntCardView;
namespace BoardV2 {
class SolitaireBoardModel;
}
namespace Modals {
class ModalViewModel;
}
}  // namespace Quenfold

namespace Quenfold::DashboardEvents {

class TheTreasureHuntEventRules;

// The hunt's tutorial: a card turns over and flies to the chest hidden face down on the board,
// which stays highlighted until the modal has gone. It closes by itself; the chest found ends
// the tutorial, so it is offered again while the chest still lies there.
class TheTreasureHuntFTUEModal : public QFBehaviour, public Modals::IModalEventListener {
 public:
  static constexpr const char* kResourceSlug = "treasure_hunt_ftue_modal";
  static constexpr const char* kNoCardMessage = "No treasure hunt card found for tutorial!";
  static constexpr const char* kRibbonAnimation = "FADE_OUT_TREASURE_RIBBON";

  // The template "DashboardEvents/treasure_hunt_ftue_modal".
  static void Register(RuntimeFeatureBundle& bundle);

  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalInAnimationFinished(Events::ModalChannel::AtModalInAnimationFinished& e) override;
  void AtModalOutAnimationFinished(Events::ModalChannel::AtModalOutAnimationFinished& e) override;
  void PlayCardAnimation();
  void Finish();

  platform::Handle<platform::SceneObject> card;
  platform::Handle<platform::SceneObject> cardFace;
  platform::Handle<platform::SceneObject> cardBack;
  BoardV2::SolitaireBoardModel* myBoard = nullptr;
  DashboardEventsManager* dashboardEventsManager = nullptr;
  DashboardEventsManagerQFModule* dashboardEventModule = nullptr;
  TheTreasureHuntEventRules* treasureHuntEventManager = nullptr;
  platform::Handle<TreasureHuntCardView> huntCardView;

 protected:
  void OnDestroy() override;

 private:
  platform::Handle<Modals::ModalViewModel> myModalView;
  std::optional<platform::Sequence> sequence_;
  bool finished_ = false;
};

// The claim after the key: the chest opens (its animation enables the button) and the button
// pays the hunt's magic, which flies from the chest. It pays only while the hunt keeps a reward
// for the player, so a second modal or press pays nothing.
class TheTreasureHuntClaimRewardModal : public QFBehaviour, public Modals::IModalEventListener {
 public:
  static constexpr const char* kResourceSlug = "treasure_hunt_claim_reward_modal";
  static constexpr const char* kPayoutAnimation = "Payout";

  // The template "DashboardEvents/treasure_hunt_claim_reward_modal".
  static void Register(RuntimeFeatureBundle& bundle);

  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalInAnimationFinished(Events::ModalChannel::AtModalInAnimationFinished& e) override;
  void PlayPayoutAnimation();
  // Called by the template's payout animation once the chest is open.
  void ChestUnlockedInAnimation();
  void OnClaimButtonPressed();
  void Finish();
  // The magic the press pays now.
  int RewardAmount() const;

  platform::Handle<platform::SceneObject> chestGO;
  platform::Handle<platform::Button> claimButton;
  BoardV2::SolitaireBoardModel* myBoard = nullptr;
  DashboardEventsManager* dashboardEventsManager = nullptr;
  DashboardEventsManagerQFModule* dashboardEventModule = nullptr;
  TheTreasureHuntEventRules* treasureHuntEventManager = nullptr;

 protected:
  void OnDestroy() override;

 private:
  platform::Handle<Modals::ModalViewModel> myModalView;
  bool finished_ = false;
};

}  // namespace Quenfold::DashboardEvents
