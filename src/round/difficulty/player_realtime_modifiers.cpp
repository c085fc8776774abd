/*
 * Adjusts AI levels in answer to events on the global bus. When a board is ready, an opponent
 * takes over the user's level, while the user in a tournament gets a temporary modifier for the
 * round number. The finish, magic spent in a round and a restored multiplier then change the
 * user's real level through PlayerAILevelHelper. BoardV2 and the classic board announce readiness
 * with separate events, so a change to one handler usually has to be made in the other.
 */
#include "round/difficulty/player_realtime_modifiers.h"

#include "account/user_manager.h"
#include "board/model/board_v2_channel.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "classic_board/solitaire_board_model.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/logger.h"
#include "economy/currencies_channel.h"
#include "round/game_channel.h"
#include "round/iend_game_result.h"
#include "round/players/player.h"
#include "round/players/player_ai_level_helper.h"
#include "round/players/player_game_data_board_v2.h"
#include "round/solitaire_channel.h"
#include "tournaments/base_tournament_manager.h"
#include "tournaments/itournament.h"
#include "tournaments/opponents/auto_opponent_qf_module.h"
#include "tournaments/tournament_channel.h"

namespace Quenfold {

namespace {
constexpr const char* kTag = "PRM";

// The AI opponents' module makes this model at start-up under its name.
const bool playerRealtimeModifiersRegistered = [] {
  AutoOpponentQFModule::RegisterRealtimeModifiers(PlayerRealtimeModifiers::kTypeName, [] {
    // The pointer is released and wrapped again as the base type, which passes ownership to the
    // caller.
    return std::unique_ptr<QFModel>(PlayerRealtimeModifiersBase::Create<PlayerRealtimeModifiers>().release());
  });
  return true;
}();
}  // namespace

// The tournament manager comes with an event rather than from a call, so it may still be null when
// a round runs; TournamentRound covers that.
PlayerRealtimeModifiersBase::PlayerRealtimeModifiersBase() {
  EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<BaseTournamentManager>& e) { tournamentManager = e.Instance(); });
}

PlayerRealtimeModifiersBase::~PlayerRealtimeModifiersBase() = default;

void PlayerRealtimeModifiersBase::AddListeners() {
  EventBus::Instance().AddListener<GameChannel::StartGame>(this, [this](GameChannel::StartGame& e) {
    currentGamePlayers = AsPlayers(e.players);
    // Cleared first, so a round without a local player leaves null instead of the previous round's
    // player.
    localPlayer = nullptr;
    for (Player* player : currentGamePlayers) {
      if (player && player->isLocalPlayer) {
        localPlayer = player;
        break;
      }
    }
  });
}

// Returns false and leaves round untouched when there is no manager or no tournament, so callers
// have to test the result before using the number.
bool PlayerRealtimeModifiersBase::TournamentRound(int& round) const {
  if (!tournamentManager || !tournamentManager->tournamentModel) return false;
  round = tournamentManager->tournamentModel->GetRoundNumber();
  return true;
}

// Looks the manager up again while it is still null, since it may not have existed yet when the
// listeners were added.
Player* PlayerRealtimeModifiers::UserPlayer() {
  if (!userManager && UserManager::HasInstance()) userManager = &UserManager::Instance();
  return userManager ? UserPlayerOf(*userManager) : nullptr;
}

void PlayerRealtimeModifiers::AddListeners() {
  // The base's StartGame listener sets localPlayer, which the finish and magic handlers below rely
  // on.
  PlayerRealtimeModifiersBase::AddListeners();
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<GameChannel::TheGameHasFinished>(this, [this](auto& e) { AtGameFinished(e.gameResult); });
  bus.AddListener<BoardV2Channel::BoardReadyAfterInitPlayer>(this, [this](BoardV2Channel::BoardReadyAfterInitPlayer& e) {
    Player* player = e.boardModel ? AsPlayer(e.boardModel->player) : nullptr;
    if (!player) return;
    if (!player->isLocalPlayer) {
      // The opponent is matched to the user each time its board is ready; with no user player it
      // keeps the level it has.
      if (Player* user = UserPlayer()) player->SetLevel(user->GetLevel(false), false);
      return;
    }
    int round = 0;
    if (!TournamentRound(round) || !e.boardModel->managers) return;
    // For BoardV2 the modifier goes to the data component on the board's managers, not to the
    // player's gameData as on the classic board.
    if (auto* data = e.boardModel->managers->GetComponent<BoardV2::PlayerGameDataBoardV2>()) {
      data->SetLevelTemporaryModifier(PlayerAILevelHelper::GetModifierForRound(round));
    }
  });
  bus.AddListener<SolitaireChannel::BoardReadyAfterInitPlayer>(this, [this](SolitaireChannel::BoardReadyAfterInitPlayer& e) {
    Player* player = e.board ? e.board->player : nullptr;
    if (!player) return;
    if (!player->isLocalPlayer) {
      // The classic board reads the level with true where BoardV2 passes false, so the two
      // handlers can't simply be merged.
      if (Player* user = UserPlayer()) player->SetLevel(user->GetLevel(true), false);
      return;
    }
    int round = 0;
    if (TournamentRound(round) && player->gameData) {
      player->gameData->SetLevelTemporaryModifier(PlayerAILevelHelper::GetModifierForRound(round));
    }
  });
  if (UserManager::HasInstance()) userManager = &UserManager::Instance();
  bus.AddListener<CurrenciesChannel::CurrencyQuantityHasBeenUpdated<Currency::Magic>>(this, [this](auto& e) {
    // Only magic spent in the round counts: a gain, a change from another source or a moment
    // without a local player leaves the level alone.
    if (e.GetDifference() < 0 && e.source == CurrencyUpdateSource::InGame && localPlayer) {
      PlayerAILevelHelper::UpdatePlayerRealLevelAtUseMagic(*localPlayer);
    }
  });
  bus.AddListener<TournamentChannel::TournamentMultiplierRestored>(this, [this](auto&) {
    // The multiplier can be restored before any round has set localPlayer, so the account's player
    // stands in and stays until the next StartGame.
    if (!localPlayer) localPlayer = UserPlayer();
    if (localPlayer) PlayerAILevelHelper::UpdatePlayerRealLevelAtRestoreMultiplier(*localPlayer);
  });
}

void PlayerRealtimeModifiers::AtGameFinished(const std::shared_ptr<IEndGameResult>& result) {
  if (!localPlayer) {
    Log(kTag, "no localPlayer");
    return;
  }
  // A finish always carries its result; without one there is nothing to judge.
  if (!result) return;
  // Whatever IsAnyWin doesn't count as a win is judged as a loss, and only Lost4K takes a step of
  // its own.
  if (!result->IsAnyWin()) {
    if (localPlayer->gameData) localPlayer->gameData->SetLevelTemporaryModifier(0);
    Log(kTag, "Lowering AI level for player");
    if (result->GetResult() == ResultType::Lost4K) {
      PlayerAILevelHelper::UpdatePlayerRealLevelAtLose4K(*localPlayer);
    } else {
      PlayerAILevelHelper::UpdatePlayerRealLevelAtLose(*localPlayer);
    }
    return;
  }
  int round = 0;
  // A loss resets the modifier in any round, a win only in round 3: after a win in round 2 it
  // stays as it was, after one in round 3 it is 0. Outside a tournament a win doesn't touch it.
  if (TournamentRound(round) && round == 3 && localPlayer->gameData) localPlayer->gameData->SetLevelTemporaryModifier(0);
  Log(kTag, "Increasing AI level for player");
  if (result->GetResult() == ResultType::Won4K) {
    PlayerAILevelHelper::UpdatePlayerRealLevelAtWon4K(*localPlayer);
  } else {
    PlayerAILevelHelper::UpdatePlayerRealLevelAtWon(*localPlayer);
  }
}

}  // namespace Quenfold
