#include "economy/debug/debug_welcome_package.h"

#include <any>
#include <memory>

#include "core/bus/announced_provider.h"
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
    // Opened to look at and buy: the package is on offer even where the player would not get it.
    WelcomePackageManager::ForceOffer(true);
    EventBus::Instance().Publish(NavigationChannel::Open(
        std::make_shared<Orlun::OrlunNavigationChannel::WelcomePackageScreen>(QFScreen::ScreenType::Modal), std::any(true)));
  }));
  // The menu may hold the command past the manager (and this component), so the command asks the
  // bus for the manager each time instead of keeping the one announced.
  EventBus::Instance().AddListener<ManagerProvider>(this, [this](ManagerProvider& e) {
    if (e.Instance() == nullptr || resetListed) return;
    resetListed = true;
    EventBus::Instance().Publish(DebugChannel::AddDebugFunction("Welcome Package/Reset", [] {
      if (WelcomePackageManager* manager = AnnouncedProvider<WelcomePackageManager>()) manager->Reset();
    }));
  });
}

}  // namespace Quenfold
