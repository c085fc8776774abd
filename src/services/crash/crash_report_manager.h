#pragma once

#include <string>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "platform/system/log_sink.h"

namespace Quenfold {

class ICrashReporter;

// Turns the engine log's errors, failed checks and exceptions into reports for the crash reporters
// on its own object, and reports once the crash an earlier run left behind.
class CrashReportManager : public QFBehaviour {
 public:
  enum class LogSeverity { Log = 0, Warning = 1, Assert = 2, Error = 3, Exception = 4 };

  static constexpr const char* kLastReportClass = "CrashReport_lastReport";

  // Entries below this level are not reported.
  LogSeverity minNotifyLevel = LogSeverity::Assert;
  // Whether the manager works inside the engine's editor.
  bool workInEditor = false;
  // Where an earlier run's crash is kept; the data folder's record by default.
  std::string crashRecordFile;

  void HandleLog(const std::string& logString, const std::string& stackTrace, platform::LogLevel type);
  bool SendError(const std::string& errorClass, const std::string& message, const std::string& severity,
                 const std::string& stackTrace);
  void CheckForLastReport();

  const std::vector<ICrashReporter*>& Providers() const { return providers; }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<ICrashReporter*> providers;
  int logListener_ = 0;
  // Set while a line is handled: lines written meanwhile (also the manager's own) are not handled.
  bool handling_ = false;
  // The earlier run's crash went out (or is on its way) in this run: it is not tried again.
  bool lastReportTried_ = false;
  // The record file found missing or empty: it is not read again at every line (only a crash
  // of this run, which ends it, writes one).
  std::string noRecordAt_;
  bool toldNoProviders_ = false;
};

}  // namespace Quenfold
