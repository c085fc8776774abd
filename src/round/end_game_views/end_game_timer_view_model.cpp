/*
 * Binds one view to one board at a time: the board's bus decides when the container appears, and
 * the board's EndGameTimer pushes the seconds that UpdateTimer writes. Init first runs
 * ReleaseObject, which undoes both subscriptions, so a view can be handed from board to board
 * without following two.
 */
#include "round/end_game_views/end_game_timer_view_model.h"

#include "board/model/board_channel.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "core/bus/event_bus.h"
#include "core/util/logger.h"
#include "platform/scene/scene_object.h"
#include "round/end_game/end_game_timer.h"
#include "round/end_game_views/end_game_timer_text.h"

namespace Quenfold {

void EndGameTimerViewModel::Init(BoardV2::SolitaireBoardModel* board) {
  ReleaseObject();
  myBoard = board;
  // Hidden before the checks below, so a view that gets no board or no timer starts hidden as
  // well.
  Show(false);
  if (board && board->myBus) {
    bus_ = board->myBus;
    board->myBus->AddListener<BoardChannel::StartEndGameTimer>(this, [this](auto&) { Show(true); });
    board->myBus->AddListener<BoardChannel::StartNarrowLossTimer>(this, [this](auto&) { Show(true); });
  }
  timer_ = board && board->managers ? board->managers->GetComponent<EndGameTimer>() : nullptr;
  if (timer_ == nullptr) {
    Logger::Error(kMissingTimerError);
    return;
  }
  // Taken together with the plain pointer: ReleaseObject asks it before touching the timer, which
  // may have been destroyed by then.
  timerAlive_ = timer_->Watch();
  timer_->AddTimerUpdate(this, [this](std::int32_t seconds) { UpdateTimer(seconds); });
}

void EndGameTimerViewModel::Show(bool shown) {
  if (timerContainer && timerContainer->ActiveSelf() != shown) timerContainer->SetActive(shown);
}

void EndGameTimerViewModel::UpdateTimer(std::int32_t remainingSeconds) {
  ShowEndGameTimer(remainingSeconds, endGameTimerText, endGameTimerUnitText, unitShown_);
}

void EndGameTimerViewModel::ReleaseObject() {
  if (std::shared_ptr<IEventBus> bus = bus_.lock()) bus->RemoveAllListeners(static_cast<ListenerOwner*>(this));
  bus_.reset();
  if (timer_ && platform::IsAlive(timerAlive_)) timer_->RemoveTimerUpdate(this);
  timer_ = nullptr;
  timerAlive_.reset();
  // A pooled view may be handed a unit text bound elsewhere in between.
  unitShown_ = {};
}

void EndGameTimerViewModel::OnDestroy() {
  ReleaseObject();
  SolitaireBoardGOComponent::OnDestroy();
}

}  // namespace Quenfold
