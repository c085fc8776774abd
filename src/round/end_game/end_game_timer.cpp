/*
 * Runs the countdown as one tween sequence over remainingSeconds and reports its milestones on the
 * board's bus. Start messages from that bus lead through AddSecondsToCounter to InitTimer, which
 * builds the sequence paused, and StartTimer, which plays it. Each tween step enters SetRemaining,
 * and Announce passes changed values to the registered handlers. Messages on the master bus pause,
 * resume or finish the same sequence.
 */
#include "round/end_game/end_game_timer.h"

#include <algorithm>
#include <string>

#include "board/model/board_channel.h"
#include "board/model/solitaire_board_model.h"
#include "core/bus/event_bus.h"
#include "core/util/logger.h"
#include "round/end_game/end_game_timer_qf_module.h"
#include "round/game_channel.h"
#include "round/iround_player.h"
#include "round/levels/module_settings.h"

namespace Quenfold {

EndGameTimer::EndGameTimer(BoardV2::SolitaireBoardModel* board) : SolitaireBoardComponent(board) {
  lastRemainingTime = -1;
  // The pointer may stay null; Duration and AtEndGameTimerStart then use the module's defaults.
  TryGetQFModule(endGameTimerQFModule);
  IEventBus& master = EventBus::Instance();
  master.AddListener<GameChannel::PauseGame>(this, [this](auto&) { AtPauseGame(); });
  master.AddListener<GameChannel::ResumeGame>(this, [this](auto&) { AtResumeGame(); });
  master.AddListener<GameChannel::BeforeStopGame>(this, [this](auto&) { FinishTimer(); });
  if (board && board->myBus) {
    board->myBus->AddListener<BoardChannel::StartEndGameTimer>(this, [this](BoardChannel::StartEndGameTimer& e) {
      // A start message without a player counts as not started by the user, so no first-phase
      // message follows.
      AtEndGameTimerStart(e.player && e.player->IsLocalPlayer());
    });
    board->myBus->AddListener<BoardChannel::StartNarrowLossTimer>(
        this, [this](BoardChannel::StartNarrowLossTimer& e) { AtNarrowLossTimerStart(e.minutes); });
  }
}

EndGameTimer::~EndGameTimer() {
  // Ended before anything is torn down, so that a view asking its watch already finds the timer
  // gone.
  alive_.End();
  internalTween.Kill();
}

void EndGameTimer::AddTimerUpdate(const void* owner, TimerUpdate handler) {
  timerUpdate.emplace_back(owner, std::move(handler));
}

// Drops every handler of this owner; AddTimerUpdate does not check for duplicates, so there may be
// several.
void EndGameTimer::RemoveTimerUpdate(const void* owner) {
  std::erase_if(timerUpdate, [owner](const auto& entry) { return entry.first == owner; });
}

std::int32_t EndGameTimer::Duration() const {
  const EndGameTimerQFModule& module = endGameTimerQFModule ? *endGameTimerQFModule : ModuleDefaults<EndGameTimerQFModule>();
  return module.Read().duration;
}

void EndGameTimer::AtEndGameTimerStart(bool startedByLocalPlayer) {
  const EndGameTimerQFModule& module = endGameTimerQFModule ? *endGameTimerQFModule : ModuleDefaults<EndGameTimerQFModule>();
  // The first phase is drawn once per start, so a random length can differ between countdowns.
  AddSecondsToCounter(module.Read().duration, module.DrawFirstPhase(), startedByLocalPlayer);
}

// Bought time has no first phase: 2 minutes give 120 seconds with firstPhase 0 and no
// Elapsed20SecondsTimer.
void EndGameTimer::AtNarrowLossTimerStart(std::int32_t minutes) { AddSecondsToCounter(minutes * 60, 0, false); }

void EndGameTimer::AddSecondsToCounter(std::int32_t seconds, std::int32_t firstPhase, bool sendFirstPhaseMessage) {
  InitTimer(seconds, firstPhase, sendFirstPhaseMessage);
  StartTimer();
}

void EndGameTimer::InitTimer(std::int32_t seconds, std::int32_t firstPhase, bool sendFirstPhaseMessage) {
  const std::int32_t total = std::min(seconds + totalTime + remainingSeconds, Duration());
  totalTime = total;
  remainingSeconds = total;
  // Matching lastRemainingTime to the total keeps the first tween step from announcing the same
  // number again.
  lastRemainingTime = total;
  Announce(total);

  internalTween.Kill();
  // Keeps both tween lengths at 0 or more. With a total of 180 and a first phase of 20, the value
  // goes from 180 to 160 in 20 s, then from 160 to 0 in 160 s, so one shown second lasts one real
  // second.
  firstPhase = std::clamp(firstPhase, 0, total);
  platform::Sequence sequence = platform::CreateSequence();
  sequence.Pause();
  sequence.SetUnscaled(true);
  sequence.AppendInterval(kStartDelay);
  auto get = [this] { return remainingSeconds; };
  auto set = [this](std::int32_t value) { SetRemaining(value); };
  sequence.Append(platform::To<std::int32_t>(get, set, total - firstPhase, static_cast<float>(firstPhase))
                      .SetEase(platform::Ease::Linear));
  if (sendFirstPhaseMessage) {
    sequence.AppendCallback([this] {
      if (!myBoard || !myBoard->myBus) return;
      BoardChannel::Elapsed20SecondsTimer elapsed;
      myBoard->myBus->Publish(elapsed);
    });
  }
  sequence.Append(platform::To<std::int32_t>(get, set, 0, static_cast<float>(total - firstPhase))
                      .SetEase(platform::Ease::Linear));
  sequence.AppendCallback([this] {
    if (!myBoard || !myBoard->myBus) return;
    BoardChannel::ElapsedEndGameTimer elapsed;
    myBoard->myBus->Publish(elapsed);
  });
  sequence.OnKill([] { Logger::Info(kKillLog); });
  internalTween = sequence;
}

void EndGameTimer::StartTimer() {
  Log("Starting timer ", totalTime);
  internalTween.Play();
}

void EndGameTimer::SetRemaining(std::int32_t seconds) {
  remainingSeconds = seconds;
  // The tween may set the same whole second many times; handlers hear it once.
  if (seconds != lastRemainingTime) {
    lastRemainingTime = seconds;
    Announce(seconds);
  }
}

void EndGameTimer::Announce(std::int32_t seconds) {
  // A handler may remove itself or another while the update goes round.
  if (inAnnounce_) {
    // Reached when a handler causes another update, for example by starting a countdown. The outer
    // loop is still walking announcing_, so refilling that list here would invalidate its
    // iterators.
    const auto handlers = timerUpdate;
    for (const auto& [owner, handler] : handlers) {
      if (handler) handler(seconds);
    }
    return;
  }
  announcing_.assign(timerUpdate.begin(), timerUpdate.end());
  inAnnounce_ = true;
  // Resets the state in a destructor so that a throwing handler cannot leave inAnnounce_ set.
  // Clearing the list also lets go of the copied handlers.
  struct Leave {
    EndGameTimer& timer;
    ~Leave() {
      timer.announcing_.clear();
      timer.inAnnounce_ = false;
    }
  } leave{*this};
  for (const auto& [owner, handler] : announcing_) {
    if (handler) handler(seconds);
  }
}

void EndGameTimer::AtPauseGame() {
  if (internalTween.IsActive() && internalTween.IsPlaying()) internalTween.Pause();
}

void EndGameTimer::AtResumeGame() {
  if (internalTween.IsActive() && !internalTween.IsPlaying()) internalTween.Play();
}

// Both counters go to 0 directly, without SetRemaining, so handlers get no update for it.
void EndGameTimer::FinishTimer() {
  totalTime = 0;
  remainingSeconds = 0;
  // Also when the closing paused it first: a paused countdown would go on at a later resume.
  if (internalTween.IsActive()) internalTween.Kill();
}

void EndGameTimer::CustomRelease() {
  alive_.End();
  internalTween.Kill();
  timerUpdate.clear();
  if (myBoard && myBoard->myBus) myBoard->myBus->RemoveAllListeners(static_cast<ListenerOwner*>(this));
  EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this));
}

}  // namespace Quenfold
