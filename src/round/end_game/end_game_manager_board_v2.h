#pragma once

#include <memory>
#include <vector>

#include "board/base/solitaire_board_component.h"
#include "board/model/board_channel.h"
#include "platform/tween/tween.h"

namespace Quenfold {

class IEndGameResult;
struct GameChannel;

namespace BoardV2 {

// Closes a single-board round on the live board: when the board reports the user's round over, it
// builds the result and publishes BeforeStopGame, then StopGame and TheGameHasFinished, on the master
// bus with the fixed waits between them. A new-deal request becomes a finished round too.
//
// A round closes once: the first finish starts the closing sequence, later reports (a second finish,
// a new-deal request inside the win delay) are logged and ignored. A subclass builds the result.
class EndGameManagerBoardV2 : public BoardV2::SolitaireBoardComponent {
 public:
  static constexpr float kWinDelay = 1.0f;
  static constexpr float kStopDelay = 1.5f;

  explicit EndGameManagerBoardV2(BoardV2::SolitaireBoardModel* board);
  // Stops the closing sequences still running: they point at this manager.
  ~EndGameManagerBoardV2() override;

  void CustomRelease() override;

  // Subscribes the handlers; the constructor runs this class's version.
  virtual void AttachListeners();
  // Builds the result of a finished board; this class cannot and raises "not implemented".
  virtual void AtFinishedGame(BoardChannel::UserFinishedGame& e);
  virtual void DoEndGameSequence(std::shared_ptr<IEndGameResult> result, float delay);

  // The longest time an animation still registered on the board's animator needs; 0 without one.
  virtual float RunningAnimationsTimeLeft() const;

  // A won round waits 1 s and then for the animations still running; any other closes at once.
  void GameFinished(std::shared_ptr<IEndGameResult> result);

  bool Finished() const { return finished_; }
  // Another closing took the round over (a debug end): a later finish closes nothing.
  void MarkFinished() { finished_ = true; }

 protected:
  void Detach();
  // BeforeStopGame with the result.
  static void PublishBeforeStop(const std::shared_ptr<IEndGameResult>& result);
  // StopGame, then TheGameHasFinished with the result, in one step.
  static void PublishStop(const std::shared_ptr<IEndGameResult>& result);
  // Plays the sequence and keeps it until this manager goes.
  void Keep(platform::Sequence sequence);

 private:
  void OnUserFinishedGame(BoardChannel::UserFinishedGame& e);
  void AtNewGameSinglePlayerPressed();

  bool finished_ = false;
  std::vector<platform::Sequence> sequences_;
};

}  // namespace BoardV2

}  // namespace Quenfold
