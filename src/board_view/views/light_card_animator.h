#pragma once

#include "board_view/views/event_card_animator.h"

namespace Quenfold {
class LightCardView;
}

namespace Quenfold::BoardV2::Animations {

// Shows a played light card of the basement: its object flies to the battery or the banner slot of
// the game screen; a tutorial or reward screen that is due pauses the show until it is done.
class LightCardAnimator : public EventCardAnimator {
 public:
  using EventCardAnimator::EventCardAnimator;

  void AnimateLightCard(LightCardView& view, platform::SceneObject* dummy);

 protected:
  std::string SequenceIdPrefix() const override { return "light_card_animation_"; }
  void PublishStart() override;
  void PublishObjectStart(const std::shared_ptr<Card>& card) override;
  void PublishObjectEnd(const std::shared_ptr<Card>& card) override;
  void PublishFinish(const std::shared_ptr<Card>& card) override;
  platform::SceneObject* ObjectToAnimate(EventCardView& view) override;
  platform::Vector3 GetObjectDestination(const EventCardView& view) override;
  ScreenOpener ScreenBeforeObject(const std::shared_ptr<Card>& card) override;
};

}  // namespace Quenfold::BoardV2::Animations
