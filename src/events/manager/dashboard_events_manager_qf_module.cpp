/*
 * Starts and stops the live events' manager and answers what a bundle supports, whether it has an
 * action and what it pays, from the module's settings. Start-up creates the server manager, then
 * the optional screen flow, and in debug builds registers commands that lead to RunSampleEvent.
 * That method keeps its event in a separate local manager and announces it on the event bus as a
 * server update. The bundle queries depend on the settings alone, so they work whether or not a
 * manager exists.
 */
#include "events/manager/dashboard_events_manager_qf_module.h"

#include <cstdint>
#include <memory>
#include <string>

#include "basement/basement_qf_module.h"
#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "core/modules/module_registry.h"
#include "core/time/timestamp_manager.h"
#include "core/time/timestamp_qf_module.h"
#include "core/util/exceptions.h"
#include "events/dashboard_event.h"
#include "events/dashboard_events_bundles.h"
#include "events/manager/local_dashboard_events_manager.h"
#include "events/manager/server_dashboard_events_manager.h"
#include "events/nodes/dashboard_event_popup_node.h"
#include "events/manager/dashboard_events_screen_flow.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "net/web/web_request_qf_module.h"
#include "platform/system/application.h"

namespace Quenfold {

namespace {
const ModuleRegistration<DashboardEventsManagerQFModule> dashboardEventsManagerQfModuleRegistration;
}  // namespace

// Constructor and destructor are defined here, where the manager and screen flow types are
// complete; the header only declares those types, and its unique_ptr members need the full
// definitions to destroy them.
DashboardEventsManagerQFModule::DashboardEventsManagerQFModule() = default;
// Closing again after an earlier AtCloseApp is harmless, since resetting an empty pointer does
// nothing.
DashboardEventsManagerQFModule::~DashboardEventsManagerQFModule() { AtCloseApp(); }

void DashboardEventsManagerQFModule::AtStartApp() {
  // When the module is disabled no manager is made and GetDashboardEventsManager returns null, so
  // callers have to test for it. The module still reports itself as loaded below.
  if (enabled.AsBool()) {
    dashboardEventsManager = std::make_unique<ServerDashboardEventsManager>(this);
    if (use_custom_screen_flow.AsBool()) screenFlow_ = std::make_unique<DashboardEvents::DashboardEventsScreenFlow>(this);
    if (platform::Application::IsDebugBuild()) AddDebugCommands();
  }
  ModuleLoaded(true);
}

// Releases the objects in reverse order of dependence: the screen flow goes before the managers,
// and the server manager, which was made first at start-up, goes last.
void DashboardEventsManagerQFModule::AtCloseApp() {
  screenFlow_.reset();
  localManager_.reset();
  dashboardEventsManager.reset();
}

std::vector<ModuleClass> DashboardEventsManagerQFModule::GetDependencies() const {
  return {ModuleClassOf<TimestampQFModule>()};
}

std::vector<ModuleClass> DashboardEventsManagerQFModule::GetOptionalDependencies() const {
  return {ModuleClassOf<WebRequestQFModule>(), ModuleClassOf<BasementQFModule>()};
}

namespace {
// The text is split on every call; items keep their blanks.
bool ListedInModuleList(const std::string& list, std::string_view bundle) {
  // Walks the list comma by comma and compares whole items, so "special_sale" does not match
  // inside "special_sale_limited". For "a, b" the items are "a" and " b", and a search for "b"
  // fails. An empty bundle matches an empty item, such as the one after a trailing comma.
  std::size_t begin = 0;
  for (;;) {
    const std::size_t end = list.find(',', begin);
    // The view refers into list and copies nothing. With no further comma the item runs to the end
    // of the text.
    const std::string_view item = std::string_view(list).substr(begin, end == std::string::npos ? std::string::npos : end - begin);
    if (item == bundle) return true;
    if (end == std::string::npos) return false;
    begin = end + 1;
  }
}
}  // namespace

bool DashboardEventsManagerQFModule::IsSuportedEvent(std::string_view bundle) const {
  return ListedInModuleList(supported_events.AsString(), bundle);
}

bool DashboardEventsManagerQFModule::EventHasAction(std::string_view bundle) const {
  return ListedInModuleList(events_with_action_button.AsString(), bundle);
}

// Each bundle has its own setting, read at the time of the call. A bundle added here also needs a
// currency in GetRewardTypeForEvent, which throws for bundles it does not know instead of
// returning a marker like -1.
int DashboardEventsManagerQFModule::GetRewardForEvent(std::string_view bundle) const {
  if (bundle == DashboardEventsBundles::ZENITH_ORLUN) return zenith_orlun_magic_reward.AsInt();
  if (bundle == DashboardEventsBundles::SPEED_CLIMBER) return speed_climber_magic_reward.AsInt();
  if (bundle == DashboardEventsBundles::WIN_STREAK) return win_streak_reward.AsInt();
  if (bundle == DashboardEventsBundles::XPROMO_CRV_ORL) return xpromo_reward_crv_to_orl.AsInt();
  if (bundle == DashboardEventsBundles::XPROMO_ORL_CRV) return xpromo_reward_orl_to_crv.AsInt();
  if (bundle == DashboardEventsBundles::THE_TREASURE_HUNT) return the_treasure_hunt_reward.AsInt();
  return -1;
}

int DashboardEventsManagerQFModule::GetRewardForEvent(const DashboardEvent& event) const {
  return GetRewardForEvent(event.functionalityBundle);
}

// Four bundles pay Magic and the cross-promotion ones pay Multiplier. Ask only for a bundle that
// has a reward, for example after GetRewardForEvent has returned something other than -1.
CurrencyName DashboardEventsManagerQFModule::GetRewardTypeForEvent(std::string_view bundle) const {
  if (bundle == DashboardEventsBundles::ZENITH_ORLUN || bundle == DashboardEventsBundles::SPEED_CLIMBER ||
      bundle == DashboardEventsBundles::WIN_STREAK || bundle == DashboardEventsBundles::THE_TREASURE_HUNT)
    return CurrencyName::Magic;
  if (DashboardEventsBundles::IsXpromoEvent(bundle)) return CurrencyName::Multiplier;
  throw NotImplementedException("Event " + std::string(bundle) + " does not have reward type!");
}

CurrencyName DashboardEventsManagerQFModule::GetRewardTypeForEvent(const DashboardEvent& event) const {
  return GetRewardTypeForEvent(event.functionalityBundle);
}

void DashboardEventsManagerQFModule::RunSampleEvent(const std::string& bundle, int statusCode, bool completed) {
  const auto status = static_cast<DashboardEvent::Status>(statusCode);
  // Tested before anything is built: while a local event is active, a further command leaves it
  // untouched, even one asking for another bundle or state.
  if (localManager_ && localManager_->GetActiveEvent() != nullptr) return;
  if (!localManager_) localManager_ = std::make_unique<LocalDashboardEventsManager>();
  // Without a timestamp manager the clock counts as 0; the dates below are offsets from now, so
  // they still fit together.
  const std::int64_t now = TimestampManager::HasInstance() ? TimestampManager::Instance().GetServerTimestamp() : 0;
  DashboardEvent event;
  event.slug = "sample_" + bundle;
  event.functionalityBundle = bundle;
  event.name = bundle == LocalDashboardEventsManager::kSpecialSaleBundle ? "Special Sale" : "";
  // The sale shows its label and its popup once, as the server's sale does.
  event.titleLabel = event.activeEventPopup =
      bundle == LocalDashboardEventsManager::kSpecialSaleBundle || bundle == DashboardEventsBundles::SPECIAL_SALE_LIMITED;
  event.enabled = true;
  event.preEventDurationInHours = 24;
  event.postEventDurationInHours = 24;
  event.eventDurationInHours = 48;
  // Says that the event can be completed; whether this user has done so comes from the argument on
  // the next line.
  event.hasEventCompleted = true;
  event.eventCompletedByUser = completed;
  event.activeSeen = status == DashboardEvent::Status::PostEvent;
  // Places the start so that the requested state holds now, given 24 hours before, 48 during and
  // 24 after. PreEvent starts in 5 hours. PostEvent started 50 hours ago, so it ended 2 hours ago
  // and has 22 left. Active started an hour ago and has 47 left.
  switch (status) {
    case DashboardEvent::Status::PreEvent: event.startDateTime = now + 5 * 3600; break;
    case DashboardEvent::Status::PostEvent: event.startDateTime = now - 50 * 3600; break;
    default: event.startDateTime = now - 3600; break;
  }
  // Has to agree with eventDurationInHours, set to 48 above.
  event.endDateTime = event.startDateTime + 48 * 3600;
  // Gives the limited sale a nearly spent supply, 3 left of 100, and replaces the empty name
  // chosen earlier.
  if (bundle == DashboardEventsBundles::SPECIAL_SALE_LIMITED) {
    event.name = "Limited Sale";
    event.limitedItems = true;
    event.startingLimitedItems = 100;
    event.currentLimitedItems = 3;
    event.endingLimitedItems = 0;
  }
  localManager_->StartEvent(std::move(event), status);
  // The stored event runs the countdown its card shows.
  if (auto* running = const_cast<DashboardEvent*>(localManager_->GetActiveEvent())) running->StartTimer(now, {});
  // Comes last so that listeners receive a manager whose event is already stored and counting
  // down. They get a plain pointer; this module keeps ownership.
  EventBus::Instance().Publish(DashboardEventsChannel::UpdatedEventsFromServer(localManager_.get()));
}

void DashboardEventsManagerQFModule::AddDebugCommands() {
  // The flag is not cleared by AtCloseApp, so starting the module again does not register the
  // commands twice.
  if (debugCommandsAdded_) return;
  debugCommandsAdded_ = true;
  // The commands registered below capture this module by pointer, so it has to be alive whenever
  // one of them runs.
  IEventBus& bus = EventBus::Instance();
  // Starting the sale again (the command line repeats its commands each round) changes nothing.
  bus.Publish(DebugChannel::AddDebugFunction("Dashboard Events/Start special sale", [this] {
    RunSampleEvent(LocalDashboardEventsManager::kSpecialSaleBundle, static_cast<int>(DashboardEvent::Status::Active), false);
  }));
  bus.Publish(DebugChannel::AddDebugFunction("Dashboard Events/Start limited sale", [this] {
    RunSampleEvent(DashboardEventsBundles::SPECIAL_SALE_LIMITED, static_cast<int>(DashboardEvent::Status::Active), false);
  }));
  // The card whose details unfold.
  bus.Publish(DebugChannel::AddDebugFunction("Dashboard Events/Run sample event (make your fame)", [this] {
    RunSampleEvent(DashboardEventsBundles::MAKE_YOUR_FAME, static_cast<int>(DashboardEvent::Status::Active), false);
  }));
  // A sample event in each state its card can show; the first one asked in a run stays.
  struct SampleState {
    const char* name;
    DashboardEvent::Status status;
    bool completed;
  };
  // "completed" is not a status of its own: it is an Active event with the user's completion flag
  // set.
  for (const SampleState& sample : {SampleState{"pre", DashboardEvent::Status::PreEvent, false},
                                    SampleState{"active", DashboardEvent::Status::Active, false},
                                    SampleState{"completed", DashboardEvent::Status::Active, true},
                                    SampleState{"post", DashboardEvent::Status::PostEvent, false}}) {
    bus.Publish(DebugChannel::AddDebugFunction(std::string("Dashboard Events/Run sample event (") + sample.name + ")",
                                               [this, sample] {
      // The sample is captured by value because the loop's list is gone by the time the command
      // runs; its name points to a literal and stays valid.
      RunSampleEvent(DashboardEventsBundles::MIGHTY_MULTIPLIER, static_cast<int>(sample.status), sample.completed);
    }));
  }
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
