/*
 * Counts remainingSeconds down with one tween sequence: a short wait, a first phase that ends in
 * the optional early message, and a second phase that ends in the expiry message. StartTimer
 * builds that sequence anew each time, and AddMinutesToCounter sets the totals before going
 * through it. The tweens write remainingSeconds, the text shows it, and for a countdown that is
 * not bought a zero there tells StartTimer to begin at full length. FinishTimer also drops the bus
 * listeners, so pause and resume no longer reach the timer after it.
 */
#include "round/end_game_views/end_game_timer_manager.h"

#include <algorithm>
#include <exception>

#include "board/model/board_channel.h"
#include "core/bus/event_bus.h"
#include "core/util/logger.h"
#include "platform/scene/scene_object.h"
#include "round/end_game/end_game_timer_qf_module.h"
#include "round/end_game_views/end_game_timer_text.h"
#include "round/game_channel.h"
#include "round/levels/module_settings.h"

namespace Quenfold::RAVazuruzud {

void EndGameTimerManager::Start() {
  QFBehaviour::Start();
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<GameChannel::PauseGame>(this, [this](auto&) { internalTween.Pause(); });
  bus.AddListener<GameChannel::ResumeGame>(this, [this](auto&) { internalTween.Play(); });
  bus.AddListener<GameChannel::BeforeStopGame>(this, [this](auto&) {
    // An exception from finishing is logged here, so it does not travel back to whoever published
    // the message.
    try {
      FinishTimer();
    } catch (const std::exception& error) {
      Logger::Exception(error);
    }
  });
}

const EndGameTimerQFModule& EndGameTimerManager::Module() {
  // A failed lookup is tried again on the next call, with the defaults standing in meanwhile.
  if (endGameTimerQFModule == nullptr) TryGetQFModule(endGameTimerQFModule);
  return endGameTimerQFModule ? *endGameTimerQFModule : ModuleDefaults<EndGameTimerQFModule>();
}

template <class Message>
void EndGameTimerManager::PublishOnEndBus() {
  if (!endManagerBus) return;
  Message message;
  endManagerBus->Publish(message);
}

void EndGameTimerManager::StartTimer(bool isFromNarrowLoss) {
  GetSceneObject()->SetActive(true);
  const EndGameTimerQFModule::Lengths lengths = Module().Read();
  if (!isFromNarrowLoss) {
    if (remainingSeconds == 0) {
      totalTime = lengths.duration;
      remainingSeconds = lengths.duration;
    }
    sendEndGameFasterEvent = lengths.soon;
  } else {
    sendEndGameFasterEvent = false;
  }
  UpdateText();
  // The clamp keeps both phase lengths from going negative, and together they make totalTime: from
  // 90 with a first phase of 30 it counts 90 to 60 in 30 s, then 60 to 0 in 60 s.
  const std::int32_t firstPhase = std::clamp(Module().DrawFirstPhase(), 0, totalTime);

  internalTween.Kill();
  platform::Sequence sequence = platform::CreateSequence();
  sequence.SetUnscaled(true);
  sequence.AppendInterval(kStartDelay);
  auto get = [this] { return remainingSeconds; };
  auto set = [this](std::int32_t value) { remainingSeconds = value; };
  sequence.Append(platform::To<std::int32_t>(get, set, totalTime - firstPhase, static_cast<float>(firstPhase))
                      .SetEase(platform::Ease::Linear)
                      .OnUpdate([this] { UpdateText(); }));
  sequence.AppendCallback([this] {
    if (sendEndGameFasterEvent) PublishOnEndBus<BoardChannel::Elapsed20SecondsTimer>();
  });
  sequence.Append(platform::To<std::int32_t>(get, set, 0, static_cast<float>(totalTime - firstPhase))
                      .SetEase(platform::Ease::Linear)
                      .OnUpdate([this] { UpdateText(); }));
  sequence.AppendCallback([this] {
    // Zeroed and hidden before publishing, so a listener that adds time at once starts from 0 and
    // the object it shows is not hidden again.
    totalTime = 0;
    GetSceneObject()->SetActive(false);
    PublishOnEndBus<BoardChannel::ElapsedEndGameTimer>();
  });
  internalTween = sequence;
  internalTween.Play();
}

void EndGameTimerManager::AddMinutesToCounter(std::int32_t minutes, bool isFromNarrowLoss) {
  const std::int32_t total = std::min(totalTime + minutes * 60 + remainingSeconds, Module().Read().duration);
  totalTime = total;
  remainingSeconds = total;
  sendEndGameFasterEvent = isFromNarrowLoss ? false : Module().Read().soon;
  StartTimer(isFromNarrowLoss);
}

void EndGameTimerManager::UpdateText() { ShowEndGameTimer(remainingSeconds, endGameTimerText, timeUnitText); }

void EndGameTimerManager::FinishTimer() {
  totalTime = 0;
  remainingSeconds = 0;
  if (GetSceneObject()) GetSceneObject()->SetActive(false);
  internalTween.Kill();
  EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this));
}

void EndGameTimerManager::OnDestroy() {
  // The sequence's callbacks point at this object.
  internalTween.Kill();
  QFBehaviour::OnDestroy();
}

}  // namespace Quenfold::RAVazuruzud
