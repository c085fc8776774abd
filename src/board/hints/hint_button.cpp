/*
 * Turns a button press into a hint on the board, and reports the end of the magic animation on the
 * board's bus. A click goes through a throttle to ClickAction, which takes a hint from the
 * strategy and hands it to the board.
 */
#include "board/hints/hint_button.h"

#include "board/hints/hint.h"
#include "board/hints/hint_manager.h"
#include "board/hints/hint_strategy.h"
#include "board/model/board_channel.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "core/bus/event_bus.h"
#include "core/time/throttle_callback.h"
#include "round/game_channel.h"

namespace Quenfold::BoardV2::Hint {

HintButton::HintButton() = default;
// Defined here because the header only declares ThrottleCallback, and unique_ptr needs the full
// type to delete it.
HintButton::~HintButton() = default;

void HintButton::Init(SolitaireBoardModel* board) {
  myBoard = board;
  buttonClickAction = std::make_unique<ThrottleCallback>([this] { ClickAction(); }, "HintButton");
  // Copied once; a change to the field after Init does not reach the throttle.
  buttonClickAction->throttleTime = throttleTime;
}

void HintButton::OnClick() {
  if (buttonClickAction) buttonClickAction->Trigger();
}

void HintButton::ClickAction() {
  if (!myBoard || !myBoard->managers) return;
  HintManager* manager = myBoard->managers->GetComponent<HintManager>();
  if (!manager || !manager->strategy) return;
  Hint* hint = manager->strategy->GetAvailableHint();
  if (!hint) return;
  if (!myBoard->ProcessMovePayload(*hint)) {
    hint->ReleaseNow();  // paused: not shown, not passed on
    return;
  }
  // Published only for a hint the board took.
  if (myBoard->myBus) myBoard->myBus->Publish(BoardChannel::HintActionEventValid());
}

}  // namespace Quenfold::BoardV2::Hint

namespace Quenfold {

void HintMagicOrlun::Start() {
  QFBehaviour::Start();
  EventBus::Instance().AddListener<GameChannel::StartGame>(
      this, [this](GameChannel::StartGame& e) { solitaireBoardBus = e.boardBus; });
}

void HintMagicOrlun::TriggerFinishAnimationEvent() {
  // The bus is held weakly and set at StartGame; before that, or once the bus is gone, nothing is
  // published.
  if (auto bus = solitaireBoardBus.lock()) {
    bus->Publish(BoardChannel::HintAnimationFinish(HintPowerUp::HintType::Magic, GetSceneObject()));
  }
}

}  // namespace Quenfold
