/*
 * Registers three platform callbacks in Start and republishes each as messages on eventBus. The
 * listener ids tie setup to teardown: non-zero means registered, and both OnDestroy and the
 * destructor give them back through StopListening.
 */
#include "core/app/application_pause.h"

#include "core/bus/application_channel.h"
#include "core/bus/event_bus.h"
#include "core/time/date_time_util.h"
#include "platform/system/application.h"

namespace Quenfold {

ApplicationPause::~ApplicationPause() { StopListening(); }

void ApplicationPause::Start() {
  QFBehaviour::Start();
  pauseListener_ = platform::Application::OnPause([this](bool paused) { OnApplicationPause(paused); });
  focusListener_ = platform::Application::OnFocus([this](bool focused) { OnApplicationFocus(focused); });
  quitListener_ = platform::Application::OnQuit([this] { OnApplicationQuit(); });
}

void ApplicationPause::OnDestroy() { StopListening(); }

// Runs twice when OnDestroy is followed by the destructor; zeroing each id makes the second pass
// do nothing. The callbacks capture this, so they must not outlive the object.
void ApplicationPause::StopListening() {
  for (int* id : {&pauseListener_, &focusListener_, &quitListener_}) {
    if (*id != 0) platform::Application::RemoveListener(*id);
    *id = 0;
  }
}

void ApplicationPause::OnApplicationPause(bool paused) {
  if (paused) {
    eventBus->Publish(ApplicationChannel::ApplicationPaused{});
    eventBus->Publish(ApplicationChannel::AfterApplicationPaused{});
    timeAppWentToBg = DateTimeUtil::GetUnixTimestamp();
    Log("AppPause", "ApplicationManager OnApplication Manager Pause ");
    return;
  }
  // The zero check keeps a resume with no earlier pause from reporting the whole Unix time as
  // absence. Paused at 1000 and resumed at 1090 gives 90.
  std::int64_t away = timeAppWentToBg != 0 ? DateTimeUtil::GetUnixTimestamp() - timeAppWentToBg : 0;
  eventBus->Publish(ApplicationChannel::ApplicationResumed(static_cast<int>(away)));
}

void ApplicationPause::OnApplicationFocus(bool focused) {
  if (focused) {
    eventBus->Publish(ApplicationChannel::ApplicationFocus{});
  } else {
    eventBus->Publish(ApplicationChannel::ApplicationLoseFocus{});
  }
}

void ApplicationPause::OnApplicationQuit() { eventBus->Publish(ApplicationChannel::ApplicationWillQuit{}); }

}  // namespace Quenfold
