#pragma once

#include <cstdint>
#include <functional>

#include "core/base/qf_model.h"

namespace Quenfold {

// The current time as the server sees it. Features that must agree with the server read
// TimestampManager::Instance().GetServerTimestamp() instead of the device clock.
class TimestampManager : public QFModel {
 public:
  using InitCallback = std::function<void(bool)>;

  ~TimestampManager() override;

  // The active manager; raises "Wait for module init!" before one exists.
  static TimestampManager& Instance();
  static void SetInstance(TimestampManager* manager);
  static bool HasInstance();

  virtual bool HasValidTimestamp() = 0;
  virtual std::int64_t GetServerTimestamp() = 0;
  virtual std::int64_t GetServerTimestampOffset() = 0;

  // Calls initFinished with true, once.
  void FireInitFinished();

  InitCallback initFinished;

 protected:
  TimestampManager() = default;
};

// Trusts the device clock.
class LocalTimestampManager : public TimestampManager {
 public:
  explicit LocalTimestampManager(InitCallback initCallback);

  bool HasValidTimestamp() override { return true; }
  std::int64_t GetServerTimestamp() override;
  std::int64_t GetServerTimestampOffset() override { return 0; }
};

// Keeps the offset between the device clock and the time the server connection reports.
class ServerTimestampManager : public TimestampManager {
 public:
  explicit ServerTimestampManager(InitCallback initCallback);
  ~ServerTimestampManager() override;

  bool HasValidTimestamp() override;
  std::int64_t GetServerTimestamp() override;
  std::int64_t GetServerTimestampOffset() override { return timeOffset; }

  std::int64_t timeOffset = 0;  // device UTC minus server time
  bool disconnectedBetweenCalls = false;

 private:
  void AtServerTimestamp(std::int64_t serverTimestamp);
};

}  // namespace Quenfold
