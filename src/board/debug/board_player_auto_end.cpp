/*
 * Plays rounds by itself: the start of a round fetches its board and button, then a repeated step
 * grants and spends magic until none can be used. One flag follows the round, the other remembers
 * whether playing is wanted.
 */
#include "board/debug/board_player_auto_end.h"

#include "board/aids/magic_button_with_quantity_and_events_board_v2.h"
#include "board/model/solitaire_board_model.h"
#include "core/bus/event_bus.h"
#include "platform/system/application.h"
#include "round/game_channel.h"

namespace Quenfold {
void BoardPlayer_AutoEnd::Start() {
  if (!platform::Application::IsDebugBuild()) return;
  QFBehaviour::Start();
  eventBus->AddListener<GameChannel::StartGame>(this, [this](auto&) { AtStartGame(); });
  eventBus->AddListener<GameChannel::BeforeStopGame>(this, [this](auto&) { AtBeforeStopGame(); });
  // The game screen's debug commands start and stop it; they find it in the scene.
}

void BoardPlayer_AutoEnd::AtStartGame() {
  gameRunning = true;
  boardModel = BoardV2::SolitaireBoardModel::RunningUserBoard();
  magicButton = BoardV2::MagicButtonWithQuantityAndEventsBoardV2::FindInScene();
  if (playerRunning) Play();
}

void BoardPlayer_AutoEnd::Play() {
  if (!gameRunning) return;
  playerRunning = true;
  Repeat([this] { PlayerRunner(); });
}

void BoardPlayer_AutoEnd::PlayerRunner() {
  if (!CanUseMagic()) {
    // Ends only this round's repeating; playerRunning stays set, so AtStartGame resumes play in
    // the next one.
    StopRepeating();
    return;
  }
  AddOneMagic();
  UseOneMagic();
}

void BoardPlayer_AutoEnd::Stop() {
  playerRunning = false;
  StopRepeating();
}

void BoardPlayer_AutoEnd::AtBeforeStopGame() {
  // Cleared so that Play does nothing between rounds.
  gameRunning = false;
  StopRepeating();
}

}  // namespace Quenfold
