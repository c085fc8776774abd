/*
 * Publishes each countdown step as a TournamentChannel message on the shared EventBus instance;
 * SoundPlayer answers those message types with Countdown and CountdownGo.
 */
#include "services/sound/game_start_counter_sound_triggers.h"

#include "core/bus/event_bus.h"
#include "tournaments/tournament_channel.h"

namespace Quenfold {

void GameStartCounterSoundTriggers::TriggerCountdowTickSound() {
  EventBus::Instance().Publish(TournamentChannel::StartGameModalCountdownTick());
}

void GameStartCounterSoundTriggers::TriggerCountdownFinishSound() {
  EventBus::Instance().Publish(TournamentChannel::StartGameModalCountdownFinished());
}

}  // namespace Quenfold
