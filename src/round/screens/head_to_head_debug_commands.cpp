/*
 * Publishes debug commands for the opponents' boards and the user's automatic player while a
 * head-to-head screen is up. AddTo attaches the components, Start registers one function per
 * command, and the opponent commands reach their targets through two helper templates that walk
 * the running game's boards. The game is looked up again on each call, so no board pointer is kept
 * between commands.
 */
#include "round/screens/head_to_head_debug_commands.h"

#include "board/aids/auto_win_board_v2.h"
#include "board/debug/board_player_auto_end.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "core/util/logger.h"
#include "platform/base/liveness.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "round/game/game_sdr1_board_v2.h"
#include "round/opponents/base_hint_strategy.h"
#include "round/opponents/player_auto_controller_board_v2.h"

namespace Quenfold {
namespace {

template <class Action>
void ForEachOpponentBoard(Action action) {
  // The cast also gives null when no game is registered, so that case and a round of another kind
  // both end here.
  auto* game = dynamic_cast<GameSDR1BoardV2*>(GameKlondikeBase::Instance());
  if (!game) return;
  for (BoardV2::SolitaireBoardModel* board : game->GetAllBoardModels()) {
    if (board && !board->isLocalUser() && board->managers) action(*board);
  }
}

template <class Action>
void ForEachOpponentEngine(Action action) {
  ForEachOpponentBoard([&](BoardV2::SolitaireBoardModel& board) {
    if (auto* engine = board.managers->GetComponent<PlayerAutoControllerBoardV2>()) action(*engine);
  });
}

}  // namespace

void HeadToHeadDebugCommands::AddTo(platform::SceneObject* screen) {
#if QF_DEVELOPMENT_BUILD
  screen->AddComponent<HeadToHeadDebugCommands>();
  // The user's board's automatic player, which "Game/AutoPlay/ON" and "Game/AutoPlay/OFF" drive.
  screen->AddComponent<BoardPlayer_AutoEnd>();
#else
  (void)screen;
#endif
}

void HeadToHeadDebugCommands::StopOpponents() {
  ForEachOpponentEngine([](PlayerAutoControllerBoardV2& engine) { engine.Stop(); });
}

void HeadToHeadDebugCommands::OpponentsSendAllCards() {
  StopOpponents();
  // All in one go: card by card, a countdown started by the stopped engine would end the round
  // on the first card that puts the user behind, before the last one is home.
  ForEachOpponentBoard([](BoardV2::SolitaireBoardModel& board) {
    // The call in the condition does the work. With ten cards that can go home, ten calls succeed
    // and the eleventh returns false and ends the loop; the count is tested first, so a 105th call
    // is never made.
    for (int moves = 0; moves < kMaxFillMoves && BoardV2::AutoWinBoardV2::MoveNextCardHome(board); ++moves) {
    }
  });
}

void HeadToHeadDebugCommands::SetMagicChanceOverride(bool always) {
  if (dynamic_cast<GameSDR1BoardV2*>(GameKlondikeBase::Instance())) {
    PlayerAutoControllerBoardV2::testOverrideChangeRandomUseMagic = always;
  } else {
    BaseHintStrategy::testOverrideChangeRandomUseMagic = always;
  }
  Logger::Info(always ? "Force AI to ignore chance - use magic when conditions are met."
                      : "AI use magic when conditions are met.");
}

void HeadToHeadDebugCommands::Start() {
  QFBehaviour::Start();
  if (!platform::Application::IsDebugBuild()) return;
  // OpponentsSendAllCards is static and could run without this component; the liveness check makes
  // the command do nothing once the component is gone.
  eventBus->Publish(DebugChannel::AddDebugFunction(kOpponentWinsCommand, [alive = Liveness()] {
    if (platform::IsAlive(alive)) OpponentsSendAllCards();
  }));
  // These two commands touch no member of this component, so they carry no liveness check.
  eventBus->Publish(DebugChannel::AddDebugFunction(kMagicAlwaysCommand, [] { SetMagicChanceOverride(true); }));
  eventBus->Publish(DebugChannel::AddDebugFunction(kMagicNormalCommand, [] { SetMagicChanceOverride(false); }));
  // The raw self pointer is used only after the liveness check. The player is looked up when the
  // command runs, so AddTo may add the two components in either order.
  eventBus->Publish(DebugChannel::AddDebugFunction(BoardPlayer_AutoEnd::kCommandOn, [alive = Liveness(), self = this] {
    if (!platform::IsAlive(alive)) return;
    if (auto* player = self->GetSceneObject()->GetComponent<BoardPlayer_AutoEnd>()) player->Play();
  }));
  eventBus->Publish(DebugChannel::AddDebugFunction(BoardPlayer_AutoEnd::kCommandOff, [alive = Liveness(), self = this] {
    if (!platform::IsAlive(alive)) return;
    if (auto* player = self->GetSceneObject()->GetComponent<BoardPlayer_AutoEnd>()) player->Stop();
  }));
}

}  // namespace Quenfold
