#pragma once

#include <vector>

#include "board/base/solitaire_board_component.h"
#include "board/model/board_channel.h"
#include "board/model/board_component_interfaces.h"
#include "platform/frame/routine.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/tween/tween.h"
#include "round/game_channel.h"

namespace Quenfold {

class AutoWinButtonQFModule;

namespace BoardV2 {

// Finishes a round by itself once no face-down card is left in the tableau: locks the player's
// card input, announces BoardChannel::AutoWin and plays the remaining cards out one move at a
// time with short pauses. The round ends when the last card reaches its foundation.
class AutoWinBoardV2 : public BoardV2::SolitaireBoardComponent, public BoardV2::IMoveCallbackListener {
 public:
  explicit AutoWinBoardV2(BoardV2::SolitaireBoardModel* board);
  ~AutoWinBoardV2() override;

  void AttachListeners(BoardV2::MovePayload& payload) override;
  void CustomRelease() override;

  bool IsEnabled() const;
  bool HasAutoWinToggleSetting() const;
  bool AutoWinSettingEnabled() const;
  bool isRunning() const { return isRunning_; }

  void StartAutoWin();
  void StopAutoWin();
  void PauseAutoWin();
  void ResumeAutoWin();
  // Debug builds only: fills the foundations card by card.
  void FillFoundations();
  // One card of `board` onto its foundation as an auto-end move; false when none is left or
  // the move was refused. Also fills a board that has no auto-win of its own (the opponent's).
  static bool MoveNextCardHome(BoardV2::SolitaireBoardModel& board);

  float pauseDelay = 0.5f;
  float startDelay = 1.2f;
  float cardTapDelay = 0.2f;
  float deckDrawDelay = 0.4f;
  float deckResetDelay = 1.0f;
  // Steps in a row that may leave the board unchanged before auto-win gives up.
  static constexpr int kIdleStepsAllowed = 2;

 private:
  void AttachEventsListeners();
  void AtStartGame(GameChannel::StartGame& e);
  void AtPauseGame();
  void AtResumeGame();
  void AtBeforeStopGame();
  void AtCheckFaceDownCards(BoardChannel::CheckFaceDownCards& e);
  void AtPlayerSentAllCards();
  void AtProcessingFinished(BoardV2::MovePayload& payload);
  // Starts auto-win when the tableau holds no face-down card, as a processed move would.
  void StartIfNoFaceDownCards();
  // Every playing card is on the foundations.
  bool AllCardsHome() const;
  // Each pile's card count and face-up count, into `shape`: what a step that changed the board
  // changed.
  void BoardShape(std::vector<int>& shape) const;

  platform::Routine DoAutoEnd();
  bool DoTableuMove();
  bool DoDeckDiscardMove();
  bool DoDeckDrawMove();
  bool DoDeckDrawResetMove();
  bool DoFillFoundationMove();

  bool isRunning_ = false;
  AutoWinButtonQFModule* module = nullptr;
  bool isGameStarted = false;
  bool isPaused = false;
  bool isGamePaused = false;
  bool hasFaceDownCards = true;
  float lastAnimationDelay = 0.0f;
  int gamePauseCount = 0;
  bool fillFoundationsRunning = false;
  // Every card is on the foundations; auto-win stays stopped.
  bool allCardsSent = false;

  platform::Handle<platform::Component> routineHost_;
  platform::RoutineId routineId_ = 0;
  platform::Sequence fillSequence_;
};

}  // namespace BoardV2

}  // namespace Quenfold
