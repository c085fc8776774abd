#include "events/manager/dashboard_events_manager_qf_module.h"

#include <memory>
#include <string>

#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "core/modules/module_registry.h"
#include "events/manager/local_dashboard_events_manager.h"
#include "events/nodes/dashboard_event_popup_node.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "platform/system/application.h"

namespace Quenfold {

namespace {
const ModuleRegistration<DashboardEventsManagerQFModule> dashboardEventsManagerQfModuleRegistration;
}  // namespace

DashboardEventsManagerQFModule::DashboardEventsManagerQFModule() = default;
DashboardEventsManagerQFModule::~DashboardEventsManagerQFModule() { AtCloseApp(); }

void DashboardEventsManagerQFModule::AtStartApp() {
  if (platform::Application::IsDebugBuild()) AddDebugCommands();
  ModuleLoaded(true);
}

void DashboardEventsManagerQFModule::AtCloseApp() { localManager_.reset(); }

void DashboardEventsManagerQFModule::AddDebugCommands() {
  if (debugCommandsAdded_) return;
  debugCommandsAdded_ = true;
  IEventBus& bus = EventBus::Instance();
  // Starting the sale again (the command line repeats its commands each round) changes nothing.
  bus.Publish(DebugChannel::AddDebugFunction("Dashboard Events/Start special sale", [this] {
    if (localManager_ && localManager_->GetActiveEvent() != nullptr) return;
    if (!localManager_) localManager_ = std::make_unique<LocalDashboardEventsManager>();
    DashboardEventBundle sale;
    sale.functionalityBundle = LocalDashboardEventsManager::kSpecialSaleBundle;
    sale.titleLabel = "Special Sale";
    sale.activeEventPopup = true;
    localManager_->StartEvent(std::move(sale), DashboardEventStatus::Active);
  }));
  // Shown once a run, as the command line would otherwise bring it back at every round.
  bus.Publish(DebugChannel::AddDebugFunction("Dashboard Events/Show event popup", [this] {
    if (debugPopupShown_) return;
    debugPopupShown_ = true;
    EventBus::Instance().Publish(NavigationChannel::Open(
        std::make_shared<RAVazuruzud::QFNavigationChannel::DashboardEventPopupScreen>(QFScreen::ScreenType::Modal),
        std::string(DashboardEvents::DashboardEventPopupNode::kDebugArgument)));
  }));
}

}  // namespace Quenfold
