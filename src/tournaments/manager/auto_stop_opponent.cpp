#include "tournaments/manager/auto_stop_opponent.h"

#include "core/bus/event_bus.h"
#include "round/game_channel.h"
#include "round/i_player_auto_controller.h"
#include "round/players/player.h"
#include "round/players/player_managers.h"

namespace Quenfold {

void AutoStopOpponent::Start() {
  QFBehaviour::Start();
  EventBus::Instance().AddListener<GameChannel::StartGame>(this, [this](GameChannel::StartGame& e) {
    // The engines start on the same message, some after this listener: stop them a frame later.
    std::vector<IRoundPlayer*> players = e.players;
    DelayedCall(0.0f, [this, players] { StopOpponents(players); });
  });
}

void AutoStopOpponent::StopOpponents(const std::vector<IRoundPlayer*>& players) {
  for (IRoundPlayer* player : players) {
    auto* whole = dynamic_cast<Player*>(player);
    if (!whole || whole->IsLocalPlayer() || !whole->managers || !whole->managers->playerAutoController) continue;
    whole->managers->playerAutoController->Stop();
  }
}

}  // namespace Quenfold
