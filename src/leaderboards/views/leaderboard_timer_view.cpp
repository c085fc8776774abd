/*
 * Shows the time left until the current leaderboard resets and publishes
 * LeaderboardCountdownReachZero when it runs out. Start asks the bus for the leaderboard manager,
 * and its answer runs InitCountdown, which reads the ranks and starts one SmarterCountdown whose
 * steps come back through AtStep. Without ranks for the current type the whole object is hidden.
 * At zero the view announces, hides itself and lets the countdown go one delayed call later, while
 * destruction drops it at once.
 */
#include "leaderboards/views/leaderboard_timer_view.h"

#include <optional>
#include <string>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/time/smarter_countdown.h"
#include "core/util/logger.h"
#include "leaderboards/base/leaderboard_base.h"
#include "leaderboards/leaderboard_channel.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text.h"
#include "services/localization/localized_string.h"

namespace Quenfold {

LeaderboardTimerView::LeaderboardTimerView() = default;
LeaderboardTimerView::~LeaderboardTimerView() { DropCountdown(); }

void LeaderboardTimerView::Start() {
  QFBehaviour::Start();
  if (timerText == nullptr) {
    if (platform::SceneObject* child = GetSceneObject()->Find(kTextChild)) timerText = child->GetComponent<platform::Text>();
  }
  eventBus->AddListener<StickyChannel::ProviderRequestAsync<LeaderboardBase>>(
      this, [this](StickyChannel::ProviderRequestAsync<LeaderboardBase>& e) {
        ldb = e.Instance();
        InitCountdown();
      });
}

void LeaderboardTimerView::InitCountdown() {
  if (ldb == nullptr) return;
  if (ldbTypesManager == nullptr) {
    eventBus->AddListener<StickyChannel::ProviderRequestAsync<ILeaderboardTypes>>(
        this, [this](StickyChannel::ProviderRequestAsync<ILeaderboardTypes>& e) { ldbTypesManager = e.Instance(); });
  }
  // Until the types manager has answered, the board counts as GLOBAL_WEEKLY.
  const LeaderboardTypes::Types type =
      ldbTypesManager != nullptr ? ldbTypesManager->GetCurrentLeaderboardType() : LeaderboardTypes::Types::GLOBAL_WEEKLY;
  std::shared_ptr<LeaderboardRanksServerData> ranks = ldb->HasRanksFor(type) ? ldb->GetLatestRank(type) : nullptr;
  if (ranks == nullptr) {
    GetSceneObject()->SetActive(false);
    return;
  }
  // A repeated call keeps the running countdown, so its time does not restart and AtStep is not
  // added a second time.
  if (countdown != nullptr) return;
  countdown = std::make_unique<SmarterCountdown>("LeaderboardTimerView", std::nullopt);
  countdown->countToSeconds = ranks->GetSecondsUntilReset();
  countdown->periodsDisplayCount = 2;
  // One second or less counts as already over: with 1 left nothing is started, zero is announced
  // and the object is hidden.
  if (countdown->countToSeconds > 1) {
    countdown->StepChanged.push_back([this](SmarterCountdown& counter) { AtStep(counter); });
    countdown->StartCount();
    return;
  }
  Logger::Error(kZeroAtStart);
  DropCountdown();
  eventBus->Publish(LeaderboardChannel::LeaderboardCountdownReachZero(true));
  GetSceneObject()->SetActive(false);
}

void LeaderboardTimerView::AtStep(SmarterCountdown& counter) {
  if (counter.GetCurrentTime() > 0) {
    if (timerText != nullptr) timerText->SetText(counter.GetCurrentStepAsText<LocalizedString>(true).ToString());
    return;
  }
  ReachZero();
}

void LeaderboardTimerView::ReachZero() {
  if (eventBus != nullptr) eventBus->Publish(LeaderboardChannel::LeaderboardCountdownReachZero(true));
  if (timerText != nullptr) timerText->SetText("");
  GetSceneObject()->SetActive(false);
  // The countdown is raising this step: it goes once its handlers are done.
  if (countdown != nullptr) {
    countdown->StopCount();
    countdown->StepChanged.clear();
    countdown->StatusChanged.clear();
  }
  DelayedCall(0.0f, [this] { countdown.reset(); });
}

// The step handler captures this view, so the handlers are cleared before the countdown goes. With
// no countdown it does nothing, which lets OnDestroy and the destructor both call it.
void LeaderboardTimerView::DropCountdown() {
  if (countdown == nullptr) return;
  countdown->StopCount();
  countdown->StepChanged.clear();
  countdown->StatusChanged.clear();
  countdown.reset();
}

void LeaderboardTimerView::OnDestroy() {
  ldb = nullptr;
  DropCountdown();
  RemoveListenersFromAllBuses();
  QFBehaviour::OnDestroy();
}

}  // namespace Quenfold
