/*
 * Puts the shop commands into the debug menu by publishing them on the event bus, and tracks the
 * running round's players for the narrow-loss command. Commands that open a shop publish a
 * navigation request for a modal screen. The narrow loss picks one of three ways: the screen alone
 * when a player is missing, the BoardV2 boards when the round driver's phase has started, the
 * classic board otherwise. Both board ways queue a tween sequence and return at once, so the loss
 * itself comes about half a second later.
 */
#include "round/debug/debug_shops.h"

#include <any>
#include <memory>

#include "board/model/board_channel.h"
#include "board/model/board_v2_channel.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "classic_board/solitaire_board_model.h"
#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "economy/shop/welcome_package_shop.h"
#include "economy/shop_type.h"
#include "economy/store/store_iap_initializer.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "platform/base/liveness.h"
#include "platform/input/event_handlers.h"
#include "platform/input/execute_events.h"
#include "platform/input/pointer_event_data.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "platform/tween/tween.h"
#include "round/game/game_klondike_base.h"
#include "round/game_channel.h"
#include "round/i_player_auto_controller.h"
#include "round/players/player.h"
#include "round/players/player_game_data.h"
#include "round/players/player_game_data_board_v2.h"
#include "round/round_phase.h"

namespace Quenfold {

namespace {

using QF = RAVazuruzud::QFNavigationChannel;
using QFIAP::ShopType;

// The arguments travel as std::any, which keeps the exact type passed in: whoever unpacks them has
// to cast to that same type, so changing what a command passes means changing the reader too.
template <class Screen>
void Open(IEventBus& bus, std::any args) {
  bus.Publish(NavigationChannel::Open(std::make_shared<Screen>(QFScreen::ScreenType::Modal), std::move(args)));
}

// The driver's board of the player, or none when the driver refuses or the round is gone.
BoardV2::SolitaireBoardModel* BoardOf(Player* player) {
  // A null player or a missing driver gives the same null as a refusal, so callers have a single
  // case to handle.
  GameKlondikeBase* game = GameKlondikeBase::Instance();
  if (game == nullptr || player == nullptr) return nullptr;
  // A driver that gives no board throws; the catch keeps that exception from leaving a menu
  // command or a tween callback.
  try {
    return game->GetPlayerBoard(player);
  } catch (const std::exception&) {
    return nullptr;
  }
}

// Accepts null, so it can be chained straight onto BoardOf; a board without managers or without
// the data component gives null as well.
BoardV2::PlayerGameDataBoardV2* DataOf(BoardV2::SolitaireBoardModel* board) {
  return board && board->managers ? board->managers->GetComponent<BoardV2::PlayerGameDataBoardV2>() : nullptr;
}

// The data is written before the event goes out, so a listener that reads the score back finds the
// new total. The two steps are independent: a board without the data component still announces the
// score on its own bus.
void SetScore(BoardV2::SolitaireBoardModel* board, Player* player, std::int64_t points) {
  if (board == nullptr) return;
  if (BoardV2::PlayerGameDataBoardV2* data = DataOf(board)) data->SetScore(points);
  if (board->myBus) board->myBus->Publish(BoardV2Channel::ScoreUpdateEvent(points, 0, player, nullptr, false));
}

// Here the way runs from the player to its game data and on to the board, the reverse of the
// BoardV2 path. The score is kept even when no board or board bus is there to announce it.
void SetClassicScore(Player* player, std::int64_t points) {
  if (player == nullptr || !player->gameData) return;
  player->gameData->SetPlayerScore(points);
  RAVazuruzud::SolitaireBoardModel* board = player->gameData->board;
  if (board && board->myBus) board->myBus->Publish(BoardChannel::ScoreUpdateEvent(points, 0, player, {}, false));
}

}  // namespace

void DebugShops::Start() {
  // Leaves before the base Start, so outside a debug build neither the round listeners nor the
  // commands exist.
  if (!platform::Application::IsDebugBuild()) return;
  QFBehaviour::Start();
  eventBus->AddListener<GameChannel::StartGame>(this, [this](GameChannel::StartGame& e) {
    currentGamePlayers = AsPlayers(e.players);
    // Both are cleared first, so a round without an opponent doesn't keep the pointer from the
    // round before.
    localPlayer = nullptr;
    otherRandomPlayer = nullptr;
    for (Player* player : currentGamePlayers) {
      if (player == nullptr) continue;
      if (player->isLocalPlayer) {
        localPlayer = player;
      } else {
        // With several opponents the last in the list stays: user, A, B leaves B here.
        otherRandomPlayer = player;
      }
    }
  });
  // The players are raw pointers this component doesn't own, so they are dropped when the round
  // stops. A narrow-loss command after that finds null and opens the screen instead.
  eventBus->AddListener<GameChannel::StopGame>(this, [this](GameChannel::StopGame&) {
    currentGamePlayers.clear();
    localPlayer = nullptr;
    otherRandomPlayer = nullptr;
  });

  using Add = DebugChannel::AddDebugFunction;
  // The lambdas that capture this reference refer to the bus object itself, not to the local name
  // or to the component, so they stay usable after Start returns and need no liveness check.
  IEventBus& bus = *eventBus;
  bus.Publish(Add("Shops/Set WelcomeShop Not Shown", [] { WelcomePackageShop::SetWelcomeShopModalShown(false); }));
  // This one uses the component's players, and the menu may run it after the component is gone,
  // hence the check before touching this.
  bus.Publish(Add("Shops/Open narrow loss shop", [this, alive = Liveness()] {
    if (platform::IsAlive(alive)) OpenNarrowLossShop();
  }));
  bus.Publish(Add("Shops/Open default shop", [&bus] { Open<QF::MagicShopScreen>(bus, ShopType::defaultShop()); }));
  bus.Publish(Add("Shops/Open zero shop", [&bus] { Open<QF::MagicShopScreen>(bus, ShopType::zeroShop()); }));
  bus.Publish(Add("Shops/Open welcome shop", [&bus] { Open<QF::MagicShopScreen>(bus, ShopType::welcomeShop()); }));
  bus.Publish(Add("Shops/Open convert in round",
                  [&bus] { Open<QF::ConvertDuringRoundScreen>(bus, ShopType::convertDuringRound()); }));
  bus.Publish(Add("Shops/Next validation fail", [] { QFIAP::StoreIAP::StoreIAPInitializer::failNextValidation = true; }));
  // The Orlun variant's own offers.
  bus.Publish(Add("Shops/Open shop", [&bus] { Open<QF::MagicShopScreen>(bus, ShopType::defaultShop()); }));
  bus.Publish(Add("Shops/Open new game shop", [&bus] { Open<QF::NewGameShopScreen>(bus, ShopType::newGameShop()); }));
  bus.Publish(Add("Shops/Open upsale shop", [&bus] { Open<QF::UpsaleShopScreen>(bus, ShopType::upsaleShop()); }));
}

void DebugShops::OpenNarrowLossShop() {
  // A loss by one point needs both sides, so a round the user plays alone takes this way too.
  if (localPlayer == nullptr || otherRandomPlayer == nullptr) {
    // A forced open: the node accepts even with magic in the balance.
    Open<QF::NarrowLossShopScreen>(*eventBus, std::any(true));
    return;
  }
  GameKlondikeBase* game = GameKlondikeBase::Instance();
  // The phase decides, not the mere presence of a driver: one whose round hasn't started leads to
  // the classic path.
  if (game != nullptr && RoundPhases::IsStarted(game->Phase())) {
    LoseNarrowlyOnBoards();
  } else {
    LoseNarrowlyOnClassicBoard();
  }
}

void DebugShops::LoseNarrowlyOnBoards() {
  // The round may end before the sequence does: the boards are looked up again at each step.
  platform::Sequence sequence = platform::CreateSequence();
  // The sequence can outlive the component, so each callback checks the liveness token before it
  // reads a member.
  sequence.AppendCallback([this, alive = Liveness()] {
    if (!platform::IsAlive(alive)) return;
    BoardV2::SolitaireBoardModel* opponent = BoardOf(otherRandomPlayer);
    // The opponent gets 20 and the user 19, which makes the one-point gap. SetScore ignores a null
    // board, so a refused one is skipped.
    SetScore(opponent, otherRandomPlayer, kOpponentScore);
    SetScore(BoardOf(localPlayer), localPlayer, kUserScore);
    // The engine is stopped so that it plays no further moves that could shift the 20 during the
    // delay.
    if (auto* engine = opponent && opponent->managers ? opponent->managers->GetComponent<IPlayerAutoController>() : nullptr) {
      engine->Stop();
    }
  });
  sequence.AppendInterval(kStuckDelay);
  sequence.AppendCallback([this, alive = Liveness()] {
    if (!platform::IsAlive(alive)) return;
    // The user's board is stuck: the round ends as a one-point loss.
    if (BoardV2::PlayerGameDataBoardV2* data = DataOf(BoardOf(localPlayer))) data->SetIsStuck(true);
  });
}

// The classic round is ended through its own button: the first step sets 20 to 19 and has the
// button enabled over the board's bus, and the second clicks it after the delay. The enabling has
// to come before the click.
void DebugShops::LoseNarrowlyOnClassicBoard() {
  platform::Sequence sequence = platform::CreateSequence();
  sequence.AppendCallback([this, alive = Liveness()] {
    if (!platform::IsAlive(alive)) return;
    SetClassicScore(otherRandomPlayer, kOpponentScore);
    SetClassicScore(localPlayer, kUserScore);
    if (localPlayer && localPlayer->gameData && localPlayer->gameData->board && localPlayer->gameData->board->myBus) {
      localPlayer->gameData->board->myBus->Publish(BoardChannel::EnableNewGameButton());
    }
  });
  sequence.AppendInterval(kStuckDelay);
  // Captures nothing and finds the button by name when it runs, so it needs no liveness check;
  // without the button the round goes on with the scores just set.
  sequence.AppendCallback([] {
    // The user gives the round up.
    platform::SceneObject* button = platform::Engine::Current().FindObject("NewGameButton");
    if (button == nullptr) return;
    platform::PointerEventData click;
    platform::ExecuteEvents::Execute<platform::IPointerClickHandler>(
        button, [&click](platform::IPointerClickHandler& handler) { handler.OnPointerClick(click); });
  });
}

}  // namespace Quenfold
