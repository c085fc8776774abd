/*
 * Fits light cards into the show run by the inherited Animate, which AnimateLightCard merely
 * forwards to. The overrides announce each stage on the event bus, take the flying object from the
 * view's face, pick its destination by light type and decide whether a screen comes first. Nothing
 * is stored here: each answer comes from the card, the view or the tutorial manager at the time of
 * the call.
 */
#include "board_view/views/light_card_animator.h"

#include <string>

#include "basement/basement_channel.h"
#include "basement/basement_tutorial_manager.h"
#include "board/cards/light_card.h"
#include "board_view/views/light_card_view.h"
#include "core/bus/event_bus.h"
#include "core/util/logger.h"

namespace Quenfold::BoardV2::Animations {

using LightType = LightCard::LightType;

void LightCardAnimator::AnimateLightCard(LightCardView& view, platform::SceneObject* dummy) { Animate(view, dummy); }

void LightCardAnimator::PublishStart() { EventBus::Instance().Publish(BasementChannel::LightCardAnimationStart()); }

// Published even when the card is null: the event then carries a null light card, so a handler has
// to expect one.
void LightCardAnimator::PublishObjectStart(const std::shared_ptr<Card>& card) {
  EventBus::Instance().Publish(BasementChannel::LightCardObjectAnimationStart(card ? card->AsLightCard() : nullptr));
}

void LightCardAnimator::PublishObjectEnd(const std::shared_ptr<Card>& card) {
  EventBus::Instance().Publish(BasementChannel::LightCardObjectAnimationEnd(card ? card->AsLightCard() : nullptr));
}

void LightCardAnimator::PublishFinish(const std::shared_ptr<Card>&) {
  EventBus::Instance().Publish(BasementChannel::LightCardAnimationFinished());
}

platform::SceneObject* LightCardAnimator::ObjectToAnimate(EventCardView& view) {
  auto* face = dynamic_cast<LightCardViewAttributes*>(view.GetCardFace());
  return face ? face->GetLightObjectToAnimate() : nullptr;
}

// A battery goes to SlotPosition(true), the three other types to SlotPosition(false). Without a
// light card the result is the default vector.
platform::Vector3 LightCardAnimator::GetObjectDestination(const EventCardView& view) {
  const LightCard* card = view.myCard ? view.myCard->AsLightCard() : nullptr;
  if (!card) return {};
  switch (card->lightType) {
    case LightType::Battery: return SlotPosition(true);
    case LightType::Lamp:
    case LightType::Charger:
    case LightType::Generator: return SlotPosition(false);
  }
  // Reached only by a value outside the four types, since each case returns.
  Logger::Error("LightCard.LightType unknown: " + std::to_string(static_cast<int>(card->lightType)));
  return {};
}

// The tutorial is asked before the reward, so when both are due only the tutorial is returned. An
// empty opener means that no screen is due.
EventCardAnimator::ScreenOpener LightCardAnimator::ScreenBeforeObject(const std::shared_ptr<Card>& card) {
  BasementTutorialManager* tutorial = BasementTutorialManager::Instance();
  const LightCard* light = card ? card->AsLightCard() : nullptr;
  if (!tutorial || !light) return {};
  if (tutorial->ShouldShowTutorialModal(*light)) {
    return [](std::function<void()> done) {
      // Looked up again when the opener runs, because the manager found above may be gone by then.
      if (BasementTutorialManager* manager = BasementTutorialManager::Instance()) manager->ShowTutorialModal(std::move(done));
    };
  }
  if (tutorial->ShouldShowRewardModal(*light)) {
    return [](std::function<void()> done) {
      if (BasementTutorialManager* manager = BasementTutorialManager::Instance()) manager->ShowRewardModal(std::move(done));
    };
  }
  return {};
}

}  // namespace Quenfold::BoardV2::Animations
