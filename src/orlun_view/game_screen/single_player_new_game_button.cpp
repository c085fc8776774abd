/*
 * Turns a tap into a published new-game request by way of a throttle that AttachToBoard creates;
 * until then a tap does nothing.
 */
#include "orlun_view/game_screen/single_player_new_game_button.h"

#include "core/bus/event_bus.h"
#include "core/time/throttle_callback.h"
#include "round/game_channel.h"

namespace Quenfold {

SinglePlayerNewGameButton::SinglePlayerNewGameButton() = default;
// Defined here because deleting the throttle needs its full type, which the header only
// forward-declares.
SinglePlayerNewGameButton::~SinglePlayerNewGameButton() = default;

void SinglePlayerNewGameButton::AttachToBoard(BoardV2::SolitaireBoardModel* /*board*/) {
  eventTrigger = std::make_unique<ThrottleCallback>(
      [] { EventBus::Instance().Publish(GameChannel::NewGameSinglePlayerPressed(false)); }, kThrottleName);
}

void SinglePlayerNewGameButton::OnPointerClick(platform::PointerEventData& /*eventData*/) {
  if (eventTrigger) eventTrigger->Trigger();
}

}  // namespace Quenfold
