/*
 * Ends each round on a timer: a StartGame event stores the players and arms a delayed call, which
 * opens the magic shop and then reports the end over the bus.
 */
#include "round/debug/open_shop_at_end_game.h"

#include "core/bus/event_bus.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "round/game_channel.h"
#include "round/players/player.h"
#include "round/results/end_game_result.h"

namespace Quenfold {

// The delayed call holds a bare this, so it must not outlive the component.
OpenShopAtEndGame::~OpenShopAtEndGame() { pending_.Kill(); }

void OpenShopAtEndGame::Start() {
  QFBehaviour::Start();
  EventBus::Instance().AddListener<GameChannel::StartGame>(this, [this](GameChannel::StartGame& e) {
    startedPlayers_.clear();
    for (IRoundPlayer* player : e.players) {
      if (auto* known = dynamic_cast<Player*>(player)) startedPlayers_.push_back(known);
    }
    // A round started again before the end replaces the pending one: one end per round.
    pending_.Kill();
    pending_ = DelayedCall(kDelay, [this] { EndTheRound(); });
  });
}

void OpenShopAtEndGame::EndTheRound() {
  currentGamePlayers = startedPlayers_;
  EventBus::Instance().Publish(
      NavigationChannel::Open(std::make_shared<RAVazuruzud::QFNavigationChannel::MagicShopMetaScreen>()));
  auto result = std::make_shared<RAVazuruzud::EndGameResult>(currentGamePlayers, false, false, -1);
  IEventBus& bus = eventBus ? *eventBus : EventBus::Instance();
  // One result object is shared by the first and last event, and the stop goes out between them:
  // listeners hear the announcement, the stop, then the finish.
  bus.Publish(GameChannel::BeforeStopGame(result));
  bus.Publish(GameChannel::StopGame());
  bus.Publish(GameChannel::TheGameHasFinished(result));
}

}  // namespace Quenfold
