/*
 * Rigs a round for testing through a dealer hook on the game and event-bus listeners, all set up
 * in Start. The round-start handler sorts the players into localPlayer and otherRandomPlayer, and
 * the stop handler depends on both, so no score is levelled unless a start with both kinds of
 * player came first. The switches are read as each event arrives, except that the dealer hook is
 * decided once, in Start.
 */
#include "classic_board/game/game_tester.h"

#include <cstdlib>
#include <memory>
#include <string_view>

#include "classic_board/auto_end/auto_end_manager.h"
#include "classic_board/game/game.h"
#include "classic_board/model/deck_dealer_test_tableau.h"
#include "classic_board/solitaire_board_model.h"
#include "core/bus/event_bus.h"
#include "platform/system/application.h"
#include "round/game_channel.h"
#include "round/i_player_auto_controller.h"
#include "round/players/player.h"
#include "round/players/player_game_data.h"
#include "round/players/player_managers.h"
#include "round/solitaire_channel.h"

namespace Quenfold {

bool GameTester::WantedOnScreens() {
  // Outside a debug build the answer is false before the environment is read.
  if (!platform::Application::IsDebugBuild()) return false;
  const char* value = std::getenv(kEnvironmentSwitch);
  // The null test must come first, as a string_view cannot be built from null. The match is exact:
  // "true" or "01" leaves the tester off.
  return value != nullptr && std::string_view(value) == "1";
}

void GameTester::Start() {
  QFBehaviour::Start();
  if (useTableauDealer && game != nullptr) {
    game->dealerFor = [](Player* player) -> std::shared_ptr<RAVazuruzud::IDeckDealer> {
      // Players other than the local one get no dealer from here.
      if (player == nullptr || !player->isLocalPlayer) return nullptr;
      return std::make_shared<RAVazuruzud::DeckDealerTestTableau>();
    };
  }
  eventBus->AddListener<SolitaireChannel::BoardReadyAfterInitPlayer>(this, [this](SolitaireChannel::BoardReadyAfterInitPlayer& e) {
    RAVazuruzud::SolitaireBoardModel* board = e.board;
    if (!useTableauDealer || board == nullptr || board->player == nullptr || !board->player->isLocalPlayer) return;
    Log("Override dealer for player ", board->player->ToString());
    // A board that has dealt already keeps its cards; the dealer serves its next deal.
    board->dealer = std::make_shared<RAVazuruzud::DeckDealerTestTableau>();
  });
  eventBus->AddListener<GameChannel::StartGame>(this, [this](GameChannel::StartGame& e) {
    currentGamePlayers = AsPlayers(e.players);
    // Cleared first so that a start without one of the roles cannot keep a player from the round
    // before.
    localPlayer = nullptr;
    otherRandomPlayer = nullptr;
    for (Player* player : currentGamePlayers) {
      if (player == nullptr) continue;
      if (!player->isLocalPlayer) {
        // The last non-local player wins: for local, A, B it is B whose engine is stopped and
        // whose score is changed.
        otherRandomPlayer = player;
        continue;
      }
      localPlayer = player;
      if (disableAutoEndAtStart) {
        Log("Disable Auto end for player ", player->ToString());
        if (player->managers && player->managers->autoEndManager) player->managers->autoEndManager->Disable();
      }
    }
    if (disableAIAtStart && otherRandomPlayer != nullptr) {
      Log("Disable Auto controller for player ", otherRandomPlayer->ToString());
      // The opponent's engine hears this start after us and starts then: it is stopped once the
      // start has gone round, before its first move's delay is over.
      DelayedCall(0.0f, [this] {
        // The member is read when the call runs, not when it is queued, so it may have been
        // cleared by then.
        if (otherRandomPlayer && otherRandomPlayer->managers && otherRandomPlayer->managers->playerAutoController) {
          otherRandomPlayer->managers->playerAutoController->Stop();
        }
      });
    }
  });
  eventBus->AddListener<GameChannel::StopGame>(this, [this](GameChannel::StopGame&) {
    // Only the opponent's score changes: with 420 for the user and 615 for the opponent, both end
    // on 420.
    if (alwaysMakeDraw && otherRandomPlayer != nullptr && localPlayer != nullptr) {
      Log("Disable override score to make draw for player ", otherRandomPlayer->ToString());
      if (otherRandomPlayer->gameData && localPlayer->gameData) {
        otherRandomPlayer->gameData->SetPlayerScore(localPlayer->gameData->GetPlayerScore());
      }
    }
    eventBus->RemoveAllListeners(this);
  });
  eventBus->AddListener<GameChannel::TheGameHasFinished>(this, [this](GameChannel::TheGameHasFinished&) {
    currentGamePlayers.clear();
    localPlayer = nullptr;
    otherRandomPlayer = nullptr;
  });
}

}  // namespace Quenfold
