#include "economy/debug/debug_welcome_package.h"

#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "economy/gifts/welcome_package_manager.h"
#include "platform/system/application.h"

namespace Quenfold {

namespace {
using ManagerProvider = StickyChannel::ProviderRequestAsync<WelcomePackageManager>;
}  // namespace

DebugWelcomePackage::~DebugWelcomePackage() { EventBus::Instance().RemoveAllListeners(this); }

void DebugWelcomePackage::Start() {
  if (!platform::Application::IsDebugBuild()) return;
  QFBehaviour::Start();
  EventBus::Instance().AddListener<ManagerProvider>(this, [](ManagerProvider& e) {
    WelcomePackageManager* manager = e.Instance();
    if (manager == nullptr) return;
    EventBus::Instance().Publish(DebugChannel::AddDebugFunction("Welcome Package/Reset", [manager] { manager->Reset(); }));
  });
}

}  // namespace Quenfold
