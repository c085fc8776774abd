/*
 * Lists the update gift's commands in the debug menu after its manager is first announced. The
 * listener uses the announcement only as a signal and does not keep the pointer. Each command
 * looks the manager up when it runs and does nothing if there is none.
 */
#include "economy/debug/debug_update_gift.h"

#include "core/bus/announced_provider.h"
#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "economy/daily/app_update_gift_manager.h"
#include "platform/system/application.h"

namespace Quenfold {

namespace {
using UpdateGiftProvider = StickyChannel::ProviderRequestAsync<AppUpdateGiftManager>;
}  // namespace

// The listener captures this, so it must be off the bus before the component is gone.
DebugUpdateGift::~DebugUpdateGift() { EventBus::Instance().RemoveAllListeners(this); }

void DebugUpdateGift::Start() {
  if (!platform::Application::IsDebugBuild()) return;
  QFBehaviour::Start();
  // The menu may hold the commands past the manager, so each asks the bus for the manager anew.
  EventBus::Instance().AddListener<UpdateGiftProvider>(this, [this](UpdateGiftProvider& e) {
    // An empty announcement leaves the flag unset, so a later one with a manager can still list
    // the commands.
    if (e.Instance() == nullptr || commandsListed) return;
    commandsListed = true;
    IEventBus& bus = EventBus::Instance();
    bus.Publish(DebugChannel::AddDebugFunction("Update Gift/Reset", [] {
      if (AppUpdateGiftManager* manager = AnnouncedProvider<AppUpdateGiftManager>()) manager->Reset();
    }));
    bus.Publish(DebugChannel::AddDebugFunction("Update Gift/Open Modal", [] {
      if (AppUpdateGiftManager* manager = AnnouncedProvider<AppUpdateGiftManager>()) manager->ShowModal();
    }));
  });
}

}  // namespace Quenfold
