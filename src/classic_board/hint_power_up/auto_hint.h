#pragma once

#include <cstdint>
#include <memory>

#include "classic_board/i_hint_power_up.h"
#include "core/base/qf_behaviour.h"

namespace Quenfold {

namespace HintPowerUp {
class Hint;
}

// Shows a hint on its own when the user has been idle on the classic board: after a few seconds
// without progress the next proposal is sent to the hint animator, then again at a longer interval
// while the player stays idle. Progress, undo, hint, magic, a drag or a closed shop restarts it.
class AutoHint : public QFBehaviour, public IAutoHint {
 public:
  static constexpr const char* kAvailableMovesKey = "auto_hint_available_moves_time";
  static constexpr const char* kNoMovesKey = "auto_hint_no_moves_time";
  static constexpr const char* kRepeatKey = "auto_hint_repeat_time";

  ~AutoHint() override;

  void SetBoardViewModel(SolitaireBoardKlondikeVM* viewModel) override;
  void RequestValuesForSplitTests();
  void StartCountingTime(bool shouldStart);
  std::int32_t GetSecondsPassed() const { return timePassed; }
  virtual void ManageTimePassed();
  std::unique_ptr<HintPowerUp::Hint> GetNextAvailableMoves() const;
  void SendEventToAnimateHint(HintPowerUp::Hint& nextHint);
  void RemoveListeners();

  SolitaireBoardKlondikeVM* boardViewModel = nullptr;
  std::shared_ptr<IEventBus> solitaireBoardBus;
  std::int32_t timePassed = 0;
  std::int64_t timeWhenStarted = 0;
  bool afterFirstTime = false;
  std::int32_t availableMovesFirstTime = 6;
  std::int32_t availableMovesSecondTime = 10;
  std::int32_t noMovesFirstTime = 10;
  std::int32_t noMovesSecondTime = 10;
  bool gameRunning = false;
  bool isEnabled = false;
  bool boardListenersActive = true;

 protected:
  virtual void AddListeners();
  virtual void AtStartGame();
  void OnDestroy() override;
  // Steps 1 to 3 of a tick: the seconds counted and the proposal; none when it is not yet time.
  std::unique_ptr<HintPowerUp::Hint> TickProposal();
  void ShowWhenDue(HintPowerUp::Hint& hint, std::int32_t first, std::int32_t repeat);

 private:
  void StopCounting();
  void AtStop();
  std::shared_ptr<IEventBus> endGameBus_;
};

// Obeys the player's automatic-hint setting: with it off only magic proposals are shown.
class AutoHintWithSettings : public AutoHint {
 public:
  void SetBoardViewModel(SolitaireBoardKlondikeVM* viewModel) override;
  void ManageTimePassed() override;
  void SetAutoHintOption(bool value) { autoHintEnabled = value; }

  bool autoHintEnabled = true;

 protected:
  void AddListeners() override;
  void AtStartGame() override;
};

}  // namespace Quenfold
