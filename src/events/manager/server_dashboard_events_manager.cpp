/*
 * Keeps the list of dashboard events, picks the one that counts as active and records what the
 * player completed. The list comes from storage first; once the user manager, leaderboard types
 * and DXL manager are known, it is asked from the server, and a readable reply replaces it while
 * player data is carried over by slug. Timers, storage and UpdatedEventsFromServer follow from
 * each parsed reply. Completed slugs and challenge progress are read from the DXL document and
 * written back as bus messages. Status changes also create and retire the internal managers of
 * special events, through factories registered by bundle.
 */
#include "events/manager/server_dashboard_events_manager.h"

#include <algorithm>
#include <exception>
#include <map>
#include <set>
#include <utility>

#include "account/dxl/dxl_document.h"
#include "account/dxl_event_channel.h"
#include "account/dxl_manager.h"
#include "account/player_properties_channel.h"
#include "account/user_manager.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/config/config_main.h"
#include "core/config/config_manager.h"
#include "core/config/config_urls.h"
#include "core/modules/qf_module_channel.h"
#include "core/util/exceptions.h"
#include "core/util/invariant_text.h"
#include "core/util/logger.h"
#include "core/util/string_dictionary.h"
#include "economy/currencies_channel.h"
#include "events/dashboard_events_bundles.h"
#include "events/dashboard_events_channel.h"
#include "events/manager/dashboard_events_manager_qf_module.h"
#include "leaderboards/leaderboard_types.h"
#include "net/persistent_connection_channel.h"
#include "net/web/web_request.h"
#include "orlun/orlun_leaderboard_run.h"
#include "platform/scene/engine.h"
#include "platform/system/crash_reporter.h"
#include "round/game_channel.h"
#include "round/iend_game_result.h"
#include "core/time/timestamp_manager.h"

namespace Quenfold {

namespace {

using ManagerAnnouncement = StickyChannel::ProviderRequestAsync<DashboardEventsManager>;
constexpr const char* kEventsWebRequestTab = "webrequest";

// Built on first use, so a factory can be registered from another file's static initializer
// whatever order those run in.
std::vector<std::pair<std::string, ServerDashboardEventsManager::InternalManagerFactory>>& InternalManagerFactories() {
  static std::vector<std::pair<std::string, ServerDashboardEventsManager::InternalManagerFactory>> factories;
  return factories;
}

ServerDashboardEventsManager::NotificationsManagerFactory& NotificationsManagerMaker() {
  static ServerDashboardEventsManager::NotificationsManagerFactory factory;
  return factory;
}

std::int64_t EventsServerNow() { return TimestampManager::Instance().GetServerTimestamp(); }

void FillWebRequestTab(const std::optional<std::string>& response, const std::optional<std::string>& error, int code) {
  // Cleared first so that values from an earlier failure do not mix with this one.
  platform::CrashReporter::ClearTab(kEventsWebRequestTab);
  platform::CrashReporter::AddToTab(kEventsWebRequestTab, "response", response.value_or(""));
  platform::CrashReporter::AddToTab(kEventsWebRequestTab, "error", error.value_or(""));
  platform::CrashReporter::AddToTab(kEventsWebRequestTab, "code", std::to_string(code));
}

}  // namespace

void to_json(Json& json, const DashboardEventList& events) {
  Json list = Json::array();
  for (const auto& event : events.list) list.push_back(*event);
  json = Json{{"list", std::move(list)}};
}

// A missing "list" or one that is not an array throws before the target is cleared. An item that
// fails to read throws later and leaves the items read before it.
void from_json(const Json& json, DashboardEventList& events) {
  const Json& list = json.at("list");
  if (!list.is_array()) throw std::invalid_argument("list is not an array");
  events.list.clear();
  for (const Json& item : list) {
    auto event = std::make_unique<DashboardEvent>();
    from_json(item, *event);
    events.list.push_back(std::move(event));
  }
}

// Registering a bundle twice replaces its factory, so there is one entry per bundle and
// AddInternalManagerIfDue can stop at the first name that matches.
void ServerDashboardEventsManager::RegisterInternalManager(const std::string& bundle, InternalManagerFactory factory) {
  auto& factories = InternalManagerFactories();
  for (auto& entry : factories) {
    if (entry.first == bundle) {
      entry.second = std::move(factory);
      return;
    }
  }
  factories.emplace_back(bundle, std::move(factory));
}

void ServerDashboardEventsManager::ClearInternalManagerFactories() { InternalManagerFactories().clear(); }

// The constructor reads this factory, so setting it has no effect on a manager that already
// exists.
void ServerDashboardEventsManager::SetNotificationsManagerFactory(NotificationsManagerFactory factory) {
  NotificationsManagerMaker() = std::move(factory);
}

ServerDashboardEventsManager::ServerDashboardEventsManager(DashboardEventsManagerQFModule* eventsModule)
    : module(eventsModule) {
  // With a null or disabled module the manager stays inert: no storage, no listeners, an empty
  // list. Methods that can still be called check module or eventsStorage for null.
  if (module == nullptr || !module->enabled.AsBool()) return;
  if (module->send_local_notifications.AsBool() && NotificationsManagerMaker()) {
    notificationsManager = NotificationsManagerMaker()(*module);
  }
  eventsStorage = DashboardEventsStorage::Create<DashboardEventsStorage>();
  // The cached list has to be in place before AttachListeners, which can reach
  // AfterProviderReceived and so announce this manager to code that reads the list.
  LoadFromCache();
  AttachListeners();
}

ServerDashboardEventsManager::~ServerDashboardEventsManager() {
  // It keeps a pointer to this manager from the messages.
  notificationsManager.reset();
  // Unsubscribed before the lists are emptied, so no message is handled by a half-destroyed
  // manager.
  EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this));
  if (failedRequestSequence) failedRequestSequence->Kill();
  if (retiredRelease_) retiredRelease_->Kill();
  ClearSpecialEventsManagers();
  ClearAllDashboardEvents();
  // Late subscribers must not receive a manager that is gone.
  IEventBus& bus = EventBus::Instance();
  // The announcement is published only after initComplete is set, so before that there is none of
  // this manager's to remove.
  if (initComplete) bus.RemoveStickyEvents<ManagerAnnouncement>();
}

// Seconds of running time, used for the request throttle alone; event dates are compared with
// EventsServerNow instead. Without an engine it stays at 0.
float ServerDashboardEventsManager::GameNow() {
  platform::Engine* engine = platform::Engine::CurrentOrNull();
  return engine != nullptr ? engine->GetTime().RealtimeSinceStartup() : 0.0f;
}

void ServerDashboardEventsManager::AttachListeners() {
  IEventBus& bus = EventBus::Instance();
  ListenerOwner* owner = this;
  if (module->request_at_init.AsBool()) {
    // Set before the wait is published, because TellSplashFinished does nothing while the flag is
    // false.
    splashScreenLoad = true;
    bus.Publish(std::make_shared<StickyChannel::SplashWaitForLoad>(kSplashName));
    // Upper limit of the splash wait. The server's reply, its failure or the end of module loading
    // may end it sooner, and whichever comes first wins.
    DelayedCall(module->splash_screen_wait_duration.AsFloat(), [this] { TellSplashFinished(); });
    // Services missing once every module has loaded do not come at start: no request can be
    // sent, so the splash waits for none (the cached list is known already).
    bus.AddListener<QFModuleChannel::ModulesLoadFinished>(owner, [this](QFModuleChannel::ModulesLoadFinished&) {
      if (!initComplete) TellSplashFinished();
    });
  }
  bus.AddListener<StickyChannel::ProviderRequestAsync<DXLManager>>(
      owner, [this](StickyChannel::ProviderRequestAsync<DXLManager>& e) {
        dxlManager = e.Instance();
        AfterProviderReceived();
      });
  if (UserManager::HasInstance()) userManager = &UserManager::Instance();
  AfterProviderReceived();
  bus.AddListener<StickyChannel::ProviderRequestAsync<ILeaderboardTypes>>(
      owner, [this](StickyChannel::ProviderRequestAsync<ILeaderboardTypes>& e) {
        ldbTypesManager = e.Instance();
        AfterProviderReceived();
      });
  // Not one of the services AfterProviderReceived waits for: it is used only in IsEventValid, so a
  // late arrival changes which events pass there and holds up no request.
  bus.AddListener<StickyChannel::ProviderRequestAsync<IOrlunLeaderboardRun>>(
      owner, [this](StickyChannel::ProviderRequestAsync<IOrlunLeaderboardRun>& e) { orlunStorage = e.Instance(); });
  bus.AddListener<DashboardEventsChannel::UpdateEventsDataFromServer>(
      owner, [this](DashboardEventsChannel::UpdateEventsDataFromServer& e) {
        // Forgetting the last success lifts the throttle for this call. A request already in
        // flight still makes UpdateEventsDataFromServer return at once.
        if (e.forceServerUpdate) lastServerSuccessTime.reset();
        UpdateEventsDataFromServer();
      });
  bus.AddListener<DxlEventChannel::ResetDeviceFlags>(owner, [this](DxlEventChannel::ResetDeviceFlags& e) {
    dxlManager = e.manager;
    // Only a change of identity drops the list. It must be empty before the new request, since
    // parsing copies player data from listed events with the same slug and would pass the former
    // player's marks to the next one.
    if (!e.isFromIdentitySwitch) return;
    lastServerSuccessTime.reset();
    ClearSpecialEventsManagers();
    ClearAllDashboardEvents();
    UpdateEventsDataFromServer();
  });
  bus.AddListener<PersistentConnectionChannel::OnConnectRequestFinished>(
      owner, [this](PersistentConnectionChannel::OnConnectRequestFinished& e) {
        if (e.connected) UpdateEventsDataFromServer();
      });
  bus.AddListener<DashboardEventsChannel::SetEventCompleteStatus>(
      owner, [this](DashboardEventsChannel::SetEventCompleteStatus& e) {
        // The slug takes precedence over the pointer when a message carries both; either way a
        // completion may pay its reward.
        if (!e.dashboardEventSlug.empty()) {
          SetEventComplete(e.dashboardEventSlug, e.eventCompleted);
        } else if (e.dashboardEvent != nullptr) {
          SetEventComplete(e.dashboardEvent, e.eventCompleted, true);
        }
      });
  bus.AddListener<DashboardEventsChannel::SaveEventsOnStorage>(
      owner, [this](DashboardEventsChannel::SaveEventsOnStorage&) { SaveDashboardEventsOnStorage(); });
  bus.AddListener<PlayerPropertiesChannel::LoginTimesUpdated>(
      owner, [this](PlayerPropertiesChannel::LoginTimesUpdated&) { AtLoginTimesUpdated(); });
  bus.AddListener<DashboardEventsChannel::UpdateEventLimitedItems>(
      owner, [this](DashboardEventsChannel::UpdateEventLimitedItems& e) { SendUpdateEvent(e.dashboardEvent); });
  bus.AddListener<GameChannel::BeforeStopGame>(owner, [this](GameChannel::BeforeStopGame& e) {
    AtBeforeStopGame(e.gameResult != nullptr && e.gameResult->IsAnyWin());
  });
  bus.AddListener<DashboardEventsChannel::EventStatusChanged>(
      owner, [this](DashboardEventsChannel::EventStatusChanged&) { UpdateSpecialEventManagers(); });
}

void ServerDashboardEventsManager::AfterProviderReceived() {
  // Called after each provider arrives, in whatever order they come; nothing happens until all
  // three are present. A later repeat asks and announces again, and the in-flight flag and the
  // throttle hold back the extra request.
  if (userManager == nullptr || ldbTypesManager == nullptr || dxlManager == nullptr) return;
  // Must precede the request below, which is not sent while initComplete is false.
  initComplete = true;
  if (module->request_at_init.AsBool()) UpdateEventsDataFromServer([this] { TellSplashFinished(); });
  EventBus::Instance().Publish(std::make_shared<ManagerAnnouncement>(this));
}

void ServerDashboardEventsManager::TellSplashFinished() {
  // Several paths end the splash wait; the flag lets the first publish and turns the rest into
  // no-ops.
  if (!splashScreenLoad) return;
  splashScreenLoad = false;
  EventBus::Instance().Publish(std::make_shared<StickyChannel::SplashFinishedLoading>(kSplashName));
}

// Joins base, lower-case project name, version and call: with base B, project name "Abc" and
// version 3, GetEvents gives B/abc/v3/GetEvents. Both callers catch exceptions from here and then
// send nothing.
std::string ServerDashboardEventsManager::ApiUrl(const char* call) const {
  const std::string project = InvariantText::ToLower(ConfigMain::ProjectCodeName(ConfigManager::ConfigMain().projectCode));
  return ConfigManager::ConfigUrls().Qfapi_base() + "/" + project + "/v" +
         std::to_string(module->events_manager_version.AsInt()) + "/" + call;
}

// Sends at most one list request at a time. The callback belongs to the request this call sends:
// it runs after the reply or the failure, and is not called when the method returns early.
void ServerDashboardEventsManager::UpdateEventsDataFromServer(std::function<void()> callback) {
  if (requestInprogress) return;
  // Not ready to ask (no account services yet, as offline): the views that wait read the list kept.
  if (!initComplete) {
    EventBus::Instance().Publish(DashboardEventsChannel::UpdatedEventsFromServer(this));
    return;
  }
  // Within the throttle the kept list is announced instead, so waiting views still get an answer.
  // With a throttle of 60, a success at 100 and a call at 130 sends nothing, while a call at 160
  // does.
  if (lastServerSuccessTime && GameNow() - *lastServerSuccessTime < serverRequestThrottle) {
    EventBus::Instance().Publish(DashboardEventsChannel::UpdatedEventsFromServer(this));
    return;
  }
  std::string url;
  try {
    url = ApiUrl("GetEvents");
  } catch (const std::exception& error) {
    Logger::Exception(error);
    return;
  }
  // Set before Execute, because the callbacks clear it: were one to run inside Execute, setting it
  // afterwards would block later requests.
  requestInprogress = true;
  // This request takes the place of the scheduled retry; if it fails too, OnEventsFailed schedules
  // a new one.
  if (failedRequestSequence) {
    failedRequestSequence->Kill();
    failedRequestSequence.reset();
  }
  WebRequest::Options options(module->events_time_out_duration.AsInt());
  options.requestType = WebRequest::RequestType::WebSocket;
  WebRequest::WebRequestCallback callbacks;
  // The reply can arrive after this manager is destroyed. The token is checked before this is
  // touched.
  platform::LivenessToken alive = liveness_.Token();
  callbacks.onSuccess = [this, alive, callback](const WebRequest::Result& result) {
    if (platform::IsAlive(alive)) OnEventsReply(result.response, callback);
  };
  callbacks.onFail = [this, alive, callback](const WebRequest::Result& result) {
    if (platform::IsAlive(alive)) OnEventsFailed(result.statusCode, result.response, result.error, callback);
  };
  StringDictionary params;
  WebRequest::Create()->Execute(url, params, std::move(callbacks), options);
}

void ServerDashboardEventsManager::OnEventsReply(const std::optional<std::string>& response,
                                                 const std::function<void()>& callback) {
  // Released before parsing, whose messages may lead a listener to ask for the list again.
  requestInprogress = false;
  listAnsweredByServer_ = response.has_value();
  ParseDashboardEventsResponseToObjects(response, true);
  if (callback) callback();
  // An empty reply counts as a success as well: the list stays as it was and the throttle period
  // starts.
  lastServerSuccessTime = GameNow();
}

void ServerDashboardEventsManager::OnEventsFailed(int statusCode, const std::optional<std::string>& response,
                                                  const std::optional<std::string>& error,
                                                  const std::function<void()>& callback) {
  requestInprogress = false;
  // Status -1 is neither reported nor logged as an error, but it is retried like other failures.
  if (statusCode != -1) {
    FillWebRequestTab(response, error, statusCode);
    Logger::Error("DashboardEvents request failed " + std::to_string(statusCode));
  }
  const int minutes = module->minutes_retry_after_fail.AsInt();
  // The setting is in minutes and the delay in seconds: 5 gives 300.
  failedRequestSequence = DelayedCall(static_cast<float>(minutes) * 60.0f, [this] {
    // Dropped first, otherwise UpdateEventsDataFromServer would find the handle and kill the call
    // that is running it.
    failedRequestSequence.reset();
    UpdateEventsDataFromServer();
  });
  // The kept list still needs its countdowns and completion checks when the server cannot be
  // reached.
  StartEventTimer();
  if (callback) callback();
  Logger::Info("failed request - wait and retry after " + std::to_string(minutes));
  EventBus::Instance().Publish(DashboardEventsChannel::UpdatedEventsFromServer(this));
}

// Replaces the list only if the text parses; on a parse failure the old events stay, and timers,
// storage and the update message follow all the same. Missing or empty text returns earlier,
// without a message.
void ServerDashboardEventsManager::ParseDashboardEventsResponseToObjects(const std::optional<std::string>& text,
                                                                         bool storeEvents) {
  if (!text || text->empty()) {
    Logger::Warn("Dashboard events as JSON null or empty!");
    return;
  }
  std::vector<std::unique_ptr<DashboardEvent>> parsed;
  if (DashboardEventReader::TryParse(*text, parsed)) {
    // The player's marks are copied while the old events still exist, since the clearing below
    // destroys them. An event whose slug was not listed keeps just what the reply gave it.
    for (const auto& old : allDashboardEvents.list) {
      for (const auto& fresh : parsed) {
        if (fresh->slug == old->slug) {
          fresh->CopyUserData(*old);
          break;
        }
      }
    }
    ClearAllDashboardEvents();
    allDashboardEvents.list = std::move(parsed);
  }
  // Runs before saving, so that completions it finds are stored with the list.
  StartEventTimer();
  if (storeEvents) SaveDashboardEventsOnStorage();
  EventBus::Instance().Publish(DashboardEventsChannel::UpdatedEventsFromServer(this));
}

void ServerDashboardEventsManager::LoadFromCache() {
  std::optional<DashboardEventList> stored;
  try {
    stored = eventsStorage->GetDashboardEventsFromStorage();
  } catch (const std::exception& error) {
    Logger::Exception(error);
  }
  // A cache that cannot be read is treated as an empty one: the error is logged and the list
  // starts with no events.
  allDashboardEvents.list.clear();
  if (stored) allDashboardEvents.list = std::move(stored->list);
}

void ServerDashboardEventsManager::SaveDashboardEventsOnStorage() {
  if (eventsStorage == nullptr) return;
  eventsStorage->SaveDashboardEventsOnStorage(allDashboardEvents);
}

void ServerDashboardEventsManager::ClearAllDashboardEvents() {
  // Each running timer's callback holds a raw pointer to its event, so timers are stopped before
  // the events are destroyed.
  for (const auto& event : allDashboardEvents.list) event->StopTimer();
  allDashboardEvents.Clear();
}

void ServerDashboardEventsManager::StartEventTimer() {
  // The list may change under a completion's messages: walk a snapshot of it.
  std::vector<DashboardEvent*> events;
  for (const auto& event : allDashboardEvents.list) events.push_back(event.get());
  for (DashboardEvent* event : events) {
    try {
      CheckIfEventCompleteAfterParse(*event);
    } catch (const MalformedEventException& error) {
      // One malformed supply must not keep the others from their countdowns.
      Logger::Exception(error);
    }
    // Also reached when the check above threw a MalformedEventException, so that event keeps its
    // own countdown too.
    StartEventTimer(*event);
  }
  const DashboardEvent* active = FindActiveEvent();
  // Null asks for the stored challenge progress to be removed. FindActiveEvent runs first because
  // it reads that progress to decide whether a challenge in its post phase still counts; as long
  // as one does, the progress is kept.
  if (active == nullptr || !active->isChallenge) SaveChallengeEventsProgressInDXL(nullptr);
  UpdateSpecialEventManagers();
}

void ServerDashboardEventsManager::StartEventTimer(DashboardEvent& event) {
  DashboardEvent* target = &event;
  // The callback comes back here and restarts the timer from the server time of that moment. It
  // relies on the event staying at the same address, which holds while the list owns it through a
  // unique_ptr.
  event.StartTimer(EventsServerNow(), [this, target] { StartEventTimer(*target); });
}

bool ServerDashboardEventsManager::IsEventValid(DashboardEvent& event) const {
  if (module == nullptr || !module->IsSuportedEvent(event.functionalityBundle)) return false;
  if (!event.enabled) return false;
  // An event is still valid in the very second it expires: with expiration 1000 it passes at 1000
  // and fails at 1001.
  if (event.GetExpirationDate() < EventsServerNow()) return false;
  if (!event.IsLeaderboardValid(orlunStorage)) return false;
  // Until the user manager is known the player is treated as a non-payer, so events are matched
  // against that status.
  const PayingStatus paying = userManager != nullptr ? userManager->UserPayingStatus() : PayingStatus::nonPayer;
  if (!event.IsPayingStatusValid(paying)) return false;
  return event.IsPlatformValid(ConfigManager::ConfigMain().projectRuntimePlatform);
}

std::vector<DashboardEvent*> ServerDashboardEventsManager::GetValidDashboardEvents() const {
  std::vector<DashboardEvent*> valid;
  for (const auto& event : allDashboardEvents.list) {
    if (IsEventValid(*event)) valid.push_back(event.get());
  }
  return valid;
}

// Looser than GetValidDashboardEvents: expiry, leaderboard, paying status and platform are not
// checked. The result is ordered by end date, and events that end together keep their list order.
std::vector<DashboardEvent*> ServerDashboardEventsManager::GetEnabledDashboardEvents() const {
  std::vector<DashboardEvent*> enabled;
  for (const auto& event : allDashboardEvents.list) {
    if (event->enabled && module != nullptr && module->IsSuportedEvent(event->functionalityBundle))
      enabled.push_back(event.get());
  }
  std::stable_sort(enabled.begin(), enabled.end(),
                   [](const DashboardEvent* a, const DashboardEvent* b) { return a->endDateTime < b->endDateTime; });
  return enabled;
}

// Picks one event in five passes, list order deciding within a pass: active and completed, active,
// post phase and completed, pre phase, other post phase. So with A in its post phase and B in its
// pre phase, A wins if the player completed it and B wins otherwise. Null means no valid event is
// in one of these phases.
DashboardEvent* ServerDashboardEventsManager::FindActiveEvent() const {
  const std::int64_t t = EventsServerNow();
  const std::vector<DashboardEvent*> valid = GetValidDashboardEvents();
  if (valid.empty()) return nullptr;
  // A challenge shows its post phase only to a player who made progress in it or saw it while
  // active. Other events have no such condition.
  const auto tookPart = [this](DashboardEvent* e) {
    return !e->isChallenge || GetChallengeEventsProgress(e->slug) > 0 || e->activeSeen;
  };
  const auto completed = [](DashboardEvent* e) { return e->hasEventCompleted && e->eventCompletedByUser; };
  for (DashboardEvent* e : valid) {
    if (e->GetCurrentStatus(t) == DashboardEvent::Status::Active && completed(e)) return e;
  }
  for (DashboardEvent* e : valid) {
    if (e->GetCurrentStatus(t) == DashboardEvent::Status::Active) return e;
  }
  for (DashboardEvent* e : valid) {
    if (e->IsInPostDuration(t) && completed(e) && tookPart(e)) return e;
  }
  for (DashboardEvent* e : valid) {
    if (e->IsInPreDuration(t)) return e;
  }
  for (DashboardEvent* e : valid) {
    if (e->IsInPostDuration(t) && tookPart(e)) return e;
  }
  return nullptr;
}

// Throws when no event is active, so callers must first check that there is one; IsEventActive and
// IsEventInPost answer false instead.
DashboardEvent::Status ServerDashboardEventsManager::GetActiveEventStatus() const {
  DashboardEvent* active = FindActiveEvent();
  if (active == nullptr) throw InvalidOperationException("No active event!");
  return active->GetCurrentStatus(EventsServerNow());
}

DashboardEvent::Status ServerDashboardEventsManager::GetEventStatus(DashboardEvent& event) const {
  return event.GetCurrentStatus(EventsServerNow());
}

// The pointer is good only until the list is next replaced or cleared. Keep the slug, not the
// pointer, across a refresh.
const DashboardEvent* ServerDashboardEventsManager::FindEvent(std::string_view slug) const {
  for (const auto& event : allDashboardEvents.list) {
    if (event->slug == slug) return event.get();
  }
  return nullptr;
}

DashboardEvent::Status ServerDashboardEventsManager::GetStatusOf(const DashboardEvent& event) const {
  // The list's events are this manager's own; asking only fills their status cache.
  return const_cast<DashboardEvent&>(event).GetCurrentStatus(EventsServerNow());
}

// Asks about the single event FindActiveEvent chose. If two events are in their active phase, the
// bundle of the one not chosen gives false.
bool ServerDashboardEventsManager::IsEventActive(std::string_view bundle) const {
  DashboardEvent* active = FindActiveEvent();
  return active != nullptr && active->functionalityBundle == bundle &&
         active->GetCurrentStatus(EventsServerNow()) == DashboardEvent::Status::Active;
}

bool ServerDashboardEventsManager::IsEventInPost(std::string_view bundle) const {
  DashboardEvent* active = FindActiveEvent();
  return active != nullptr && active->functionalityBundle == bundle &&
         active->GetCurrentStatus(EventsServerNow()) == DashboardEvent::Status::PostEvent;
}

bool ServerDashboardEventsManager::HasActionButton(const DashboardEvent& event) const {
  return HasActionButton(event.functionalityBundle);
}

bool ServerDashboardEventsManager::HasActionButton(std::string_view bundle) const {
  return module != nullptr && module->EventHasAction(bundle);
}

// Negative once the event has started: start 1000 at server time 1060 gives -60.
std::int64_t ServerDashboardEventsManager::GetSecondsUntilStart(const DashboardEvent& event) const {
  return event.startDateTime - EventsServerNow();
}

void ServerDashboardEventsManager::RetireInternalManager(std::unique_ptr<IDashboardEventInternalManager> manager) {
  manager->RemoveListeners();
  // It may be on the stack of the delivery that removed it: it goes on the next frame.
  retiredInternalManagers_.push_back(std::move(manager));
  // One delayed call releases everything retired in the meantime; a second manager retired in the
  // same frame just joins the list.
  if (!retiredRelease_ || !retiredRelease_->IsActive()) {
    retiredRelease_ = DelayedCall(0.0f, [this] {
      retiredRelease_.reset();
      retiredInternalManagers_.clear();
    });
  }
}

// Keeps at most one manager per bundle. A bundle with no factory, or a factory that returns null,
// simply leaves the event without one.
void ServerDashboardEventsManager::AddInternalManagerIfDue(const char* bundle, bool due) {
  if (!due || IsManagerInitialized(bundle)) return;
  for (const auto& [name, factory] : InternalManagerFactories()) {
    if (name != bundle || !factory) continue;
    std::unique_ptr<IDashboardEventInternalManager> made = factory();
    if (made != nullptr) eventsInternalManagers.push_back(std::move(made));
    return;
  }
}

// Retires managers whose event is no longer active, then creates those that are due. Safe to
// repeat is not assumed by callers, who run it on every status change and after each pass over the
// timers.
void ServerDashboardEventsManager::UpdateSpecialEventManagers() {
  if (!eventsInternalManagers.empty()) {
    std::vector<std::unique_ptr<IDashboardEventInternalManager>> kept;
    std::vector<std::unique_ptr<IDashboardEventInternalManager>> removed;
    for (auto& manager : eventsInternalManagers) {
      (IsEventActive(manager->GetManagerEventBundle()) ? kept : removed).push_back(std::move(manager));
    }
    // Stored before the others are retired, so a lookup by bundle made while their listeners are
    // being removed no longer finds them.
    eventsInternalManagers = std::move(kept);
    for (auto& manager : removed) RetireInternalManager(std::move(manager));
  }
  using B = DashboardEventsBundles;
  AddInternalManagerIfDue(B::SPEED_CLIMBER, IsEventActive(B::SPEED_CLIMBER));
  AddInternalManagerIfDue(B::WIN_STREAK, IsEventActive(B::WIN_STREAK));
  // This bundle and the next are due in the post phase as well; the rest are due only while
  // active.
  AddInternalManagerIfDue(B::XPROMO_CRV_ORL, IsEventActive(B::XPROMO_CRV_ORL) || IsEventInPost(B::XPROMO_CRV_ORL));
  AddInternalManagerIfDue(B::XPROMO_ORL_CRV, IsEventActive(B::XPROMO_ORL_CRV) || IsEventInPost(B::XPROMO_ORL_CRV));
  AddInternalManagerIfDue(B::MAGIC_DISCOVER, IsEventActive(B::MAGIC_DISCOVER));
  AddInternalManagerIfDue(B::THE_TREASURE_HUNT, IsEventActive(B::THE_TREASURE_HUNT));
  AddInternalManagerIfDue(B::WINTER_HOLIDAYS, IsEventActive(B::WINTER_HOLIDAYS));
}

void ServerDashboardEventsManager::ClearSpecialEventsManagers() {
  // Taken out of the member first, so lookups by bundle find nothing while the listeners are
  // removed.
  std::vector<std::unique_ptr<IDashboardEventInternalManager>> removed = std::move(eventsInternalManagers);
  eventsInternalManagers.clear();
  for (auto& manager : removed) manager->RemoveListeners();
  // Dropped now only when no delivery can hold them: a frame later otherwise.
  for (auto& manager : removed) retiredInternalManagers_.push_back(std::move(manager));
  if (!retiredInternalManagers_.empty() && (!retiredRelease_ || !retiredRelease_->IsActive()) &&
      platform::Engine::CurrentOrNull() != nullptr) {
    retiredRelease_ = DelayedCall(0.0f, [this] {
      retiredRelease_.reset();
      retiredInternalManagers_.clear();
    });
  }
}

bool ServerDashboardEventsManager::IsManagerInitialized(std::string_view bundle) const {
  for (const auto& manager : eventsInternalManagers) {
    if (manager->GetManagerEventBundle() == bundle) return true;
  }
  return false;
}

// The manager stays owned here and may be retired at the next status change, so callers should ask
// again rather than keep the pointer.
IDashboardEventInternalManager* ServerDashboardEventsManager::GetEventInternalManager(std::string_view bundle) {
  for (const auto& manager : eventsInternalManagers) {
    if (manager->GetManagerEventBundle() == bundle) return manager.get();
  }
  return nullptr;
}

const DXLDocument* ServerDashboardEventsManager::CurrentDocument() const {
  return dxlManager != nullptr ? dxlManager->currentDocument : nullptr;
}

// Marks the event, then writes the completed slugs to the document if there is one, then pays and
// announces. Without a document only the event itself carries the mark, and
// CheckIfEventCompleteAfterParse can write it on a later pass.
void ServerDashboardEventsManager::SetEventComplete(DashboardEvent* event, bool eventCompleted, bool payOurReaward) {
  if (event == nullptr) {
    Logger::Error("SetEventComplete - event is null");
    return;
  }
  // The slug is the key in the document, so an event without one, or one that has no completed
  // state, is refused.
  if (!event->hasEventCompleted || event->slug.empty()) {
    Logger::Error("SetEventComplete - event not valid to be set as complete/uncomplete: " + event->name);
    return;
  }
  event->SetEventComplete(eventCompleted, false);
  Logger::Info((eventCompleted ? "SetEventComplete: " : "SetEventUncomplete: ") + event->ToString());
  if (const DXLDocument* document = CurrentDocument()) {
    // The stored list is read, changed and sent back whole. From "a,b", completing c gives "a,b,c"
    // and undoing a gives "b"; completing b again leaves it unchanged.
    std::vector<std::string> slugs = GetCompletedEventsFromDXLDocument(document);
    const auto at = std::find(slugs.begin(), slugs.end(), event->slug);
    if (eventCompleted && at == slugs.end()) slugs.push_back(event->slug);
    if (!eventCompleted && at != slugs.end()) slugs.erase(at);
    std::string joined;
    for (const std::string& slug : slugs) joined += (joined.empty() ? "" : ",") + slug;
    Json data = Json::object();
    data["version"] = module->events_manager_version.AsInt();
    data[dxlCompletedEventsKey] = joined;
    EventBus::Instance().Publish(DxlEventChannel::CustomDataUpdated(dxlEventsDataKey, std::move(data), false));
  }
  if (eventCompleted && payOurReaward) {
    const int reward = GetRewardForEvent(*event);
    if (reward >= 1) {
      const CurrencyName currency = GetRewardTypeForEvent(*event);
      // The amount is not credited here for an event with a reward notification, though its
      // completion is still announced below.
      if (!event->hasRewardNotification) {
        EventBus::Instance().Publish(CurrenciesChannel::UpdateCurrencyByName(currency, reward, CurrencyUpdateSource::EventReward));
      }
    }
    // A completion with payment requested ends with this message, even if the reward was below 1.
    // Other changes end with the general list update.
    EventBus::Instance().Publish(DashboardEventsChannel::EventCompletedByUser(this, event, false));
    return;
  }
  EventBus::Instance().Publish(DashboardEventsChannel::UpdatedEventsFromServer(this));
}

void ServerDashboardEventsManager::SetEventComplete(const std::string& slug, bool eventCompleted) {
  for (const auto& event : allDashboardEvents.list) {
    if (event->slug == slug) {
      SetEventComplete(event.get(), eventCompleted, true);
      return;
    }
  }
  Logger::Error("SetEventAsComplete could not find event with slug: " + slug);
}

// Reads the comma-separated slugs. A missing document, field or value gives an empty list, and a
// value of the wrong type is logged and gives the same.
std::vector<std::string> ServerDashboardEventsManager::GetCompletedEventsFromDXLDocument(const DXLDocument* document) {
  std::vector<std::string> slugs;
  if (document == nullptr) return slugs;
  try {
    const Json* custom = document->projectCustomDataFields();
    if (custom == nullptr || !custom->is_object()) return slugs;
    auto data = custom->find(dxlEventsDataKey);
    if (data == custom->end() || !data->is_object()) return slugs;
    auto completed = data->find(dxlCompletedEventsKey);
    if (completed == data->end() || completed->is_null()) return slugs;
    const std::string text = completed->get<std::string>();
    std::size_t begin = 0;
    while (begin <= text.size()) {
      // Without a further comma, find returns npos and min turns it into the text's length. For
      // "a,,b" the parts are 0-1, 2-2 and 3-4: the empty middle one is skipped and the result is a
      // and b.
      const std::size_t end = std::min(text.find(',', begin), text.size());
      if (end > begin) slugs.push_back(text.substr(begin, end - begin));
      begin = end + 1;
    }
  } catch (const std::exception& error) {
    Logger::Error(std::string("Could not get dashboard events slugs from DXL document: ") + error.what());
    slugs.clear();
  }
  return slugs;
}

bool ServerDashboardEventsManager::IsEventCompletedInDXL(const DashboardEvent& event) const {
  if (!event.hasEventCompleted) return false;
  const DXLDocument* document = CurrentDocument();
  if (document == nullptr) return false;
  const std::vector<std::string> slugs = GetCompletedEventsFromDXLDocument(document);
  return std::find(slugs.begin(), slugs.end(), event.slug) != slugs.end();
}

// Brings an event in line with what is already known about its completion. The order matters: a
// completion recorded in the document, or marked on the event, must be settled before the supply
// check, which is the one that pays.
void ServerDashboardEventsManager::CheckIfEventCompleteAfterParse(DashboardEvent& event) {
  if (!IsEventValid(event)) return;
  const bool basement = DashboardEventsBundles::IsBasementEvent(event.functionalityBundle);
  if (IsEventCompletedInDXL(event)) {
    event.SetEventComplete(true, basement);
    return;
  }
  if (event.eventCompletedByUser) {
    if (basement) {
      event.SetEventComplete(true, true);
    } else {
      // Writes the missing slug to the document without paying, since the event was already marked
      // complete. Basement events get only the mark, not the document entry.
      SetEventComplete(&event, true, false);
    }
    if (event.eventCompletedByUser) return;
  }
  // Reached by events not yet completed: a used-up supply completes them and pays their reward.
  if (event.HasLimitedSupply() && event.CheckCurrentLimitedSupply()) SetEventComplete(&event, true, true);
}

// All or nothing: a missing field, a wrong type or a repeated slug throws inside, and the entries
// read so far are discarded. Callers then see no progress, the same as for a player who has none.
std::vector<std::pair<std::string, int>> ServerDashboardEventsManager::GetChallengeEventsProgressFromDXL() const {
  std::vector<std::pair<std::string, int>> progress;
  const DXLDocument* document = CurrentDocument();
  if (document == nullptr) return progress;
  try {
    const Json* custom = document->projectCustomDataFields();
    if (custom == nullptr || !custom->is_object()) return progress;
    auto stored = custom->find(dashboardEventProgressKey);
    if (stored == custom->end() || !stored->is_object()) return progress;
    auto array = stored->find("events_array");
    if (array == stored->end()) return progress;
    for (const Json& item : array->get_ref<const Json::array_t&>()) {
      std::string slug = item.at("event_slug").get<std::string>();
      const int value = item.at("progress").get<int>();
      for (const auto& entry : progress) {
        if (entry.first == slug) throw ArgumentException("An item with the same key has already been added: " + slug);
      }
      progress.emplace_back(std::move(slug), value);
    }
  } catch (const std::exception& error) {
    Logger::Error(std::string("Could not load challenge events progress from DXL : ") + error.what());
    progress.clear();
  }
  return progress;
}

int ServerDashboardEventsManager::GetChallengeEventsProgress(std::string_view slug) const {
  // The document keeps slugs in lower case: they are looked up the same way.
  const std::string key = InvariantText::ToLower(slug);
  for (const auto& [stored, value] : GetChallengeEventsProgressFromDXL()) {
    if (stored == key) return value;
  }
  return 0;
}

// Adds to the stored value, or starts a new entry at delta. With a at 2, adding 1 for "A" gives 3,
// since slugs are compared in lower case; the entries of other events are written back unchanged.
void ServerDashboardEventsManager::UpdateChallengeEventProgressWithValue(const std::string& slug, int delta) {
  std::vector<std::pair<std::string, int>> progress = GetChallengeEventsProgressFromDXL();
  const std::string key = InvariantText::ToLower(slug);
  bool found = false;
  for (auto& [stored, value] : progress) {
    if (stored == key) {
      value += delta;
      found = true;
      break;
    }
  }
  if (!found) progress.emplace_back(key, delta);
  SaveChallengeEventsProgressInDXL(&progress);
}

// Null and empty differ: null asks for the key to be removed, while an empty list is written as an
// empty array.
void ServerDashboardEventsManager::SaveChallengeEventsProgressInDXL(const std::vector<std::pair<std::string, int>>* progress) {
  if (progress != nullptr) {
    Json array = Json::array();
    for (const auto& [slug, value] : *progress) {
      array.push_back(Json{{"event_slug", InvariantText::ToLower(slug)}, {"progress", value}});
    }
    EventBus::Instance().Publish(
        DxlEventChannel::CustomDataUpdated(dashboardEventProgressKey, Json{{"events_array", std::move(array)}}, false));
    return;
  }
  const DXLDocument* document = CurrentDocument();
  if (document == nullptr) return;
  const Json* custom = document->projectCustomDataFields();
  // Checked because StartEventTimer comes here on every pass without an active challenge; the
  // removal is published only if there is something to remove.
  if (custom != nullptr && custom->is_object() && custom->contains(dashboardEventProgressKey)) {
    EventBus::Instance().Publish(DxlEventChannel::RemoveCustomData(dashboardEventProgressKey, false));
  }
}

bool ServerDashboardEventsManager::DidUserContributedToEventProgress(const DashboardEvent& event) const {
  return event.isChallenge && event.challengeType == DashboardEvent::ChallengeType::Collective &&
         GetChallengeEventsProgress(event.slug) > 0;
}

// Filters the configured amount by kind of event. With 50 configured, a SPEED_CLIMBER event gives
// 50, and a collective ZENITH_ORLUN challenge gives 50 to a player with progress above 0. Amounts
// below 1 are returned as they are.
int ServerDashboardEventsManager::GetRewardForEvent(const DashboardEvent& event) const {
  const int reward = module->GetRewardForEvent(event);
  const std::string& bundle = event.functionalityBundle;
  if (reward < 1) return reward;
  if (bundle == DashboardEventsBundles::ZENITH_ORLUN && DidUserContributedToEventProgress(event)) return reward;
  if (bundle == DashboardEventsBundles::SPEED_CLIMBER || bundle == DashboardEventsBundles::WIN_STREAK ||
      DashboardEventsBundles::IsXpromoEvent(bundle))
    return reward;
  // Tells SetEventComplete, which pays from 1 upwards, that there is nothing to credit for this
  // bundle.
  return -1;
}

CurrencyName ServerDashboardEventsManager::GetRewardTypeForEvent(const DashboardEvent& event) const {
  return module->GetRewardTypeForEvent(event);
}

// Reports one step on the event to the server and takes the new supply from the reply. It has its
// own retries and does not touch requestInprogress, so it can overlap a list request.
void ServerDashboardEventsManager::SendUpdateEvent(DashboardEvent* event) {
  if (event == nullptr) return;
  std::string url;
  try {
    url = ApiUrl("UpdateEvent");
  } catch (const std::exception& error) {
    Logger::Exception(error);
    return;
  }
  StringDictionary params;
  params.Set("slug", event->slug);
  if (event->functionalityBundle == DashboardEventsBundles::SPECIAL_SALE_LIMITED) params.Set("type", "quotient");
  WebRequest::Options options(module->events_time_out_duration.AsInt());
  options.retryRequestOnFail = true;
  options.maxRetries = 5;
  options.requestType = WebRequest::RequestType::WebSocket;
  // Copied for the callbacks, because the event may be destroyed by a list refresh before they
  // run.
  const std::string slug = event->slug;
  platform::LivenessToken alive = liveness_.Token();
  WebRequest::WebRequestCallback callbacks;
  callbacks.onSuccess = [this, alive, slug](const WebRequest::Result& result) {
    if (!platform::IsAlive(alive)) return;
    // The list may have been refreshed meanwhile: the event is found again by its slug.
    DashboardEvent* target = nullptr;
    for (const auto& listed : allDashboardEvents.list) {
      if (listed->slug == slug) {
        target = listed.get();
        break;
      }
    }
    try {
      const std::optional<Json> reply = result.GetResponseAsJSON();
      std::unique_ptr<DashboardEvent> entry;
      const Json* data = reply && reply->is_object() && reply->contains("data") ? &reply->at("data") : nullptr;
      // Nothing is applied if the event has left the list, or if the reply has no "data" that can
      // be read as an event.
      if (target != nullptr && data != nullptr && DashboardEventReader::TryParse(*data, entry)) {
        // The supply is updated first, and a true result completes the event and pays its reward.
        if (target->UpdateCurrentLimitedSupply(entry->GetCurrentLimitedSupply())) SetEventComplete(target, true, true);
      }
    } catch (const std::exception& error) {
      Logger::Exception(error);
    }
    // This answer renews the list request's throttle too, even when its content could not be used.
    lastServerSuccessTime = GameNow();
  };
  // Captures the slug alone and uses nothing of the manager, so it needs no liveness check.
  callbacks.onFail = [slug](const WebRequest::Result& result) {
    FillWebRequestTab(result.response, result.error, result.statusCode);
    Logger::Error("Dashboard Events! Could not update progress for " + slug + " webrequest response: " +
                  result.response.value_or("") + " " + result.error.value_or("") + " code: " +
                  std::to_string(result.statusCode));
  };
  WebRequest::Create()->Execute(url, params, std::move(callbacks), options);
}

// A won game counts only towards a ZENITH_ORLUN event that is the chosen one, in its active phase
// and not yet completed by the player.
void ServerDashboardEventsManager::AtBeforeStopGame(bool won) {
  if (!won) return;
  DashboardEvent* active = FindActiveEvent();
  if (active == nullptr || active->functionalityBundle != DashboardEventsBundles::ZENITH_ORLUN) return;
  if (active->GetCurrentStatus(EventsServerNow()) != DashboardEvent::Status::Active || active->eventCompletedByUser) return;
  // This manager's own listener for the message sends the update to the server, and other
  // subscribers hear of the step as well.
  EventBus::Instance().Publish(DashboardEventsChannel::UpdateEventLimitedItems(active));
  // The player's own share, kept in the document: a value above 0 later lets the event show its
  // post phase and qualifies a collective challenge for its reward.
  UpdateChallengeEventProgressWithValue(active->slug, 1);
}

void ServerDashboardEventsManager::AtLoginTimesUpdated() {
  DashboardEvent* active = FindActiveEvent();
  // The chosen event can also be in its pre or post phase, and sessions are not counted there.
  if (active != nullptr && active->GetCurrentStatus(EventsServerNow()) == DashboardEvent::Status::Active) {
    active->IncreaseSessionCount();
  }
}

}  // namespace Quenfold
