/*
 * Turns a finish report from the board's bus into a closing that plays out on the master bus.
 * OnUserFinishedGame passes the report to AtFinishedGame, which has to be overridden, and
 * GameFinished takes the result from there. Tween sequences then carry that result to the two
 * publishing steps. finished_ is the gate shared by both entry points, and StopGame or
 * TheGameHasFinished from any source ends the master-bus subscriptions.
 */
#include "round/end_game/end_game_manager_board_v2.h"

#include <utility>

#include "board/model/solitaire_board_model.h"
#include "board_view/animations/board_running_animations.h"
#include "board_view/views/board_animator_without_animations.h"
#include "core/bus/event_bus.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "round/game_channel.h"
#include "round/iend_game_result.h"

namespace Quenfold::BoardV2 {

EndGameManagerBoardV2::EndGameManagerBoardV2(BoardV2::SolitaireBoardModel* board) : SolitaireBoardComponent(board) {
  EndGameManagerBoardV2::AttachListeners();
}

EndGameManagerBoardV2::~EndGameManagerBoardV2() {
  for (platform::Sequence& sequence : sequences_) sequence.Kill();
}

void EndGameManagerBoardV2::AttachListeners() {
  if (myBoard && myBoard->myBus) {
    myBoard->myBus->AddListener<BoardChannel::UserFinishedGame>(
        this, [this](BoardChannel::UserFinishedGame& e) { OnUserFinishedGame(e); });
  }
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<GameChannel::NewGameSinglePlayerPressed>(
      this, [this](GameChannel::NewGameSinglePlayerPressed&) { AtNewGameSinglePlayerPressed(); });
  bus.AddListener<GameChannel::StopGame>(this, [this](GameChannel::StopGame&) { Detach(); });
  bus.AddListener<GameChannel::TheGameHasFinished>(this, [this](GameChannel::TheGameHasFinished&) { Detach(); });
}

// Clears the master bus only; the subscription on the board's bus stays.
void EndGameManagerBoardV2::Detach() { EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this)); }

void EndGameManagerBoardV2::CustomRelease() { Detach(); }

// finished_ is tested here so that no second result gets built, and again in GameFinished because
// that can be called directly.
void EndGameManagerBoardV2::OnUserFinishedGame(BoardChannel::UserFinishedGame& e) {
  if (finished_) {
    Logger::Warn("EndGameManagerBoardV2: the round is closing already; a further finish is ignored");
    return;
  }
  AtFinishedGame(e);
}

void EndGameManagerBoardV2::AtFinishedGame(BoardChannel::UserFinishedGame&) { throw NotImplementedException(); }

// Goes through the board's bus instead of calling AtFinishedGame, so the request meets the same
// finished_ test as a real finish and other listeners of that bus hear it too.
void EndGameManagerBoardV2::AtNewGameSinglePlayerPressed() {
  if (!myBoard || !myBoard->myBus) return;
  BoardChannel::UserFinishedGame finished(myBoard->player, false, true);
  myBoard->myBus->Publish(finished);
}

float EndGameManagerBoardV2::RunningAnimationsTimeLeft() const {
  BoardV2::Animations::BoardAnimatorWithoutAnimations* animator = BoardV2::Animations::BoardAnimatorWithoutAnimations::Of(myBoard);
  if (!animator || !animator->runningAnimations || !myBoard->managers) return 0.0f;
  return animator->runningAnimations->GetMaxAnimationsDuration();
}

void EndGameManagerBoardV2::GameFinished(std::shared_ptr<IEndGameResult> result) {
  if (finished_) {
    Logger::Warn("EndGameManagerBoardV2: the round is closing already; a further finish is ignored");
    return;
  }
  finished_ = true;
  if (result && result->IsAnyWin()) {
    platform::Sequence wait = platform::CreateSequence();
    wait.AppendInterval(kWinDelay);
    // The animations are measured when the win delay ends, not when it starts. With 0.4 s left at
    // that point, BeforeStopGame goes out 1.4 s after the finish and StopGame at 2.9 s.
    wait.AppendCallback([this, result] { DoEndGameSequence(result, RunningAnimationsTimeLeft()); });
    Keep(wait);
  } else {
    // A null result also lands here and closes like a round that was not won.
    DoEndGameSequence(std::move(result), 0.0f);
  }
}

void EndGameManagerBoardV2::DoEndGameSequence(std::shared_ptr<IEndGameResult> result, float delay) {
  platform::Sequence sequence = platform::CreateSequence();
  sequence.AppendInterval(delay);
  // Each callback holds its own share of the result, so it lives until TheGameHasFinished has been
  // published.
  sequence.AppendCallback([result] { PublishBeforeStop(result); });
  sequence.AppendInterval(kStopDelay);
  sequence.AppendCallback([result] { PublishStop(result); });
  Keep(sequence);
}

void EndGameManagerBoardV2::PublishBeforeStop(const std::shared_ptr<IEndGameResult>& result) {
  EventBus::Instance().Publish(GameChannel::BeforeStopGame(result));
}

void EndGameManagerBoardV2::PublishStop(const std::shared_ptr<IEndGameResult>& result) {
  IEventBus& bus = EventBus::Instance();
  bus.Publish(GameChannel::StopGame());
  bus.Publish(GameChannel::TheGameHasFinished(result));
}

void EndGameManagerBoardV2::Keep(platform::Sequence sequence) {
  // Finished sequences are dropped as new ones come; a handle of a dead tween does nothing.
  std::erase_if(sequences_, [](const platform::Sequence& s) { return !s.IsActive(); });
  sequences_.push_back(sequence);
  sequence.Play();
}

}  // namespace Quenfold::BoardV2
