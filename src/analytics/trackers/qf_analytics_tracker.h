#pragma once

#include <atomic>
#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "core/bus/tracking_channel.h"
#include "core/util/json.h"

namespace platform {
class ClockWait;
}

namespace Quenfold {

class DBHelper;
class DebounceCallback;
class IQFAnalyticsStorage;
struct QFAnalyticsSchema;

// The older of the game's own analytics trackers. It starts by itself with its scene object,
// writes events to a table of the database (or to memory) in debounced bursts, and a pipeline
// thread sends one batch at a time: a delivered batch is deleted, a failed one freed for a later
// batch. No shipped scene carries it.
class QFAnalyticsTracker : public QFBehaviour {
 public:
  static constexpr const char* kPayloadVersion = "1.3";
  static constexpr const char* kSendEventName = "QFAnalyticsTrackerSendData";
  static constexpr int kRequestTimeoutMs = 30000;

  enum class RequestStatus { IN_PROGRESS, DONE, ERROR };

  QFAnalyticsTracker();
  ~QFAnalyticsTracker() override;

  bool initComplete = false;
  int MAX_EVENTS_PER_BATCH = 15;
  int batchSleep = 5000;  // ms between two batches
  bool storageSqlLite = true;
  bool useThreads = true;
  bool useHttpClientPackage = true;
  float throttleWritesSeconds = 0.7f;

  IQFAnalyticsStorage* Table() const { return table.get(); }
  // Events received and not written yet.
  std::size_t Waiting() const { return queue.size(); }
  bool BatchUnderWay() const;
  const std::string& AnalyticsURL() const;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Shared;

  void DBInit();
  void AtLogEvent(const TrackingChannel::LogEvent& e);
  void ProcessThrottledWrites();
  void StartPipeline();
  void StopPipeline();
  void AtQuitAppMenuClosed(bool exitingApp);
  static void RunPipeline(const std::shared_ptr<Shared>& s, platform::ClockWait& wait);
  // Takes a batch and turns its rows into events, on either thread; the rest runs on the main one.
  static void SendDataThreaded(const std::shared_ptr<Shared>& s, bool onMainThread);
  static void SendData(const std::shared_ptr<Shared>& s, Json events, bool allDev);
  static void AtAnswer(Shared& s, int statusCode, std::size_t batchSize);

  std::shared_ptr<Shared> shared_;
  std::deque<TrackingChannel::LogEvent> queue;
  std::shared_ptr<IQFAnalyticsStorage> table;
  std::unique_ptr<DebounceCallback> throttleWrites;
  DBHelper* dbHelper = nullptr;
  std::thread dataThread;
  std::shared_ptr<platform::ClockWait> pipelineWait_;
  bool pipelineStarted_ = false;
  float nextTimerCheck_ = 1.0f;
};

}  // namespace Quenfold
