/*
 * Builds the navigation manager and opens the root screen when ModulesLoadFinished arrives on the
 * bus; MakeFlow is the step a variant replaces.
 */
#include "navigation/orlun/orlun_manager_starter.h"

#include "core/bus/event_bus.h"
#include "core/modules/qf_module_channel.h"
#include "navigation/core/manager.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/orlun_navigation_channel.h"
#include "navigation/orlun/orlun_screen_flow.h"

namespace Quenfold::Orlun {

// Defined here, where Manager is a complete type, as destroying the unique_ptr member requires.
OrlunManagerStarter::OrlunManagerStarter() = default;
OrlunManagerStarter::~OrlunManagerStarter() = default;

void OrlunManagerStarter::Start() {
  QFBehaviour::Start();
  eventBus->AddListener<QFModuleChannel::ModulesLoadFinished>(this, [this](auto&) { StartNavigation(); });
}

std::shared_ptr<Navigation::IScreenFlow> OrlunManagerStarter::MakeFlow() { return std::make_shared<OrlunScreenFlow>(); }

void OrlunManagerStarter::StartNavigation() {
  // A repeated event or a direct call changes nothing once the manager exists.
  if (manager != nullptr) return;
  manager = std::make_unique<Navigation::Manager>(MakeFlow());
  // Comes before the Open, so the manager is set up when the root screen is requested.
  manager->Setup();
  eventBus->Publish(NavigationChannel::Open(std::make_shared<OrlunNavigationChannel::ApplicationRootScreen>()));
}

}  // namespace Quenfold::Orlun
