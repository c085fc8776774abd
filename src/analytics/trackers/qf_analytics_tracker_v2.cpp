/*
 * Holds logged events in a list in memory, each with a status, and sends them in batches as Base64
 * JSON. A sender thread marks a batch as Sending and posts SendBatch to the main thread; AtAnswer
 * then sets the events to Done or makes them sendable again, and the next TakeBatch removes the
 * Done ones. The list is saved on pause and quit, and merged back from the file in Init and on
 * resume. One mutex guards the list and the statuses. Init has to run first, as it sets the
 * address, the storage, the listeners and the thread.
 */
#include "analytics/trackers/qf_analytics_tracker_v2.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

#include "account/facebook_channel.h"
#include "account/facebook_user_data.h"
#include "analytics/trackers/qf_analytics_helper.h"
#include "core/bus/application_channel.h"
#include "core/bus/event_bus.h"
#include "core/config/config_main.h"
#include "core/config/config_manager.h"
#include "core/config/config_urls.h"
#include "core/config/config_version.h"
#include "core/storage/device_facts.h"
#include "core/storage/device_utils.h"
#include "core/storage/qf_session_id.h"
#include "core/time/timestamp_manager.h"
#include "core/util/debug_log.h"
#include "core/util/string_dictionary.h"
#include "core/util/string_extension.h"
#include "net/persistent_connection_channel.h"
#include "net/web/web_request.h"
#include "platform/frame/clock.h"
#include "platform/frame/dispatcher.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"

namespace Quenfold {

using V2Status = QFAnalyticsTrackerV2::TrackingLogEvent::Status;

// What the sender thread and the callbacks share with the tracker. The sender owns a reference,
// while posted tasks and answers hold weak ones and do nothing after the tracker's end.
struct QFAnalyticsTrackerV2::Shared {
  // The queue and every status in it, shared with the sender thread.
  mutable std::mutex mutex;
  // Shared pointers, because a batch refers to the same events as the queue: a status set through
  // the batch shows here, and an event removed here stays alive for its batch.
  std::vector<std::shared_ptr<TrackingLogEvent>> queue;
  // Set by the sender before it posts a batch and cleared when the batch ends; in between the
  // sender takes no other.
  std::atomic<bool> requestRunning{false};
  // Set when the object is destroyed; an error that ends the sender is then no longer reported.
  std::atomic<bool> appClosing{false};
  std::atomic<bool> inBackground{false};
  // Halved while the service refuses batches as too large, doubled again by each delivery.
  std::atomic<std::size_t> batchLimit{eventBatchSize};
  platform::ClockWait wait;
  platform::MainThreadDispatcher* dispatcher = nullptr;
  // Set in Init before the sender starts; read-only after.
  std::string analyticsURL;
  // Main thread only.
  Json basePayload = Json::object();
  std::string fbId = "0";
  // The references of the previous batch, used when reading them fails; empty until the first
  // batch is built.
  std::optional<std::string> lastSentRefs;
};

namespace {

constexpr const char* kTrackerV2LogName = "QFAnalyticsTrackerV2";

// A code without a name here is sent as its number.
std::string TrackerV2PlatformName(std::int32_t code) {
  switch (code) {
    case ConfigMain::kIPhonePlayer: return "IPhonePlayer";
    case ConfigMain::kAndroid: return "Android";
    default: return std::to_string(code);
  }
}

// Until the timestamp manager exists the offset is 0, which leaves event times as they were
// logged.
std::int64_t TrackerV2Offset() {
  return TimestampManager::HasInstance() ? TimestampManager::Instance().GetServerTimestampOffset() : 0;
}

// Continues behind each inserted text, so a value containing the placeholder cannot be replaced
// over and over. The placeholder must not be empty.
std::string TrackerV2Replace(std::string text, std::string_view what, std::string_view with) {
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
  return text;
}

// Statuses that reject the request itself, so sending the same batch again would not help;
// AtAnswer makes it smaller instead.
bool TrackerV2Refused(int statusCode) { return statusCode == 400 || statusCode == 413 || statusCode == 414; }

// Takes the mutex itself, so the caller must not hold it: a std::mutex cannot be locked twice by
// one thread.
void SetTrackerV2Statuses(std::mutex& mutex, const std::vector<std::shared_ptr<QFAnalyticsTrackerV2::TrackingLogEvent>>& batch,
                          QFAnalyticsTrackerV2::TrackingLogEvent::Status status) {
  std::lock_guard<std::mutex> lock(mutex);
  for (const auto& e : batch) e->status = status;
}

}  // namespace

// ---- the queued event ----

QFAnalyticsTrackerV2::TrackingLogEvent::TrackingLogEvent(const TrackingChannel::LogEvent& e) {
  category = e.category;
  action = e.action;
  label = e.label;
  value = e.value;
  currencies = e.currencies;
  ai_level = e.ai_level;
  timestamp = e.timestamp;
  extras = e.extras;
}

// The offset is in seconds and the timestamp in milliseconds: 1000000 with an offset of 3 gives
// 997000. The logged timestamp is left alone, so a repeated call starts from it again and
// corrections do not add up. The new status is what makes the event sendable.
void QFAnalyticsTrackerV2::TrackingLogEvent::UpdateTimestamp(std::int64_t offset) {
  timestampFixed = timestamp - 1000 * offset;
  status = V2Status::TimestampFixed;
}

Json QFAnalyticsTrackerV2::TrackingLogEvent::GetAsJsonForQfAnalytics() const {
  Json j = TrackingChannel::LogEvent::GetAsJsonForQfAnalytics();
  // Written over the base class's JSON, so the upload carries the corrected time.
  j["t"] = FormatString(std::to_string(timestampFixed));
  return j;
}

void to_json(Json& j, const QFAnalyticsTrackerV2::TrackingLogEvent& e) {
  to_json(j, static_cast<const TrackingChannel::LogEvent&>(e));
  // Stored as a number, so a changed order of the status values would give saved files another
  // meaning.
  j["status"] = static_cast<int>(e.status);
  j["timestampFixed"] = e.timestampFixed;
}

void from_json(const Json& j, QFAnalyticsTrackerV2::TrackingLogEvent& e) {
  from_json(j, static_cast<TrackingChannel::LogEvent&>(e));
  const int status = j.value("status", 0);
  // A number outside 0 to 3, say 7, becomes New, and the event gets its time corrected before it
  // is sent.
  e.status = status >= 0 && status <= 3 ? static_cast<V2Status>(status) : V2Status::New;
  e.timestampFixed = j.value("timestampFixed", std::int64_t{0});
}

void to_json(Json& j, const QFAnalyticsTrackerV2::EventQueue& q) {
  Json list = Json::array();
  for (const auto& e : q.list) list.push_back(Json(e));
  j = Json::object();
  j["list"] = std::move(list);
}

void from_json(const Json& j, QFAnalyticsTrackerV2::EventQueue& q) {
  q.list.clear();
  // A document without a "list" array gives an empty queue instead of an error.
  if (auto it = j.find("list"); it != j.end() && it->is_array()) {
    for (const Json& item : *it) q.list.push_back(item.get<QFAnalyticsTrackerV2::TrackingLogEvent>());
  }
}

QFAnalyticsTrackerV2::QFAnalyticsTrackerV2() : shared_(std::make_shared<Shared>()) {}

// The thread must be joined before its member is destroyed, or the process ends.
QFAnalyticsTrackerV2::~QFAnalyticsTrackerV2() { StopSending(); }

void QFAnalyticsTrackerV2::Awake() {
  // Nothing runs before the tracking module enables the tracker.
  if (!initialised_ && GetSceneObject() != nullptr) GetSceneObject()->SetActive(false);
}

void QFAnalyticsTrackerV2::OnDestroy() {
  // Set before the sender is stopped, so an error raised while it winds down stays quiet.
  shared_->appClosing = true;
  EventBus::Instance().RemoveAllListeners(this);
  StopSending();
}

const std::string& QFAnalyticsTrackerV2::AnalyticsURL() const { return shared_->analyticsURL; }

void QFAnalyticsTrackerV2::Init() {
  if (initialised_) return;
  // Set before the object is activated: an Awake that runs on activation would otherwise switch it
  // off again. It also keeps a second call from adding the listeners twice and replacing the
  // running thread.
  initialised_ = true;
  if (GetSceneObject() != nullptr) GetSceneObject()->SetActive(true);

  const ConfigMain& config = ConfigManager::ConfigMain();
  std::string url = ConfigManager::ConfigUrls().Qfanalytics_base();
  url = TrackerV2Replace(std::move(url), "{type}", config.Qfanalytics_type());
  shared_->analyticsURL = TrackerV2Replace(std::move(url), "{project}", config.Qfanalytics_code());

  storage_ = FileStorage<EventQueue>::Create<EventLogStorage>();
  // Loaded before the listeners are added, so the stored events stand ahead of new ones and are
  // sent first.
  Load();

  const DeviceFacts& device = DeviceFacts::Current();
  Json& base = shared_->basePayload;
  base = Json::object();
  base["dID"] = QFDeviceID::deviceUniqueIdentifier();
  base["sID"] = QFSessionID::Get();
  base["p"] = TrackerV2PlatformName(config.projectRuntimePlatform);
  base["v"] = ConfigManager::ConfigVersion().GetFullVersion();
  base["ds"] = std::to_string(device.ScreenWidth()) + "x" + std::to_string(device.ScreenHeight());
  base["os"] = device.OperatingSystem();
  base["sdk"] = kPayloadVersion;
  base["dm"] = device.DeviceModel();

  IEventBus& bus = EventBus::Instance();
  bus.AddListener<PersistentConnectionChannel::TimestampOffsetRecalculated>(this, [this](auto&) { AtTimestampUpdate(); });
  bus.AddListener<TrackingChannel::LogEvent>(this, [this](TrackingChannel::LogEvent& e) { AtLoggedEvent(e); });
  bus.AddListener<ApplicationChannel::AfterApplicationPaused>(this, [this](auto&) {
    // The sender reads this flag at each wake-up and sends nothing while it is set.
    shared_->inBackground = true;
    Save();
  });
  bus.AddListener<ApplicationChannel::ApplicationResumed>(this, [this](ApplicationChannel::ApplicationResumed& e) {
    shared_->inBackground = false;
    // A pause of zero seconds needs no merge. Otherwise Load matches the stored events with the
    // queued ones, so they are not doubled.
    if (e.secondsPaused() != 0) Load();
  });
  bus.AddListener<ApplicationChannel::ApplicationWillQuit>(this, [this](auto&) { Save(); });
  bus.AddListener<FacebookChannel::Login>(this, [this](FacebookChannel::Login& e) {
    shared_->fbId = e.user != nullptr ? e.user->FbId() : "0";
  });
  bus.AddListener<FacebookChannel::Logout>(this, [this](auto&) { shared_->fbId = "0"; });

  // Stored events may still be New, and TakeBatch passes over those. The sender starts last
  // because it reads the address and the queue prepared above.
  AtTimestampUpdate();
  StartSending();
}

void QFAnalyticsTrackerV2::AtLoggedEvent(const TrackingChannel::LogEvent& e) {
  // A build without the service's address (the shipped configuration) can never send: it keeps
  // nothing, rather than a full queue that only grows its memory and files.
  if (shared_->analyticsURL.empty()) return;
  auto queued = std::make_shared<TrackingLogEvent>(e);
  // Done before the event enters the queue, so no lock is needed yet and the sender can take it at
  // its next wake-up.
  queued->UpdateTimestamp(TrackerV2Offset());
  bool trimmed = false;
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->queue.push_back(std::move(queued));
    trimmed = TrimQueue(*shared_);
  }
  // Logged after the lock is released, so the sender does not wait for the logger.
  WarnOnceOfTrim(trimmed);
}

// Drops the oldest events beyond the bound; the caller must hold the mutex. Events under way are
// passed over, because their answer is still to come: two over the bound with the first one
// Sending, the second and third go. True means the bound was exceeded.
bool QFAnalyticsTrackerV2::TrimQueue(Shared& s) {
  auto& queue = s.queue;
  if (queue.size() <= kMaxQueuedEvents) return false;
  std::size_t excess = queue.size() - kMaxQueuedEvents;
  // The count is captured by reference because remove_if may copy its predicate, and the copies
  // must share one count.
  const auto last = std::remove_if(queue.begin(), queue.end(), [&excess](const std::shared_ptr<TrackingLogEvent>& e) {
    if (excess == 0 || e->status == V2Status::Sending) return false;
    --excess;
    return true;
  });
  queue.erase(last, queue.end());
  return true;
}

void QFAnalyticsTrackerV2::WarnOnceOfTrim(bool trimmed) {
  if (!trimmed || warnedOfTrim_) return;
  warnedOfTrim_ = true;
  Logger::Warn(kQueueFullWarning);
}

// Corrects only events that are still New, which come from the file, as AtLoggedEvent corrects its
// own at once. Those already corrected keep their time when the offset changes.
void QFAnalyticsTrackerV2::AtTimestampUpdate() {
  const std::int64_t offset = TrackerV2Offset();
  std::lock_guard<std::mutex> lock(shared_->mutex);
  for (const auto& e : shared_->queue) {
    if (e->status == V2Status::New) e->UpdateTimestamp(offset);
  }
}

// Does not mark the events as Sending, so a second call can return the same ones.
std::vector<std::shared_ptr<QFAnalyticsTrackerV2::TrackingLogEvent>> QFAnalyticsTrackerV2::GetEventsToSend(
    std::size_t count) {
  return TakeBatch(*shared_, count);
}

// Removes delivered and dropped events, then picks the oldest sendable ones under the same lock.
// From a queue of Done, TimestampFixed, Sending, TimestampFixed and New, a count of 5 gives two
// events. They stay in the queue until they are Done.
QFAnalyticsTrackerV2::Batch QFAnalyticsTrackerV2::TakeBatch(Shared& s, std::size_t count) {
  std::lock_guard<std::mutex> lock(s.mutex);
  auto& queue = s.queue;
  std::erase_if(queue, [](const auto& e) { return e->status == V2Status::Done; });
  Batch batch;
  for (const auto& e : queue) {
    if (batch.size() >= count) break;
    if (e->status == V2Status::TimestampFixed) batch.push_back(e);
  }
  return batch;
}

Json QFAnalyticsTrackerV2::GetBasePayloadCopy() const { return shared_->basePayload; }

// Returns copies, so the caller can read them without the lock while the sender goes on changing
// statuses.
std::vector<QFAnalyticsTrackerV2::TrackingLogEvent> QFAnalyticsTrackerV2::QueuedEvents() const {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  std::vector<TrackingLogEvent> copy;
  copy.reserve(shared_->queue.size());
  for (const auto& e : shared_->queue) copy.push_back(*e);
  return copy;
}

bool QFAnalyticsTrackerV2::RequestRunning() const { return shared_->requestRunning; }

void QFAnalyticsTrackerV2::Save() {
  if (!storage_) return;
  EventQueue document;
  {
    // Only the copying is done under the lock; the file is written afterwards, so slow storage
    // does not hold up the sender.
    std::lock_guard<std::mutex> lock(shared_->mutex);
    document.list.reserve(shared_->queue.size());
    for (const auto& e : shared_->queue) document.list.push_back(*e);
  }
  storage_->SaveFile(document);
}

// Merges the stored events into the queue instead of replacing it, since events may have been
// logged since the save. Without a file, or when reading fails, the queue stays as it is.
void QFAnalyticsTrackerV2::Load() {
  if (!storage_) return;
  std::optional<EventQueue> document;
  try {
    document = storage_->LoadFile();
  } catch (const std::exception& e) {
    Logger::Exception(e);
    return;
  }
  if (!document) return;
  std::lock_guard<std::mutex> lock(shared_->mutex);
  auto& queue = shared_->queue;
  // Each queued event answers for one stored event at most, so equal events stored twice (same
  // texts in the same millisecond) both come back.
  const std::size_t before = queue.size();
  std::vector<bool> matched(before, false);
  for (TrackingLogEvent& stored : document->list) {
    // Its request was running when the queue was saved: counted as delivered.
    if (stored.status == V2Status::Sending) stored.status = V2Status::Done;
    bool found = false;
    // Looks only at events that were queued before the merge, not at those added by it. With one
    // such event in memory and two equal ones in the file, the first is matched and the second is
    // appended.
    for (std::size_t i = 0; i < before; ++i) {
      TrackingLogEvent& e = *queue[i];
      if (!matched[i] && e.category == stored.category && e.action == stored.action && e.label == stored.label &&
          e.timestamp == stored.timestamp) {
        e.status = stored.status;
        matched[i] = true;
        found = true;
        break;
      }
    }
    if (!found) queue.push_back(std::make_shared<TrackingLogEvent>(std::move(stored)));
  }
  // A stored queue from a build that kept every event comes back within the bound too.
  if (TrimQueue(*shared_) && !warnedOfTrim_) {
    warnedOfTrim_ = true;
    Logger::Warn(kQueueFullWarning);
  }
}

// The sender thread's part of a batch: takes the events, marks them and turns them into JSON. The
// request is left to the main thread, which owns the base payload and the user id.
void QFAnalyticsTrackerV2::SendDataThreaded(const std::shared_ptr<Shared>& s) {
  // Without an address (the shipped configuration) nothing is queued or sent.
  if (s->analyticsURL.empty()) return;
  Batch batch = TakeBatch(*s, s->batchLimit);
  if (batch.empty()) return;
  Json events = Json::array();
  {
    // Marking and converting share one lock, so each event is already Sending, and so spared by
    // TrimQueue, when others can reach the queue again.
    std::lock_guard<std::mutex> lock(s->mutex);
    for (const auto& e : batch) {
      e->status = V2Status::Sending;
      events.push_back(e->GetAsJsonForQfAnalytics());
    }
  }
  // Set before the task is posted, so a busy main thread does not lead the next wake-up to take a
  // second batch.
  s->requestRunning = true;
  std::weak_ptr<Shared> weak = s;
  s->dispatcher->Post([weak, batch = std::move(batch), events = std::move(events)]() mutable {
    if (std::shared_ptr<Shared> live = weak.lock()) SendBatch(live, batch, std::move(events));
  });
}

void QFAnalyticsTrackerV2::SendBatch(const std::shared_ptr<Shared>& s, const Batch& batch, Json events) {
  std::string refs;
  try {
    refs = QFAnalyticsHelper::GetDeviceUserReferencesAsText();
  } catch (const std::exception& e) {
    Logger::Exception(e);
    // Older references are better than losing the batch; before the first one the text is empty.
    refs = s->lastSentRefs.value_or("");
  }
  s->lastSentRefs = refs;
  // A copy, so the events and references of one batch do not stay in the base.
  Json payload = s->basePayload;
  payload["ref"] = refs;
  payload["fID"] = s->fbId;
  payload["e"] = std::move(events);

  StringDictionary parameters;
  try {
    parameters.Set("data", StringExtension::ToBase64(payload.dump()));
  } catch (const std::exception&) {
    Logger::Error("Could not convert payload to string!");
    // The same events would fail to convert each time, so they count as Done and are dropped. The
    // flag has to be cleared as well, as no answer will come to do it.
    s->requestRunning = false;
    SetTrackerV2Statuses(s->mutex, batch, V2Status::Done);
    return;
  }

  WebRequest::Options options;
  options.timeOut = requestTimeout;
  options.retryRequestOnFail = true;
  options.maxRetries = requestRetries;
  // Without default parameters and encryption, the request carries the one parameter "data" as it
  // was built above.
  options.encryptData = false;
  options.addDefaultParams = false;
  options.usePostMethod = false;
  options.requestType = WebRequest::RequestType::HttpClient;
  std::weak_ptr<Shared> weak = s;
  WebRequest::WebRequestCallback callbacks;
  // The callbacks keep the batch's shared pointers, so the answer reaches the right events even if
  // the queue has changed meanwhile.
  callbacks.onSuccess = [weak, batch](const WebRequest::Result& r) {
    if (std::shared_ptr<Shared> live = weak.lock()) AtAnswer(*live, batch, true, r.statusCode);
  };
  callbacks.onFail = [weak, batch](const WebRequest::Result& r) {
    if (std::shared_ptr<Shared> live = weak.lock()) AtAnswer(*live, batch, false, r.statusCode);
  };
  try {
    WebRequest::Create()->Execute(s->analyticsURL, parameters, std::move(callbacks), options);
  } catch (const std::exception& e) {
    Logger::Exception(e);
    // A request that could not be started ends like a failed one: -1 is no refusal, so the events
    // are sent again in a batch of the same limit.
    AtAnswer(*s, batch, false, -1);
  }
}

// Closes a batch for every outcome of the request. The queue is not shortened here: events set to
// Done are removed by the next TakeBatch.
void QFAnalyticsTrackerV2::AtAnswer(Shared& s, const Batch& batch, bool success, int statusCode) {
  s.requestRunning = false;
  if (success) {
    // Back up step by step: a refused event just behind this batch is found again quickly.
    s.batchLimit = std::min<std::size_t>(eventBatchSize, s.batchLimit * 2);
    SetTrackerV2Statuses(s.mutex, batch, V2Status::Done);
    return;
  }
  if (TrackerV2Refused(statusCode)) {
    // Smaller batches until the refused event travels alone; refused alone, it is dropped, so
    // one event the service never takes does not hold back the queue.
    if (batch.size() <= 1) {
      for (const auto& e : batch) {
        Logger::Error("Analytics event refused with status " + std::to_string(statusCode) + " and dropped: " +
                      e->category + " / " + e->action);
      }
      SetTrackerV2Statuses(s.mutex, batch, V2Status::Done);
      return;
    }
    // Half of what was really sent: a refused batch of 8 brings the limit to 4, then 2, then 1.
    // Deliveries double it again up to eventBatchSize.
    s.batchLimit = std::max<std::size_t>(1, batch.size() / 2);
  }
  // The events kept their places in the queue, so the next batch starts with them again.
  SetTrackerV2Statuses(s.mutex, batch, V2Status::TimestampFixed);
}

void QFAnalyticsTrackerV2::StartSending() {
  platform::Engine* engine = platform::Engine::CurrentOrNull();
  // Without an engine there is no dispatcher to post to, so no sender starts; events are still
  // queued and saved.
  if (engine == nullptr) return;
  shared_->dispatcher = &engine->Dispatcher();
  std::shared_ptr<Shared> s = shared_;
  // Captures the shared state and not the tracker, so the thread touches none of the tracker's own
  // members.
  sender_ = std::thread([s] {
    try {
      // Sleeps once before the first batch, and a stop during that time ends the thread with
      // nothing taken.
      if (!s->wait.SleepFor(batchSleep)) {
        DebugLog::WriteLater(kTrackerV2LogName, {"QF Analytics thread closed by main thread! stopped"});
        return;
      }
      for (;;) {
        // In the background the thread keeps waking without sending, so it needs no restart when
        // the game resumes.
        if (!s->inBackground) {
          if (s->requestRunning) {
            DebugLog::WriteLater(kTrackerV2LogName, {"Request is running. Do nothing!"});
          } else {
            SendDataThreaded(s);
          }
        }
        if (!s->wait.SleepFor(batchSleep)) {
          DebugLog::WriteLater(kTrackerV2LogName, {"QF Analytics thread closed by main thread! stopped"});
          return;
        }
      }
    } catch (const std::exception& e) {
      // No new sender in this run; events keep being queued and saved.
      if (!s->appClosing) LogErrorOnMainThread(std::string("QF Analytics sender ended: ") + e.what());
    }
  });
}

void QFAnalyticsTrackerV2::StopSending() {
  // Ends the sleep, so the loop returns and the join does not wait forever. OnDestroy and the
  // destructor both come here; the second time there is no thread left to join.
  shared_->wait.Stop();
  if (sender_.joinable()) sender_.join();
}

}  // namespace Quenfold
