/*
 * Hides the message at start and waits on the global bus for a round to begin. AtStartGame then
 * joins the running board's own bus, where AutoWin shows the message after kShowDelay. The end of
 * the round hides it and drops the listeners of both buses, the StartGame one included.
 */
#include "board/aids/auto_win_message_board_v2.h"

#include "board/model/board_channel.h"
#include "board/model/solitaire_board_model.h"
#include "core/bus/event_bus.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween.h"
#include "round/game_channel.h"

namespace Quenfold::BoardV2 {

void AutoWinMessageBoardV2::Start() {
  QFBehaviour::Start();
  SetAutoWinMessage(false);
  AttachListeners();
}

void AutoWinMessageBoardV2::SetAutoWinMessage(bool show) {
  if (platform::SceneObject* message = autoWinMessage.Get()) message->SetActive(show);
}

void AutoWinMessageBoardV2::AttachListeners() {
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<GameChannel::StartGame>(this, [this](auto&) { AtStartGame(); });
  bus.AddListener<GameChannel::BeforeStopGame>(this, [this](auto&) { AtBeforeStopGame(); });
}

void AutoWinMessageBoardV2::AtStartGame() {
  myBoard = BoardV2::SolitaireBoardModel::RunningUserBoard();
  if (!myBoard || !myBoard->myBus) return;
  // Held weakly, so RemoveListeners can tell whether the bus still exists without going through
  // myBoard.
  boardBus_ = myBoard->myBus;
  myBoard->myBus->AddListener<BoardChannel::AutoWin>(this, [this](auto&) {
    platform::Sequence delay = platform::CreateSequence();
    delay.AppendInterval(kShowDelay);
    delay.AppendCallback([this] { SetAutoWinMessage(true); });
    // The target ties the sequence to this component; KillTarget in OnDestroy finds it by that.
    delay.SetTarget(this);
    delay.Play();
  });
}

void AutoWinMessageBoardV2::AtBeforeStopGame() {
  SetAutoWinMessage(false);
  RemoveListeners();
}

void AutoWinMessageBoardV2::RemoveListeners() {
  if (auto bus = boardBus_.lock()) bus->RemoveAllListeners(this);
  boardBus_.reset();
  EventBus::Instance().RemoveAllListeners(this);
}

void AutoWinMessageBoardV2::OnDestroy() {
  // The delayed show must not reach a destroyed component.
  platform::KillTarget(this);
  QFBehaviour::OnDestroy();
}

}  // namespace Quenfold::BoardV2
