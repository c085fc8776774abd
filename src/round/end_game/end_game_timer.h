#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "board/base/solitaire_board_component.h"
#include "platform/base/liveness.h"
#include "platform/tween/tween.h"

namespace Quenfold {

class EndGameTimerQFModule;
struct BoardChannel;

// The end-of-round countdown of a head-to-head round, on the user's board: started when a board
// gets stuck, it shows the full time at once, waits half a second, runs a short first phase (whose
// end BoardChannel::Elapsed20SecondsTimer announces when the user's own board started it) and then
// down to 0 (BoardChannel::ElapsedEndGameTimer), both on the board's bus. Time bought in the
// narrow-loss shop restarts it with the added time, capped at the module's duration. It runs on
// real time and follows the round's pauses.
class EndGameTimer : public BoardV2::SolitaireBoardComponent {
 public:
  static constexpr float kStartDelay = 0.5f;
  static constexpr const char* kKillLog = "Killing end game timer!";
  using TimerUpdate = std::function<void(std::int32_t remainingSeconds)>;

  explicit EndGameTimer(BoardV2::SolitaireBoardModel* board);
  ~EndGameTimer() override;

  // Raised with the shown whole seconds whenever they change; handlers may come and go any time.
  void AddTimerUpdate(const void* owner, TimerUpdate handler);
  void RemoveTimerUpdate(const void* owner);
  // Expires when the timer is released: views kept apart from the board ask it before they call.
  platform::LivenessWatch Watch() const { return alive_.Watch(); }

  void AtPauseGame();
  void AtResumeGame();
  // Zeroes the countdown and kills it: the round is closing.
  void FinishTimer();
  void CustomRelease() override;

  std::int32_t totalTime = 0;
  std::int32_t remainingSeconds = 0;
  std::int32_t lastRemainingTime = -1;
  platform::Sequence internalTween;

 private:
  void AtEndGameTimerStart(bool startedByLocalPlayer);
  void AtNarrowLossTimerStart(std::int32_t minutes);
  // The added seconds join what is left of an earlier countdown.
  void AddSecondsToCounter(std::int32_t seconds, std::int32_t firstPhase, bool sendFirstPhaseMessage);
  void InitTimer(std::int32_t seconds, std::int32_t firstPhase, bool sendFirstPhaseMessage);
  void StartTimer();
  void SetRemaining(std::int32_t seconds);
  void Announce(std::int32_t seconds);
  std::int32_t Duration() const;

  EndGameTimerQFModule* endGameTimerQFModule = nullptr;
  std::vector<std::pair<const void*, TimerUpdate>> timerUpdate;
  // The handlers an update goes round, reused each second; a nested update copies its own.
  std::vector<std::pair<const void*, TimerUpdate>> announcing_;
  bool inAnnounce_ = false;
  platform::Liveness alive_;
};

}  // namespace Quenfold
