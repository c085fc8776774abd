#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/base/qf_model.h"
#include "core/storage/file_storage.h"
#include "economy/currency.h"
#include "events/dashboard_event.h"
#include "events/dashboard_event_internal_manager.h"
#include "events/dashboard_events_manager.h"
#include "events/manager/dashboard_event_reader.h"
#include "platform/base/liveness.h"
#include "platform/tween/tween.h"

namespace Quenfold {

class DashboardEventsManagerQFModule;
class DXLDocument;
class DXLManager;
class ILeaderboardTypes;
class IOrlunLeaderboardRun;
class UserManager;

// The list of events in the server's order, as the file keeps it.
struct DashboardEventList {
  std::vector<std::unique_ptr<DashboardEvent>> list;

  std::size_t Count() const { return list.size(); }
  void Clear() { list.clear(); }
  auto begin() const { return list.begin(); }
  auto end() const { return list.end(); }
};
void to_json(Json& json, const DashboardEventList& events);
void from_json(const Json& json, DashboardEventList& events);

// "dashboardEventsStorageKey.dat" and its backup.
class DashboardEventsStorage : public FileStorage<DashboardEventList> {
 public:
  static constexpr const char* kKey = "dashboardEventsStorageKey";
  std::string GetKey() const override { return kKey; }

  std::optional<DashboardEventList> GetDashboardEventsFromStorage() { return LoadFile(); }
  // The text is taken at once, on the calling thread; the file is written on a worker.
  void SaveDashboardEventsOnStorage(const DashboardEventList& events) { SaveFile(events); }
};

// The events from the game API: the list with its file cache and refreshes, the active event,
// the rule manager of its bundle while it runs, completions with their rewards, challenge progress
// in the cloud document, and the limited-supply report.
class ServerDashboardEventsManager : public DashboardEventsManager, public QFModel {
 public:
  using InternalManagerFactory = std::function<std::unique_ptr<IDashboardEventInternalManager>()>;

  static constexpr const char* dxlEventsDataKey = "dashboard_events_data";
  static constexpr const char* dxlCompletedEventsKey = "completed_slugs";
  static constexpr const char* dashboardEventProgressKey = "dashboardEventsProgress";
  static constexpr float serverRequestThrottle = 10.0f;
  static constexpr const char* kSplashName = "DashboardEventsManager";

  explicit ServerDashboardEventsManager(DashboardEventsManagerQFModule* module);
  ~ServerDashboardEventsManager() override;

  // The rule manager of a bundle is built through the factory registered under it.
  static void RegisterInternalManager(const std::string& bundle, InternalManagerFactory factory);
  static void ClearInternalManagerFactories();
  // The event notifications stand on services later layers give: their maker is registered
  // there and called at construction, before the cache loads, when the module sends them.
  using NotificationsManagerFactory = std::function<std::unique_ptr<QFModel>(DashboardEventsManagerQFModule& module)>;
  static void SetNotificationsManagerFactory(NotificationsManagerFactory factory);

  // The list and its requests.
  void UpdateEventsDataFromServer(std::function<void()> callback = nullptr);
  void ParseDashboardEventsResponseToObjects(const std::optional<std::string>& text, bool storeEvents);
  void LoadFromCache();
  void SaveDashboardEventsOnStorage();
  void ClearAllDashboardEvents();
  void StartEventTimer();
  void StartEventTimer(DashboardEvent& event);
  void TellSplashFinished();

  // Validity and the active event.
  bool IsEventValid(DashboardEvent& event) const;
  std::vector<DashboardEvent*> GetValidDashboardEvents() const;
  std::vector<DashboardEvent*> GetEnabledDashboardEvents() const;
  const DashboardEventList& GetAllDashboardEvents() const { return allDashboardEvents; }
  DashboardEvent* FindActiveEvent() const;
  const DashboardEvent* GetActiveEvent() const override { return FindActiveEvent(); }
  // Raises InvalidOperationException "No active event!" without one.
  DashboardEvent::Status GetActiveEventStatus() const override;
  DashboardEvent::Status GetEventStatus(DashboardEvent& event) const;
  const DashboardEvent* FindEvent(std::string_view slug) const override;
  DashboardEvent::Status GetStatusOf(const DashboardEvent& event) const override;
  bool ListAnsweredByServer() const override { return listAnsweredByServer_; }
  bool IsEventActive(std::string_view bundle) const override;
  bool IsEventInPost(std::string_view bundle) const override;
  bool HasActionButton(const DashboardEvent& event) const;
  bool HasActionButton(std::string_view bundle) const;
  std::int64_t GetSecondsUntilStart(const DashboardEvent& event) const;

  // The rule managers.
  void UpdateSpecialEventManagers();
  void ClearSpecialEventsManagers();
  bool IsManagerInitialized(std::string_view bundle) const;
  IDashboardEventInternalManager* GetEventInternalManager(std::string_view bundle) override;

  // Completions, rewards and progress.
  void SetEventComplete(DashboardEvent* event, bool eventCompleted, bool payOurReaward);
  void SetEventComplete(const std::string& slug, bool eventCompleted);
  static std::vector<std::string> GetCompletedEventsFromDXLDocument(const DXLDocument* document);
  bool IsEventCompletedInDXL(const DashboardEvent& event) const;
  void CheckIfEventCompleteAfterParse(DashboardEvent& event);
  std::vector<std::pair<std::string, int>> GetChallengeEventsProgressFromDXL() const;
  int GetChallengeEventsProgress(std::string_view slug) const override;
  void UpdateChallengeEventProgressWithValue(const std::string& slug, int delta);
  void SaveChallengeEventsProgressInDXL(const std::vector<std::pair<std::string, int>>* progress);
  bool DidUserContributedToEventProgress(const DashboardEvent& event) const;
  int GetRewardForEvent(const DashboardEvent& event) const;
  CurrencyName GetRewardTypeForEvent(const DashboardEvent& event) const;
  void SendUpdateEvent(DashboardEvent* event);

  bool initComplete = false;
  bool requestInprogress = false;
  DashboardEventsManagerQFModule* module = nullptr;
  ILeaderboardTypes* ldbTypesManager = nullptr;
  UserManager* userManager = nullptr;
  DXLManager* dxlManager = nullptr;
  IOrlunLeaderboardRun* orlunStorage = nullptr;
  std::unique_ptr<DashboardEventsStorage> eventsStorage;
  DashboardEventList allDashboardEvents;
  std::optional<platform::Tween> failedRequestSequence;
  bool splashScreenLoad = false;
  // Game seconds of the last successful reply; none before the first.
  std::optional<float> lastServerSuccessTime;
  std::vector<std::unique_ptr<IDashboardEventInternalManager>> eventsInternalManagers;
  std::unique_ptr<QFModel> notificationsManager;

 private:
  void AttachListeners();
  void AfterProviderReceived();
  void OnEventsReply(const std::optional<std::string>& response, const std::function<void()>& callback);
  void OnEventsFailed(int statusCode, const std::optional<std::string>& response, const std::optional<std::string>& error,
                      const std::function<void()>& callback);
  std::string ApiUrl(const char* call) const;
  void RetireInternalManager(std::unique_ptr<IDashboardEventInternalManager> manager);
  void AddInternalManagerIfDue(const char* bundle, bool due);
  void AtBeforeStopGame(bool won);
  void AtLoginTimesUpdated();
  static float GameNow();
  const DXLDocument* CurrentDocument() const;

  // A reply of the server was read this session.
  bool listAnsweredByServer_ = false;
  // Removed rule managers live until the delivery that removed them is over.
  std::vector<std::unique_ptr<IDashboardEventInternalManager>> retiredInternalManagers_;
  std::optional<platform::Tween> retiredRelease_;
  platform::Liveness liveness_;
};

}  // namespace Quenfold
