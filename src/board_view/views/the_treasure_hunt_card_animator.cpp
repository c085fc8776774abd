/*
 * Fills in the treasure-hunt part of the event card animation that EventCardAnimator runs.
 * AnimateTreasureHuntCard hands the view to Animate, and the overrides announce the stages on the
 * global event bus, pick the object that flies and give the destinations of object and face.
 */
#include "board_view/views/the_treasure_hunt_card_animator.h"

#include <string>

#include "board/cards/treasure_hunt_card.h"
#include "board_view/views/treasure_hunt_card_view.h"
#include "core/bus/event_bus.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "events/dashboard_events_channel.h"
#include "events/manager/dashboard_events_manager_qf_module.h"

namespace Quenfold::BoardV2::Animations {

using HuntType = TreasureHuntCard::HuntCardType;

TheTreasureHuntCardAnimator::TheTreasureHuntCardAnimator(SolitaireBoardModel* board) : EventCardAnimator(board) {
  try {
    // Only InvalidOperationException is taken to mean that there is no module; any other exception
    // leaves the constructor. A null module is a valid state that GetCardFaceDestination handles.
    TryGetQFModule(module);
  } catch (const InvalidOperationException&) {
    // A board shown without the module manager (a development scene) has no module either.
    module = nullptr;
  }
}

void TheTreasureHuntCardAnimator::AnimateTreasureHuntCard(TreasureHuntCardView& view, platform::SceneObject* dummy) {
  Animate(view, dummy);
}

void TheTreasureHuntCardAnimator::PublishStart() {
  EventBus::Instance().Publish(DashboardEventsChannel::TreasureHuntCardAnimationStart());
}

void TheTreasureHuntCardAnimator::PublishObjectStart(const std::shared_ptr<Card>&) {
  EventBus::Instance().Publish(DashboardEventsChannel::TreasureHuntCardObjectAnimationStart());
}

// A null card is still announced, with a null treasure-hunt card in the event, so listeners must
// allow for that.
void TheTreasureHuntCardAnimator::PublishObjectEnd(const std::shared_ptr<Card>& card) {
  EventBus::Instance().Publish(
      DashboardEventsChannel::TreasureHuntCardObjectAnimationFinished(card ? card->AsTreasureHuntCard() : nullptr));
}

void TheTreasureHuntCardAnimator::PublishFinish(const std::shared_ptr<Card>& card) {
  EventBus::Instance().Publish(
      DashboardEventsChannel::TreasureHuntCardAnimationFinished(card ? card->AsTreasureHuntCard() : nullptr));
}

platform::SceneObject* TheTreasureHuntCardAnimator::ObjectToAnimate(EventCardView& view) {
  // A missing face or one of another class fails the cast and gives no object.
  auto* face = dynamic_cast<TreasureHuntCardViewAttributes*>(view.GetCardFace());
  return face ? face->GetTreasureHuntObjectToAnimate() : nullptr;
}

// Chest and key share one slot. A view without a treasure-hunt card gives the zero vector
// silently, an unknown type gives it with an error logged.
platform::Vector3 TheTreasureHuntCardAnimator::GetObjectDestination(const EventCardView& view) {
  const TreasureHuntCard* card = view.myCard ? view.myCard->AsTreasureHuntCard() : nullptr;
  if (!card) return {};
  switch (card->huntCardType) {
    case HuntType::Chest:
    case HuntType::Key: return SlotPosition(false);
  }
  Logger::Error("TreasureHuntCard.HuntCardType unknown: " + std::to_string(static_cast<int>(card->huntCardType)));
  return {};
}

platform::Vector3 TheTreasureHuntCardAnimator::GetCardFaceDestination() const {
  if (!module) return cardFaceDestination;
  // The setting is read on each call, not kept from construction. A value of 300 gives (0, 300,
  // 0).
  return {0.0f, static_cast<float>(module->the_treasure_hunt_card_position.AsInt()), 0.0f};
}

}  // namespace Quenfold::BoardV2::Animations
