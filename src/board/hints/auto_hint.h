#pragma once

#include <cstdint>

#include "board/base/solitaire_board_component.h"
#include "board/model/board_component_interfaces.h"
#include "platform/tween/tween.h"

namespace Quenfold::BoardV2::Hint {

class Hint;

// The idle hint: when the player makes no move for a while, the board shows a card move by
// itself, later any hint, then the current hint again at a fixed interval, until the next move.
class AutoHint : public SolitaireBoardComponent, public IMoveCallbackListener {
 public:
  static constexpr const char* kAvailableMovesKey = "auto_hint_available_moves_time";
  static constexpr const char* kNoMovesKey = "auto_hint_no_moves_time";
  static constexpr const char* kRepeatKey = "auto_hint_repeat_time";

  explicit AutoHint(SolitaireBoardModel* board);
  ~AutoHint() override;

  bool enabled() const { return enabled_; }

  void AttachListeners(MovePayload& payload) override;
  void CustomRelease() override;

  // Seconds; split-test values read when the component is made.
  std::int32_t availableCardMoveFirstTime = 6;
  std::int32_t noCardMoveFirstTime = 10;
  std::int32_t hintLoopTime = 10;

 protected:
  virtual void AddBoardBusListeners();
  virtual Hint* GetHint();
  virtual void RestartTimer();

  bool IsDragging() const;
  Hint* AvailableHint(bool magicOnly) const;
  void RewindTimers();
  void SecondCheck();
  void CancelHintAnimation();

  platform::Sequence initialTimer;
  platform::Sequence loopTimer;

 private:
  void BuildTimers();
  void FirstCheck();
  void RepeatCheck();
  void Show(Hint* hint);
  void Start();
  void Pause();
  void Stop();
  void AtValidMove(MovePayload& payload);
  void AtAnimationFinished(MovePayload& payload);

  bool enabled_ = false;
  bool released_ = false;
};

// The Orlun board's idle hint, which follows the player's automatic-hint setting: with it off
// the timers do not start and only magic hints come.
class AutoHintWithSettings : public AutoHint {
 public:
  explicit AutoHintWithSettings(SolitaireBoardModel* board);

 protected:
  Hint* GetHint() override;
  void RestartTimer() override;

 private:
  void AddSettingsListener();
};

}  // namespace Quenfold::BoardV2::Hint
