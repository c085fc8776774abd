/*
 * Creates the navigation manager around a new SDR1ScreenFlow, sets it up and then asks for
 * ApplicationRoot to open; a second StartNavigation call returns at once, because the manager
 * already exists.
 */
#include "navigation/tournament/sdr1_manager_starter.h"

#include "core/bus/event_bus.h"
#include "navigation/core/manager.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "navigation/tournament/sdr1_screen_flow.h"

namespace Quenfold::RAVazuruzud {

SDR1ManagerStarter::SDR1ManagerStarter() = default;
SDR1ManagerStarter::~SDR1ManagerStarter() = default;

void SDR1ManagerStarter::Start() {
  QFBehaviour::Start();
  StartNavigation();
}

void SDR1ManagerStarter::StartNavigation() {
  if (manager != nullptr) return;
  manager = std::make_unique<Navigation::Manager>(std::make_shared<SDR1ScreenFlow>());
  manager->Setup();
  // Published last, so the manager has finished its Setup before anything reacts to the request.
  eventBus->Publish(NavigationChannel::Open(std::make_shared<QFNavigationChannel::ApplicationRoot>()));
}

}  // namespace Quenfold::RAVazuruzud
