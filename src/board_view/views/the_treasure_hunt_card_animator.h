#pragma once

#include "board_view/views/event_card_animator.h"

namespace Quenfold {
class DashboardEventsManagerQFModule;
class TreasureHuntCardView;
}  // namespace Quenfold

namespace Quenfold::BoardV2::Animations {

// Shows a played treasure-hunt card: its chest or key flies to the banner slot of the game screen.
// The face rises as high as the dashboard events' setting says.
class TheTreasureHuntCardAnimator : public EventCardAnimator {
 public:
  explicit TheTreasureHuntCardAnimator(SolitaireBoardModel* board);

  void AnimateTreasureHuntCard(TreasureHuntCardView& view, platform::SceneObject* dummy);

  // None when the build lacks the module.
  DashboardEventsManagerQFModule* module = nullptr;

 protected:
  std::string SequenceIdPrefix() const override { return "treasure_hunt_card_animation_"; }
  void PublishStart() override;
  void PublishObjectStart(const std::shared_ptr<Card>& card) override;
  void PublishObjectEnd(const std::shared_ptr<Card>& card) override;
  void PublishFinish(const std::shared_ptr<Card>& card) override;
  platform::SceneObject* ObjectToAnimate(EventCardView& view) override;
  platform::Vector3 GetObjectDestination(const EventCardView& view) override;
  platform::Vector3 GetCardFaceDestination() const override;
};

}  // namespace Quenfold::BoardV2::Animations
