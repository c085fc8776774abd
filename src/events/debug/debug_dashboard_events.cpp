/*
 * Adds live-event commands to the debug menu of a debug build. Start listens on the event bus for
 * the events manager. The first one that is not null triggers both registration passes, and later
 * deliveries only replace the stored pointer. Commands that work on the manager read that pointer
 * when they run and look up an event's rule manager afresh, so they follow a replacement. At the
 * end, two variant registrations supply the function that creates the component's scene object.
 */
#include "events/debug/debug_dashboard_events.h"

#include <exception>
#include <utility>
#include <vector>

#include "core/app/launch.h"
#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/config/config_main.h"
#include "core/config/config_manager.h"
#include "core/util/logger.h"
#include "events/dashboard_event.h"
#include "events/dashboard_events_bundles.h"
#include "events/dashboard_events_channel.h"
#include "events/dashboard_events_manager.h"
#include "events/manager/dashboard_events_manager_qf_module.h"
#include "events/manager/dashboard_events_mockup_server_data.h"
#include "events/manager/server_dashboard_events_manager.h"
#include "events/nodes/dashboard_event_popup_node.h"
#include "events/notifications/dashboard_events_notifications_manager.h"
#include "events/rules/cross_promo_dashboard_event_manager_base.h"
#include "events/rules/speed_climber_dashboard_event_manager.h"
#include "events/rules/winter_holiday_event_manager.h"
#include "events/the_treasure_hunt_event_manager.h"
#include "leaderboards/leaderboard_channel.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "services/notifications/notifications_provider_manager.h"
#include "services/notifications_ids.h"
#include "ui/toasts/base_toast_notification.h"
#include "ui/toasts/toast_notifications_channel.h"

namespace Quenfold {

namespace {

using Mockup = DashboardEvents::Testing::DashboardEventsMockupServerData;
constexpr const char* kDebugEventsMenu = "Dashboard Events/";

// Returns null both when there is no events manager and when the bundle's rules are of another
// type than Manager, since the cast then fails. A caller therefore needs one null check, and
// cannot tell the two cases apart.
template <class Manager>
Manager* DebugEventsRules(DashboardEventsManager* events, const char* bundle) {
  if (events == nullptr) return nullptr;
  return dynamic_cast<Manager*>(events->GetEventInternalManager(bundle));
}

}  // namespace

// Constructor and destructor are defined here rather than in the header because rewardSample_ is a
// unique_ptr to a type that the header only declares. Deleting the sample needs the full
// DashboardEvent, which is included above.
DebugDashboardEvents::DebugDashboardEvents() = default;
DebugDashboardEvents::~DebugDashboardEvents() = default;

void DebugDashboardEvents::Start() {
  // The test comes before the base class's Start, so outside debug builds the component sets up
  // nothing: no listener, no commands.
  if (!platform::Application::IsDebugBuild()) return;
  QFBehaviour::Start();
  eventBus->AddListener<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<DashboardEventsManager>& e) {
        // The pointer is stored before the test below, so a later delivery still updates it, or
        // clears it, after the commands exist.
        dashboardEventsManager = e.Instance();
        if (dashboardEventsManager == nullptr || commandsAdded_) return;
        // Set before the commands are published, so a delivery that arrives while they are being
        // added cannot add them a second time.
        commandsAdded_ = true;
        AddCommands();
        AddNotificationCommands();
      });
}

// Null when no manager has arrived or when the current one is not the server-backed kind. The
// listing commands then print only their heading.
ServerDashboardEventsManager* DebugDashboardEvents::ServerManager() const {
  return dynamic_cast<ServerDashboardEventsManager*>(dashboardEventsManager);
}

DashboardEvent* DebugDashboardEvents::RequireActiveEvent() const {
  // GetActiveEvent hands out a const event, but a command such as "Session Count +1" changes it,
  // hence the const_cast. Without a manager the result is null, the same as without an active
  // event.
  auto* active = dashboardEventsManager != nullptr ? const_cast<DashboardEvent*>(dashboardEventsManager->GetActiveEvent())
                                                   : nullptr;
  if (active == nullptr) Logger::Error("No active dashboard event!");
  return active;
}

// Takes ownership of the sample and publishes a raw pointer to it. The assignment destroys the
// previous sample, so a pointer taken from one message is valid only until the next reward command
// or the end of this component.
void DebugDashboardEvents::RewardFromSample(std::unique_ptr<DashboardEvent> sample) {
  rewardSample_ = std::move(sample);
  eventBus->Publish(DashboardEventsChannel::EventCompletedByUser(dashboardEventsManager, rewardSample_.get(), true));
}

void DebugDashboardEvents::AddCommands() {
  using Add = DebugChannel::AddDebugFunction;
  // Puts the common prefix before the name; a slash in the name adds a further part to the path,
  // as in "Dashboard Events/Toasts/MultiBoost reward". The commands hold this by pointer, so the
  // component has to stay alive while the menu can run them.
  const auto add = [this](const char* name, std::function<void()> command) {
    eventBus->Publish(Add(std::string(kDebugEventsMenu) + name, std::move(command)));
  };
  add("Print All", [this] {
    Logger::Info("ALL DASHBOARD EVENTS: ");
    if (ServerDashboardEventsManager* server = ServerManager()) {
      for (const auto& event : server->GetAllDashboardEvents()) Logger::Info(event->ToString());
    }
  });
  add("Print Valid Events", [this] {
    Logger::Info("ALL VALID DASHBOARD EVENTS: ");
    if (ServerDashboardEventsManager* server = ServerManager()) {
      for (DashboardEvent* event : server->GetValidDashboardEvents()) Logger::Info(event->ToString());
    }
  });
  add("Mark Events Complete", [this] {
    Logger::Info("Set valid dashboard events as complete: ");
    ServerDashboardEventsManager* server = ServerManager();
    if (server == nullptr) return;
    for (DashboardEvent* event : server->GetValidDashboardEvents()) {
      if (event->hasEventCompleted) server->SetEventComplete(event, true, true);
    }
  });
  add("Print Active Event", [this] {
    const DashboardEvent* active = dashboardEventsManager->GetActiveEvent();
    Logger::Info(std::string("ACTIVE DASHBOARD EVENT: ") + (active != nullptr ? active->ToString() : "NULL"));
  });
  add("*UPDATE FROM SERVER", [this] { eventBus->Publish(DashboardEventsChannel::UpdateEventsDataFromServer(true)); });
  add("Toasts/Magic almighty end", [this] {
    auto toast = std::make_shared<BaseToastNotification>(
        BaseToastNotification::Priority::EventEnded,
        DashboardEventsNotificationsManager::GetToastNotificationText(DashboardEventsBundles::MAGIC_ALMIGHTY, false), true,
        true, kToastSeconds);
    eventBus->Publish(ToastNotificationsChannel::AddToast(std::move(toast)));
  });
  add("Toasts/MultiBoost reward",
      [this] { eventBus->Publish(LeaderboardChannel::LeaderboardReset(false, 1000, 100, 1, 3, "multiplier")); });
  // RequireActiveEvent has already logged the error when there is no active event, so a null
  // result needs no handling here.
  add("Session Count +1", [this] {
    if (DashboardEvent* active = RequireActiveEvent()) active->IncreaseSessionCount();
  });
  add("Open Event Popup", [this] {
    Logger::Info("Open magic almighty active popup");
    eventBus->Publish(NavigationChannel::Open(
        std::make_shared<RAVazuruzud::QFNavigationChannel::DashboardEventPopupScreen>(QFScreen::ScreenType::Modal),
        std::string(DashboardEvents::DashboardEventPopupNode::kDebugArgument)));
  });
  // The sample is built inside the lambda, so each run of the command gets a new one, and no event
  // has to be active.
  add("Zenith reward", [this] { RewardFromSample(Mockup::ZenithOrlunEvent()); });
  add("Win Streak reward", [this] { RewardFromSample(Mockup::WinStreakEvent()); });
  add("Speed Climber Info", [this] {
    auto* climber = DebugEventsRules<DashboardEvents::SpeedClimberDashboardEventManager>(
        dashboardEventsManager, DashboardEventsBundles::SPEED_CLIMBER);
    if (climber == nullptr) {
      Logger::Error("No SPEED CLIMBER event manager!");
      return;
    }
    // A manager may exist without a timer, so this is tested apart from the manager and logs its
    // own error. The time is read only after both tests.
    SmarterCountdown* counter = climber->GetCustomTimer();
    if (counter == nullptr) {
      Logger::Error("No SPEED CLIMBER counter!");
      return;
    }
    Logger::Info("SPEED CLIMBER time left: " + std::to_string(counter->GetCurrentTime()) + " (sec) and " +
                 std::to_string(climber->GetCurrentProgress()) + "/" + std::to_string(climber->GetRequiredProgress()) +
                 " (wins)");
  });
  add("Xpromo progress +5", [this] {
    DashboardEvent* active = RequireActiveEvent();
    if (active == nullptr) return;
    // The lookup uses the bundle of whichever event is active, and the cast to the common base
    // tells whether that event is a cross-promotion. One command thus serves every manager derived
    // from the base, and other events end in the error below.
    auto* xpromo = DebugEventsRules<DashboardEvents::CrossPromoDashboardEventManagerBase>(
        dashboardEventsManager, active->functionalityBundle.c_str());
    if (xpromo == nullptr) {
      Logger::Error("No cross-promotion event running!");
      return;
    }
    xpromo->DebugDoPoogress(5);
  });
  // Wraps a command on the hunt's manager in a closure that finds the manager at the moment it
  // runs. The command receives a reference and needs no null check; when the lookup fails, the
  // error is logged and the command is not called.
  const auto hunt = [this](std::function<void(TheTreasureHuntEventManager&)> command) {
    return [this, command = std::move(command)] {
      auto* manager =
          DebugEventsRules<TheTreasureHuntEventManager>(dashboardEventsManager, DashboardEventsBundles::THE_TREASURE_HUNT);
      if (manager == nullptr) {
        Logger::Error("No Treasure Hunt event manager!");
        return;
      }
      command(*manager);
    };
  };
  add("TreasureHunt Start", hunt([](TheTreasureHuntEventManager& m) { m.StartTheChallenge(); }));
  add("TreasureHunt Complete", hunt([](TheTreasureHuntEventManager& m) { m.ChallengeCompleted(); }));
  add("TreasureHunt RESET", hunt([](TheTreasureHuntEventManager& m) { m.DebugResetAll(); }));
  add("TreasureHunt Card", hunt([](TheTreasureHuntEventManager& m) {
        Logger::Info(std::string("Treasure hunt card in board: ") + (m.Condition_TreasureHuntCardInBoard() ? "True" : "False"));
      }));
  add("TreasureHunt Chest FLOOR", hunt([](TheTreasureHuntEventManager& m) {
        Logger::Info("Treasure hunt floor chest floor: " + std::to_string(m.GetChallengeFloorStartFromStorage()));
      }));
  // Same lookup at run time as hunt, but it takes a member pointer, so it only fits methods
  // without arguments or result. A command that has to log or format something needs a lambda, as
  // the hunt's do.
  const auto winter = [this](void (DashboardEvents::WinterHolidayEventManager::*command)()) {
    return [this, command] {
      auto* manager = DebugEventsRules<DashboardEvents::WinterHolidayEventManager>(dashboardEventsManager,
                                                                                  DashboardEventsBundles::WINTER_HOLIDAYS);
      if (manager == nullptr) {
        Logger::Error("No Winter Holiday event manager!");
        return;
      }
      (manager->*command)();
    };
  };
  add("WinteHoliday RESET", winter(&DashboardEvents::WinterHolidayEventManager::DebugResetAll));
  add("WinteHoliday Complete", winter(&DashboardEvents::WinterHolidayEventManager::DebugSetComplete));
}

// Adds two commands for each bundle name in the module's supported_events setting. The setting is
// read once, at registration, so a later change to it does not alter the menu.
void DebugDashboardEvents::AddNotificationCommands() {
  DashboardEventsManagerQFModule* module = nullptr;
  // Without the module there is no list of bundles, and the notification commands are left out
  // while those from AddCommands stay.
  if (!TryGetQFModule(module) || module == nullptr) return;
  const std::string list = module->supported_events.AsString();
  std::vector<std::string> bundles;
  // Splits the list at its commas. For "a,b" the first comma is at 1, which gives "a" and moves
  // begin to 2; the next search finds none, so "b" is added and the loop ends. Spaces are not
  // trimmed and empty pieces are kept: "a,,b" gives three entries, the middle one empty.
  for (std::size_t begin = 0;;) {
    const std::size_t end = list.find(',', begin);
    // The second argument of substr is a length, not an end position, hence end - begin. The last
    // piece has no comma after it and takes the rest of the string.
    bundles.push_back(list.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
    if (end == std::string::npos) break;
    begin = end + 1;
  }
  for (const std::string& bundle : bundles) {
    for (const bool start : {true, false}) {
      // A bundle "x" gives "Dashboard Events/Notifications/x Start" and the same path with " End".
      // Name and flag are captured by value because the vector and both loop variables are gone by
      // the time the command runs.
      eventBus->Publish(DebugChannel::AddDebugFunction(
          std::string(kDebugEventsMenu) + "Notifications/" + bundle + (start ? " Start" : " End"), [bundle, start] {
            // The id, the app name and the text are all looked up here, when the command runs. A
            // std::exception from any of these lookups or from the scheduling is logged and does
            // not reach the menu's caller.
            try {
              Notifications::NotificationsProviderManager::Instance().ScheduleLocalNotification(
                  Notifications::NotificationsIDs::GetDashboardEventNotificationId(bundle, start),
                  ConfigManager::ConfigMain().App_name(),
                  DashboardEventsNotificationsManager::GetNotificationText(bundle, start), kNotificationDelaySeconds);
            } catch (const std::exception& error) {
              Logger::Exception(error);
            }
          }));
    }
  }
}

namespace {
// Every run of a variant with live events has the events' debug commands (in development builds).
void AddDebugDashboardEvents(Launch&) {
  // The object is created in any build; the debug-build test in Start is what keeps it idle
  // elsewhere.
  platform::SceneObject::Create("DebugDashboardEvents")->AddComponent<DebugDashboardEvents>();
}
// Nothing refers to these two objects by name. Constructing them ties the function to a variant,
// so another variant needs a registration of its own.
const VariantAdditionRegistration debugDashboardEventsAddition{"orlun", AddDebugDashboardEvents};
const VariantAdditionRegistration sedrinDebugDashboardEventsAddition{"sedrin", AddDebugDashboardEvents};
}  // namespace

}  // namespace Quenfold
