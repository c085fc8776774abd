/*
 * Hooks debug helpers into the running game, mostly from Start, where each component calls the
 * base Start and then listens on the event bus or publishes commands for the debug menu. The
 * commands work by publishing further events or calling helpers, so they capture nothing, except
 * the tournament one. A frame rate monitor smooths real frame times in Update and judges the
 * average at three delayed checks. The bus debugger stands apart: one shared object that counts
 * how deeply dispatches nest under each bus name.
 */
#include "debug/tools/debug_tools.h"

#include <stdexcept>

#include "core/bus/application_channel.h"
#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/game_event.h"
#include "core/bus/sticky_channel.h"
#include "core/util/debug_log.h"
#include "core/util/logger.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/screen_type.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "navigation/screens/splash_screen_loader_channel.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/system/engine_flags.h"
#include "board/debug/pile_view_debug_count.h"
#include "services/notifications_channel.h"
#include "services/rate_us/rate_us_stand_ins.h"
#include "tournaments/manager/tournament_manager.h"

namespace Quenfold::Debug {

// The three delays all run from the end of the splash screen, not from one another: with the
// defaults the checks come 10, 40 and 70 seconds after it. Frames that pass without focus stay out
// of the average.
void FPSAlert::Start() {
  QFBehaviour::Start();
  eventBus->AddListener<SplashScreenLoaderChannel::SplashScreenLoaderFinished>(
      this, [this](SplashScreenLoaderChannel::SplashScreenLoaderFinished&) {
        DelayedCall(static_cast<float>(secFromStartToCheck), [this] { Check(); });
        DelayedCall(static_cast<float>(secFromStartToCheck2), [this] { Check2(); });
        DelayedCall(static_cast<float>(secFromStartToCheck3), [this] { Check3(); });
        count = true;
      });
  focusListener_ = platform::Application::OnFocus([this](bool focused) { count = focused; });
}

void FPSAlert::OnDestroy() {
  // The focus callback writes to this object, so it must be gone before the object is. An id of 0
  // means no listener, which makes a second call do nothing.
  if (focusListener_ != 0) platform::Application::RemoveListener(focusListener_);
  focusListener_ = 0;
}

void FPSAlert::Update() {
  if (count) CountFrame(platform::Engine::Current().GetTime().UnscaledDeltaTime());
}

void FPSAlert::CountFrame(float frameSeconds) {
  // A frame of no length says nothing of the rate.
  if (frameSeconds <= 0.0f) return;
  // Moves the average a tenth of the way towards the new frame: from 0.02 s, one frame of 0.12 s
  // gives 0.03 s, so a single hitch shifts the rate from 50 to about 33.
  deltaTime += (frameSeconds - deltaTime) * 0.1f;
}

void FPSAlert::CheckCommon(int sec) {
  // Nothing measured yet: nothing to report.
  if (deltaTime <= 0.0f || GetOverallAvg() > static_cast<float>(thresholdMin)) {
    DebugLog::Write("FPSAlert", {"FPS check " + std::to_string(sec) + "s pass ok"});
    return;
  }
  // With thresholds 30 and 15, an average of 0.05 s is 20 frames per second and reports "15/30",
  // while 0.1 s is 10 and reports "0/15". A rate equal to a threshold falls into the band below
  // it.
  const std::string band = GetOverallAvg() > static_cast<float>(thresholdWorst)
                               ? std::to_string(thresholdWorst) + "/" + std::to_string(thresholdMin)
                               : "0/" + std::to_string(thresholdWorst);
  // Reported as a failure of its own; the timer and the game go on.
  Logger::Exception(std::runtime_error("Game " + std::to_string(sec) + "s low fps " + band));
}

void DebugConsoleManager::Start() {
  QFBehaviour::Start();
  if (!platform::Application::IsDebugBuild() && !EnableConsoleInRelease) GetSceneObject()->SetActive(false);
}

// The field is read only after the second wait, so a value changed in the meantime is the one that
// takes effect.
platform::Routine DebugConsoleManager::ResetJNIDebugFlagWithDelay() {
  co_await platform::NextFrame();
  co_await platform::NextFrame();
  platform::EngineFlags::SetAndroidJniDebug(AndroidJNIHelperDebug);
}

void DebugApplicationPause::Start() {
  QFBehaviour::Start();
  if (!platform::Application::IsDebugBuild() || !platform::EngineFlags::IsEditor()) return;
  eventBus->Publish(DebugChannel::AddDebugFunction(kPause, [] { EventBus::Instance().Publish(ApplicationChannel::ApplicationPaused()); }));
  eventBus->Publish(DebugChannel::AddDebugFunction(kResume, [] { EventBus::Instance().Publish(ApplicationChannel::ApplicationResumed(10)); }));
}

void DebugBackButton::Start() {
  QFBehaviour::Start();
  if (!platform::Application::IsDebugBuild()) return;
  eventBus->Publish(DebugChannel::AddDebugFunction(kCommand, [] { EventBus::Instance().Publish(ApplicationChannel::DebugBackButtonPressed()); }));
}

void DebugVarious::Start() {
  QFBehaviour::Start();
  if (!platform::Application::IsDebugBuild()) return;
  using Add = DebugChannel::AddDebugFunction;
  eventBus->Publish(Add(BoardV2::Test::PileViewDebugCount::kToggleCommand, [] { BoardV2::Test::PileViewDebugCount::ToggleAll(); }));
  eventBus->Publish(Add("Various/Reset RateUs flag", [] { RateHelper::SetRateModalShown(false, false); }));
  eventBus->Publish(Add("Various/Open RateUs", [] {
    EventBus::Instance().Publish(NavigationChannel::Open(
        std::make_shared<RAVazuruzud::QFNavigationChannel::RateUsScreen>(QFScreen::ScreenType::Modal), true));
  }));
  eventBus->Publish(Add("Various/Show Sound Button", [] { EventBus::Instance().Publish(DebugChannel::ShowVolumeButton()); }));
  eventBus->Publish(Add("Notifications/Send Debug Notification", [] {
    EventBus::Instance().Publish(NotificationsChannel::ScheduleNotification(NotificationType::Debug));
  }));
  // The game draws for a portrait screen only: there is nothing to turn.
  eventBus->Publish(Add("Various/orientation force", [] { Logger::Info("Screen orientation: portrait"); }));
  eventBus->AddListener<StickyChannel::ProviderRequestAsync<TournamentManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<TournamentManager>& e) { tournament = e.Instance(); });
  // Captures this to look up the manager when the command runs, not when it is registered; until a
  // manager has been announced, the command does nothing.
  eventBus->Publish(Add("Various/Reset tournament cooldown", [this] {
    if (tournament != nullptr) tournament->ResetCooldown();
  }));
}

EventBusDebugger& EventBusDebugger::BadSingleton() {
  static EventBusDebugger instance;
  return instance;
}

void EventBusDebugger::checkBusName(const std::string& busName) { busCurrentIndent.try_emplace(busName, 0); }

// Looks up without inserting, so asking about an unknown bus gives 0 and adds no entry.
int EventBusDebugger::Depth(const std::string& busName) const {
  const auto at = busCurrentIndent.find(busName);
  return at == busCurrentIndent.end() ? 0 : at->second;
}

// Each start needs its matching finish under the same name and with `enabled` unchanged in
// between, or the depth drifts. A publish made inside a listener of the same bus brings it to 2,
// and the two finishes bring it back to 0.
void EventBusDebugger::StartCallListeners(const std::string& busName, const GameEvent& ev, int) {
  if (!enabled) return;
  checkBusName(busName);
  ++busCurrentIndent[busName];
  Log(busName, ev, "START");
}

void EventBusDebugger::FinishCallListeners(const std::string& busName, const GameEvent& ev, int) {
  if (!enabled) return;
  checkBusName(busName);
  --busCurrentIndent[busName];
  Log(busName, ev, "END");
}

void EventBusDebugger::Log(const std::string&, const GameEvent&, const std::string&) {
  if (!platform::Application::IsDebugBuild()) {
    Logger::Error("Forgot EventBusDebugger on release build!");
    return;
  }
  platform::EngineFlags::SetProfilerEnabled(true);
}

}  // namespace Quenfold::Debug
