#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "analytics/itracking_provider.h"
#include "core/base/qf_behaviour.h"
#include "core/bus/tracking_channel.h"
#include "core/storage/file_storage.h"
#include "core/util/json.h"
#include "platform/frame/clock_wait.h"

namespace platform {
class MainThreadDispatcher;
}

namespace Quenfold {

// The game's own analytics tracker: queues every tracking event in a file document that
// outlives restarts, and a sender thread of its own uploads the queue to the analytics service
// in batches, one request at a time. Does nothing until the tracking module calls Init.
class QFAnalyticsTrackerV2 : public QFBehaviour, public ITrackingProvider {
 public:
  static constexpr int eventBatchSize = 15;
  static constexpr int batchSleep = 10000;       // ms before the first cycle and after each
  static constexpr int requestTimeout = 30000;   // ms
  static constexpr int requestRetries = 5;
  static constexpr const char* kPayloadVersion = "1.4";
  static constexpr const char* kQueueKey = "analyticsTrackerEventQueuePPKey";
  // A build without the service, or a long time offline, must not grow the queue for ever: past
  // this many events (about an hour of play) the oldest waiting ones go.
  static constexpr std::size_t kMaxQueuedEvents = 2000;
  static constexpr const char* kQueueFullWarning = "The analytics queue is full: its oldest waiting events are dropped";

  struct TrackingLogEvent : TrackingChannel::LogEvent {
    enum class Status { New = 0, TimestampFixed = 1, Sending = 2, Done = 3 };

    TrackingLogEvent() = default;
    // Shares the message's currencies and extras.
    explicit TrackingLogEvent(const TrackingChannel::LogEvent& e);
    // The time on the server's clock: offset is device minus server, in seconds.
    void UpdateTimestamp(std::int64_t offset);
    Json GetAsJsonForQfAnalytics() const override;

    Status status = Status::New;
    std::int64_t timestampFixed = 0;
  };

  struct EventQueue {
    std::vector<TrackingLogEvent> list;
  };

  class EventLogStorage : public FileStorage<EventQueue> {
   protected:
    std::string GetKey() const override { return kQueueKey; }
    // Room for a full queue.
    std::size_t MaxFileBytes() const override { return 64u << 20; }
  };

  QFAnalyticsTrackerV2();
  ~QFAnalyticsTrackerV2() override;

  void Init() override;
  void Save();
  void Load();
  // The next batch: drops delivered events, then takes up to `count` ready ones, oldest first.
  std::vector<std::shared_ptr<TrackingLogEvent>> GetEventsToSend(std::size_t count);
  Json GetBasePayloadCopy() const;

  // A copy of the queue, oldest first.
  std::vector<TrackingLogEvent> QueuedEvents() const;
  bool RequestRunning() const;
  EventLogStorage* Storage() const { return storage_.get(); }
  const std::string& AnalyticsURL() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  struct Shared;
  using Batch = std::vector<std::shared_ptr<TrackingLogEvent>>;

  static Batch TakeBatch(Shared& s, std::size_t count);
  // Sender thread: takes a batch and hands it to the main thread.
  static void SendDataThreaded(const std::shared_ptr<Shared>& s);
  // Main thread: the references, the payload and the request.
  static void SendBatch(const std::shared_ptr<Shared>& s, const Batch& batch, Json events);
  static void AtAnswer(Shared& s, const Batch& batch, bool success, int statusCode);

  void AtLoggedEvent(const TrackingChannel::LogEvent& e);
  // Drops the oldest events past the bound, never one whose request is running; under the lock.
  static bool TrimQueue(Shared& s);
  void WarnOnceOfTrim(bool trimmed);
  void AtTimestampUpdate();
  void StartSending();
  void StopSending();

  std::shared_ptr<Shared> shared_;
  std::unique_ptr<EventLogStorage> storage_;
  bool warnedOfTrim_ = false;
  std::thread sender_;
  bool initialised_ = false;
};

void to_json(Json& j, const QFAnalyticsTrackerV2::TrackingLogEvent& e);
void from_json(const Json& j, QFAnalyticsTrackerV2::TrackingLogEvent& e);
void to_json(Json& j, const QFAnalyticsTrackerV2::EventQueue& q);
void from_json(const Json& j, QFAnalyticsTrackerV2::EventQueue& q);

}  // namespace Quenfold
