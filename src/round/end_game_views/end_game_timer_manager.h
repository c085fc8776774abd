#pragma once

#include <cstdint>
#include <memory>

#include "round/i_end_game_timer.h"
#include "platform/tween/tween.h"

namespace platform {
class Text;
}

namespace Quenfold {
class EndGameTimerQFModule;
class IEventBus;
}  // namespace Quenfold

namespace Quenfold::RAVazuruzud {

// The classic board's end-of-round countdown, a scene part that shows itself. The classic board
// view places it, gives it the round's end-of-round bus and calls StartTimer(false) when a player
// gets stuck (BoardChannel::StartEndGameTimer) and AddMinutesToCounter(minutes, true) for bought
// time (BoardChannel::StartNarrowLossTimer). It publishes Elapsed20SecondsTimer (when "end_game_soon"
// holds and the time is not bought) and ElapsedEndGameTimer on that bus, runs on real time, follows
// the round's pauses and ends at BeforeStopGame.
class EndGameTimerManager : public IEndGameTimer {
 public:
  static constexpr float kStartDelay = 0.5f;

  void StartTimer(bool isFromNarrowLoss) override;
  // Bought or added minutes join what is left, capped at the countdown's length.
  void AddMinutesToCounter(std::int32_t minutes, bool isFromNarrowLoss) override;
  // Zeroes, hides and ends the countdown, and stops listening.
  void FinishTimer();

  platform::Text* endGameTimerText = nullptr;
  platform::Text* timeUnitText = nullptr;
  bool sendEndGameFasterEvent = true;
  std::int32_t totalTime = 0;
  std::int32_t remainingSeconds = 0;
  platform::Sequence internalTween;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  const EndGameTimerQFModule& Module();
  void UpdateText();
  template <class Message>
  void PublishOnEndBus();

  EndGameTimerQFModule* endGameTimerQFModule = nullptr;
};

}  // namespace Quenfold::RAVazuruzud
