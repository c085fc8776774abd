/*
 * Writes logged events to a storage table in debounced bursts and sends them from there in
 * batches, as Base64 JSON in the address of a GET request. AtLogEvent fills a queue,
 * ProcessThrottledWrites moves it to the table, SendDataThreaded takes a batch, SendData builds
 * the request and AtAnswer deletes or frees the rows. The first half of a send may run on the
 * pipeline thread, the rest is posted to the main one. Start prepares payload, address and
 * listeners, and DBInit must have set the table before anything is written or sent.
 */
#include "analytics/trackers/qf_analytics_tracker.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

#include "account/facebook_channel.h"
#include "account/facebook_user_data.h"
#include "analytics/trackers/qf_analytics_helper.h"
#include "analytics/trackers/qf_analytics_storage.h"
#include "core/bus/application_channel.h"
#include "core/bus/db_channel.h"
#include "core/bus/event_bus.h"
#include "core/config/config_main.h"
#include "core/config/config_manager.h"
#include "core/config/config_urls.h"
#include "core/config/config_version.h"
#include "core/storage/db_helper.h"
#include "core/storage/device_facts.h"
#include "core/storage/device_utils.h"
#include "core/storage/qf_db_manager.h"
#include "core/storage/qf_session_id.h"
#include "core/time/debounce_callback.h"
#include "core/util/debug_log.h"
#include "core/util/string_dictionary.h"
#include "core/util/string_extension.h"
#include "navigation/quit_screen_channel.h"
#include "net/persistent_connection_channel.h"
#include "net/web/web_request.h"
#include "platform/frame/clock_wait.h"
#include "platform/frame/dispatcher.h"
#include "platform/net/http_client.h"
#include "platform/net/java_system_properties.h"
#include "platform/scene/engine.h"

namespace Quenfold {

// State that the pipeline thread and the request callbacks use in place of the tracker itself. The
// thread holds it by shared pointer, while posted tasks and answers hold it weakly and do nothing
// once it is gone.
struct QFAnalyticsTracker::Shared {
  // Set in DBInit before the pipeline starts, so the thread finds it in place.
  std::shared_ptr<IQFAnalyticsStorage> table;
  int maxEventsPerBatch = 15;
  int batchSleep = 5000;
  platform::MainThreadDispatcher* dispatcher = nullptr;
  // Once set, Update does nothing more, and an error that ends the pipeline goes to the debug log
  // only.
  std::atomic<bool> appWillQuit{false};
  std::atomic<bool> inBackground{false};
  // Written by the pipeline thread as its last step and polled by Update, which then starts a new
  // one.
  std::atomic<bool> pipelineEnded{false};
  // One batch at a time: a delete or reset after one answer then touches that batch alone.
  std::atomic<bool> batchUnderWay{false};
  // Halved while the service refuses batches as too large, doubled again by each delivery.
  std::atomic<int> batchLimit{15};
  std::string analyticsURL;  // set before the pipeline starts
  // Main thread only.
  Json basePayload = Json::object();
  // "0" stands for no logged-in user.
  std::string fbId = "0";
  // Kept between batches: when reading the references fails, the batch carries the previous text.
  std::string lastSentRefs;
  // Engine time in seconds at the last answer, good or bad; Update measures the pause from it when
  // no thread is used.
  float lastSentDataTime = 0.0f;
  RequestStatus requestStatus = RequestStatus::DONE;
};

namespace {

constexpr const char* kOlderTrackerLogName = "QFAnalytics";

// A platform without a name here is sent as its number, so the field is filled for every code.
std::string OlderTrackerPlatformName(std::int32_t code) {
  switch (code) {
    case ConfigMain::kIPhonePlayer: return "IPhonePlayer";
    case ConfigMain::kAndroid: return "Android";
    default: return std::to_string(code);
  }
}

// The search goes on behind the inserted text, so a replacement that contains the placeholder is
// not replaced again. The placeholder must not be empty, since an empty one is found at every
// position and the loop would not end.
std::string OlderTrackerReplace(std::string text, std::string_view what, std::string_view with) {
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
  return text;
}

float OlderTrackerGameTime() {
  platform::Engine* engine = platform::Engine::CurrentOrNull();
  return engine != nullptr ? engine->GetTime().TimeSinceStart() : 0.0f;
}

}  // namespace

QFAnalyticsTracker::QFAnalyticsTracker() : shared_(std::make_shared<Shared>()) {}

// The thread is joined first, because destroying a std::thread that is still joinable ends the
// process. The listeners capture this object and must not outlive it.
QFAnalyticsTracker::~QFAnalyticsTracker() {
  StopPipeline();
  EventBus::Instance().RemoveAllListeners(this);
}

bool QFAnalyticsTracker::BatchUnderWay() const { return shared_->batchUnderWay; }
const std::string& QFAnalyticsTracker::AnalyticsURL() const { return shared_->analyticsURL; }

void QFAnalyticsTracker::Start() {
  QFBehaviour::Start();
  const std::string host = platform::JavaSystemProperties::GetProperty("http.proxyHost");
  const std::string port = platform::JavaSystemProperties::GetProperty("http.proxyPort");
  // Both properties are needed to form an address. The client's present settings are read and
  // written back with the proxy alone changed, and as the client is a shared instance, the proxy
  // holds for its other users too.
  if (!host.empty() && !port.empty()) {
    Logger::Warn("proxy host:" + host + ":" + port);
    platform::HttpClient::Settings settings = platform::HttpClient::Instance().GetSettings();
    settings.proxy = "http://" + host + ":" + port;
    platform::HttpClient::Instance().SetSettings(settings);
  }

  const ConfigMain& config = ConfigManager::ConfigMain();
  const DeviceFacts& device = DeviceFacts::Current();
  Json& base = shared_->basePayload;
  base["dID"] = QFDeviceID::deviceUniqueIdentifier();
  base["sID"] = QFSessionID::Get();
  base["p"] = OlderTrackerPlatformName(config.projectRuntimePlatform);
  base["v"] = ConfigManager::ConfigVersion().GetFullVersion();
  base["ds"] = std::to_string(device.ScreenWidth()) + "x" + std::to_string(device.ScreenHeight());
  base["os"] = device.OperatingSystem();
  base["sdk"] = kPayloadVersion;
  base["dm"] = device.DeviceModel();
  shared_->analyticsURL =
      OlderTrackerReplace(ConfigManager::ConfigUrls().Qfanalytics_base(), "{project}", config.Qfanalytics_code());
  // Copied once: a later change to the public field does not reach the batches. The limit starts
  // at the full size and only falls when the service refuses a batch.
  shared_->maxEventsPerBatch = MAX_EVENTS_PER_BATCH;
  shared_->batchLimit = MAX_EVENTS_PER_BATCH;
  shared_->batchSleep = batchSleep;

  throttleWrites = std::make_unique<DebounceCallback>([this] { ProcessThrottledWrites(); }, throttleWritesSeconds,
                                                      "QFAnalyticsTrackerQueue");
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<TrackingChannel::LogEvent>(this, [this](TrackingChannel::LogEvent& e) { AtLogEvent(e); });
  dbHelper = QFDBManager::dbHelperInstance;
  // The SQL table needs the database, so without a helper yet the rest of the setup waits for
  // InitDone. The memory table needs none and is made at once. Events logged in the meantime
  // gather in the queue.
  if (dbHelper == nullptr && storageSqlLite) {
    bus.AddListener<DBChannel::InitDone>(this, [this](auto&) { DBInit(); });
  } else {
    DBInit();
  }
  bus.AddListener<FacebookChannel::Login>(this, [this](FacebookChannel::Login& e) {
    shared_->fbId = e.user != nullptr ? e.user->FbId() : "0";
  });
  bus.AddListener<FacebookChannel::Logout>(this, [this](auto&) { shared_->fbId = "0"; });
  bus.AddListener<QuitScreenChannel::QuitAppMenuClosed>(
      this, [this](QuitScreenChannel::QuitAppMenuClosed& e) { AtQuitAppMenuClosed(e.exitingApp); });
  // The pipeline reads this flag after each batch and ends itself; after the game resumes, Update
  // starts it again.
  bus.AddListener<ApplicationChannel::ApplicationPaused>(this, [this](auto&) { shared_->inBackground = true; });
  bus.AddListener<ApplicationChannel::ApplicationResumed>(this, [this](auto&) { shared_->inBackground = false; });
  Log(kOlderTrackerLogName, "started");
}

void QFAnalyticsTracker::DBInit() {
  // The table is meant to be made once, as a second InitDone would replace it while the pipeline
  // is using it.
  EventBus::Instance().RemoveListener<DBChannel::InitDone>(static_cast<ListenerOwner*>(this), {});
  if (storageSqlLite) {
    if (dbHelper == nullptr) dbHelper = QFDBManager::GetHelper();
    auto sqlTable = std::make_shared<QFAnalyticsTable>(*dbHelper);
    // Registered before the table is shared, so no query can come ahead of it.
    dbHelper->Register(*sqlTable);
    table = sqlTable;
  } else {
    table = std::make_shared<QFAnalyticsTableMemory>();
  }
  shared_->table = table;
  // From here on ProcessThrottledWrites may write, and Update may send when no thread is used.
  initComplete = true;
  if (useThreads) StartPipeline();
}

// Keeps a copy of the event and only triggers the debounce, so a burst of events costs one table
// write rather than one each.
void QFAnalyticsTracker::AtLogEvent(const TrackingChannel::LogEvent& e) {
  queue.push_back(e);
  if (throttleWrites) throttleWrites->Trigger();
}

// Empties the queue into one insert, with each event serialised to text. Before the table exists
// the events stay in the queue for a later call.
void QFAnalyticsTracker::ProcessThrottledWrites() {
  if (!initComplete || queue.empty()) return;
  std::vector<TrackingChannel::LogEvent> taken(queue.begin(), queue.end());
  queue.clear();
  std::vector<QFAnalyticsSchema> rows;
  rows.reserve(taken.size());
  for (const auto& e : taken) {
    QFAnalyticsSchema row;
    row.IsQueued = 0;
    row.Data = TrackingChannel::Serialize(e);
    rows.push_back(std::move(row));
  }
  Log(kOlderTrackerLogName, "Inserting " + std::to_string(rows.size()) + " events in DB!");
  try {
    table->InsertAll(rows);
  } catch (const SQLiteException& ex) {
    // The queue was emptied above, so the events go back in their old order and travel with the
    // next write.
    for (auto& e : taken) queue.push_back(std::move(e));
    Logger::Warn(std::string("QFAnalytics write error (rollback)") + ex.what());
  } catch (const std::exception& ex) {
    Logger::Exception(ex);
  }
}

// Starts the thread with its own wait object and a reference to the shared state, never to the
// tracker. Without an engine nothing starts, and after an ended pipeline Update tries again on a
// later frame.
void QFAnalyticsTracker::StartPipeline() {
  platform::Engine* engine = platform::Engine::CurrentOrNull();
  if (engine == nullptr) return;
  // An ended thread is still joinable, and assigning a new std::thread over a joinable one ends
  // the process.
  StopPipeline();
  shared_->dispatcher = &engine->Dispatcher();
  shared_->pipelineEnded = false;
  pipelineStarted_ = true;
  std::shared_ptr<Shared> s = shared_;
  // A new wait for each start, because StopPipeline has stopped the old one.
  pipelineWait_ = std::make_shared<platform::ClockWait>();
  dataThread = std::thread([s, wait = pipelineWait_] { RunPipeline(s, *wait); });
}

// Stopping the wait comes first: it makes the sleeps in RunPipeline return false, and without that
// the join would wait on an endless loop. It can be called again at no cost, as a joined thread is
// no longer joinable.
void QFAnalyticsTracker::StopPipeline() {
  if (pipelineWait_) pipelineWait_->Stop();
  if (dataThread.joinable()) dataThread.join();
}

void QFAnalyticsTracker::RunPipeline(const std::shared_ptr<Shared>& s, platform::ClockWait& wait) {
  try {
    for (;;) {
      // The pause is split around the send: with 5000 ms the first batch goes after 2.5 s and the
      // following ones about 5 s apart.
      if (!wait.SleepFor(s->batchSleep / 2)) {
        DebugLog::WriteLater(kOlderTrackerLogName, {"QFAnalyticsTracker StartDataPipeline closed by main thread. stopped"});
        break;
      }
      DebugLog::WriteLater(kOlderTrackerLogName, {" send data..."});
      SendDataThreaded(s, false);
      // Checked after the send, so one more batch is taken when the game goes to the background
      // during the first sleep.
      if (s->inBackground) break;
      if (!wait.SleepFor(s->batchSleep / 2)) break;
    }
    if (s->inBackground) {
      DebugLog::WriteLater(kOlderTrackerLogName, {"There is no more data and game is not focused. Stop sending!"});
    }
  } catch (const std::exception& e) {
    // An exception that left the thread's function would end the process, so it stops here. While
    // quitting it is only noted, otherwise it is reported through the main thread.
    if (s->appWillQuit) {
      DebugLog::WriteLater(kOlderTrackerLogName, {e.what()});
    } else {
      LogErrorOnMainThread(std::string("QFAnalytics pipeline ended: ") + e.what());
    }
  }
  s->pipelineEnded = true;
}

void QFAnalyticsTracker::Update() {
  if (shared_->appWillQuit) return;
  if (useThreads) {
    // A pipeline that ended (the game went to the background, or it failed) starts again.
    if (pipelineStarted_ && shared_->pipelineEnded && !shared_->inBackground) {
      Logger::Warn("QFAnalytics Restarting the pipeline");
      StartPipeline();
    }
    return;
  }
  // Without the thread the main loop sends. It looks at most once a second, and the pause is cut
  // to whole seconds: 5000 gives 5, and 5900 would give 5 too.
  const float now = OlderTrackerGameTime();
  if (now < nextTimerCheck_) return;
  nextTimerCheck_ = now + 1.0f;
  if (initComplete && now >= shared_->lastSentDataTime + static_cast<float>(batchSleep / 1000)) {
    SendDataThreaded(shared_, true);
  }
}

void QFAnalyticsTracker::SendDataThreaded(const std::shared_ptr<Shared>& s, bool onMainThread) {
  if (s->table == nullptr || s->batchUnderWay) return;
  // The smaller bound wins: with a limit of 7 after a refusal, 7 rows are taken although 15 are
  // allowed.
  std::vector<QFAnalyticsSchema> rows = s->table->GetEvents(std::min(s->maxEventsPerBatch, s->batchLimit.load()));
  if (rows.empty()) return;
  s->batchUnderWay = true;
  const std::size_t count = rows.size();
  Json events = Json::array();
  // Stays true only while each parsed event has the category "Dev"; SendData then publishes no
  // send event.
  bool allDev = true;
  for (const QFAnalyticsSchema& row : rows) {
    // A skipped row stays marked with its batch: of 15 rows with one such text, 14 events are
    // sent, and a delivery deletes all 15.
    if (row.Data.find("<?xml") != std::string::npos) continue;
    try {
      std::optional<TrackingChannel::LogEvent> e;
      if (TrackingChannel::TryDeserialize<TrackingChannel::LogEvent>(row.Data, e) && e) {
        allDev = allDev && e->category == "Dev";
        events.push_back(e->GetAsJsonForQfAnalytics());
      } else {
        DebugLog::WriteLater(kOlderTrackerLogName, {"failed to parse " + row.Data});
      }
    } catch (const std::exception& ex) {
      LogErrorOnMainThread(ex.what());
    }
  }
  std::weak_ptr<Shared> weak = s;
  // The rest needs the base payload, the user id and the references, which belong to the main
  // thread. The weak pointer lets a task that runs after the tracker's end return without touching
  // anything.
  auto rest = [weak, events = std::move(events), allDev, count]() mutable {
    std::shared_ptr<Shared> live = weak.lock();
    if (live == nullptr) return;
    Logger::Info("QFAnalytics Got X events: " + std::to_string(count));
    SendData(live, std::move(events), allDev);
  };
  if (onMainThread) {
    rest();
  } else if (s->dispatcher != nullptr) {
    s->dispatcher->Post(std::move(rest));
  }
}

void QFAnalyticsTracker::SendData(const std::shared_ptr<Shared>& s, Json events, bool allDev) {
  if (events.empty()) {
    // The batch's rows stay marked until the answer to a later batch deletes or frees them.
    Logger::Warn("QFTrackings - nothing to send anymore - the events were malformed");
    // Cleared here because no request means no answer, and a flag left set would block every later
    // batch.
    s->batchUnderWay = false;
    return;
  }
  // Counted before the events are moved into the payload, as the answer needs the size.
  const std::size_t count = events.size();
  try {
    s->lastSentRefs = QFAnalyticsHelper::GetDeviceUserReferencesAsText();
  } catch (const std::exception& e) {
    Logger::Exception(e);
  }
  // A copy, so that one batch's events and references never end up in the base for the next.
  Json payload = s->basePayload;
  payload["ref"] = s->lastSentRefs;
  payload["fID"] = s->fbId;
  payload["e"] = std::move(events);
  s->requestStatus = RequestStatus::IN_PROGRESS;
  // A batch of "Dev" events alone is sent without announcing it on the bus.
  if (!allDev) {
    PersistentConnectionChannel::SendWWWRequestEvent sent(kSendEventName);
    EventBus::Instance().Publish(sent);
  }
  std::string data;
  try {
    data = StringExtension::ToBase64(payload.dump());
  } catch (const std::exception& e) {
    Logger::Exception(e);
    // Treated like a request without an answer: the rows are freed and the batch limit stays as it
    // is.
    AtAnswer(*s, -1, count);
    return;
  }
  platform::HttpRequest request;
  request.method = platform::HttpRequest::Method::Get;
  StringDictionary parameters;
  parameters.Set("data", std::move(data));
  // Percent-encoded: the service reads the same Base64 text.
  request.url = WebRequest::BuildUrl(s->analyticsURL, parameters);
  request.timeoutMs = kRequestTimeoutMs;
  std::weak_ptr<Shared> weak = s;
  try {
    platform::HttpClient::Instance().Send(std::move(request), [weak, count](const platform::HttpResponse& r) {
      std::shared_ptr<Shared> live = weak.lock();
      if (live == nullptr) return;
      // An answer without a real status becomes -1, which AtAnswer takes as a failure but not as a
      // refusal.
      const bool responded = r.Completed() && r.statusCode > 0;
      AtAnswer(*live, responded ? r.statusCode : -1, count);
    });
  } catch (const std::exception& e) {
    Logger::Exception(e);
    AtAnswer(*s, -1, count);
  }
}

// Ends a batch for each outcome, including a payload or request that failed before sending. The
// time is noted even on failure, so the unthreaded path keeps its pause before trying again.
void QFAnalyticsTracker::AtAnswer(Shared& s, int statusCode, std::size_t batchSize) {
  s.lastSentDataTime = OlderTrackerGameTime();
  s.batchUnderWay = false;
  if (s.table == nullptr) return;
  if (statusCode == 200) {
    s.requestStatus = RequestStatus::DONE;
    DebugLog::WriteLater(kOlderTrackerLogName, {"Send data success to " + s.analyticsURL + ". Status = DONE"});
    // Back up step by step: a refused event just behind this batch is found again quickly.
    s.batchLimit = std::min(s.maxEventsPerBatch, s.batchLimit * 2);
    s.table->DeleteQueuedEvents();
    return;
  }
  s.requestStatus = RequestStatus::ERROR;
  Logger::Warn("requestStatus error on " + s.analyticsURL + " responseCode = " + std::to_string(statusCode));
  // These statuses turn down the request itself, so the same batch would fail again. Others, such
  // as 500 or -1, keep the size and just retry.
  if (statusCode == 400 || statusCode == 413 || statusCode == 414) {
    // Smaller batches until the refused event travels alone; refused alone, it is dropped.
    if (batchSize <= 1) {
      Logger::Error("Analytics event refused with status " + std::to_string(statusCode) + " and dropped");
      s.table->DeleteQueuedEvents();
      return;
    }
    // The size halves from what was really sent: 15 refused events give 7, then 3, then 1.
    s.batchLimit = std::max<int>(1, static_cast<int>(batchSize / 2));
  }
  // The freed rows are the oldest, so the next batch begins with them.
  s.table->ResetQueuedEvents();
}

// Closing the menu without leaving the game changes nothing. On leaving, the flag is set before
// the pipeline stops, so Update cannot start it again.
void QFAnalyticsTracker::AtQuitAppMenuClosed(bool exitingApp) {
  if (!exitingApp) return;
  shared_->appWillQuit = true;
  StopPipeline();
  // Events still waiting for the debounce are written before the game ends.
  DelayedCall(0.0f, [this] {
    Log(kOlderTrackerLogName, "App will exit, write queue to disk!");
    if (throttleWrites) throttleWrites->ForceFinish();
  }, true);
}

void QFAnalyticsTracker::OnDestroy() {
  shared_->appWillQuit = true;
  EventBus::Instance().RemoveAllListeners(this);
  StopPipeline();
}

}  // namespace Quenfold
