#include "economy/debug/debug_welcome_package.h"

#include <any>
#include <memory>

#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/orlun_navigation_channel.h"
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
  EventBus::Instance().Publish(DebugChannel::AddDebugFunction("Welcome Package/Open", [] {
    EventBus::Instance().Publish(NavigationChannel::Open(
        std::make_shared<Orlun::OrlunNavigationChannel::WelcomePackageScreen>(QFScreen::ScreenType::Modal), std::any(true)));
  }));
  EventBus::Instance().AddListener<ManagerProvider>(this, [](ManagerProvider& e) {
    WelcomePackageManager* manager = e.Instance();
    if (manager == nullptr) return;
    EventBus::Instance().Publish(DebugChannel::AddDebugFunction("Welcome Package/Reset", [manager] { manager->Reset(); }));
  });
}

}  // namespace Quenfold
