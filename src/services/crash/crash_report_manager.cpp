/*
 * Listens to the engine log while enabled and passes entries of sufficient level to the reporters
 * found on its own object. HandleLog receives each line, first lets CheckForLastReport try the
 * crash record of an earlier run, then splits the text into class and message for SendError. Start
 * fills the reporter list, so until it has run nothing can be sent and an earlier crash waits for
 * a later line.
 */
#include "services/crash/crash_report_manager.h"

#include <exception>
#include <regex>
#include <utility>

#include "platform/system/application.h"
#include "platform/system/engine_flags.h"
#include "platform/scene/log_events.h"
#include "platform/system/fatal_signal_record.h"
#include "services/crash/crash_reporter.h"

namespace Quenfold {
namespace {

struct LogKind {
  CrashReportManager::LogSeverity level;
  const char* severity;
};

// Pairs the level compared with minNotifyLevel and the severity text that is sent. With the
// default minimum Assert (2), a Warning (1) is dropped and an Error (3) goes out. Exception leaves
// the switch for the last return, which also takes values outside the listed ones.
LogKind KindOf(platform::LogLevel type) {
  switch (type) {
    case platform::LogLevel::Error: return {CrashReportManager::LogSeverity::Error, "error"};
    case platform::LogLevel::Warning: return {CrashReportManager::LogSeverity::Warning, "warning"};
    case platform::LogLevel::Info: return {CrashReportManager::LogSeverity::Log, "info"};
    case platform::LogLevel::Exception: break;
  }
  return {CrashReportManager::LogSeverity::Exception, "error"};
}

// "Word: text" gives the word as the class and the text as the message.
void SplitCrashLine(const std::string& line, std::string& errorClass, std::string& message) {
  // The class is greedy up to the last usable colon before a blank: "Net:Http: lost" gives
  // "Net:Http" and "lost". "Loading level: done" does not match, since a blank precedes its first
  // colon, so the whole text, further lines included, becomes the class and the message stays
  // empty.
  static const std::regex pattern(R"(^(\S+):\s*(.*))");
  std::smatch match;
  const std::string firstLine = line.substr(0, line.find('\n'));
  if (std::regex_search(firstLine, match, pattern)) {
    errorClass = match[1].str();
    message = match[2].str();
    const auto notBlank = message.find_last_not_of(" \t\r");
    message.erase(notBlank == std::string::npos ? 0 : notBlank + 1);
  } else {
    errorClass = line;
    message.clear();
  }
}

// Lines of the manager itself, which come back through its own listener.
void WriteCrashManagerLine(const std::string& line) { platform::LogSink::Write(platform::LogLevel::Info, line); }

}  // namespace

void CrashReportManager::Start() {
  QFBehaviour::Start();
  if (platform::SceneObject* object = GetSceneObject()) {
    for (ICrashReporter* reporter : object->GetComponents<ICrashReporter>()) providers.push_back(reporter);
  }
}

void CrashReportManager::OnEnable() {
  // In the editor the whole object is switched off, its reporters with it, before any subscription
  // is made.
  if (platform::EngineFlags::IsEditor() && !workInEditor) {
    GetSceneObject()->SetActive(false);
    return;
  }
  if (crashRecordFile.empty()) {
    crashRecordFile = (platform::Application::PersistentDataPath() / platform::FatalSignalRecord::kFileName).string();
  }
  // A non-zero handle means the listener is in place; a second subscription would handle each line
  // twice. OnDisable resets it to zero so that the next enable subscribes again.
  if (logListener_ != 0) return;
  logListener_ = platform::LogEvents::Subscribe(
      [this](platform::LogLevel level, const std::string& text, const std::string& stack) { HandleLog(text, stack, level); });
}

void CrashReportManager::OnDisable() {
  if (logListener_ != 0) platform::LogEvents::Unsubscribe(logListener_);
  logListener_ = 0;
}

void CrashReportManager::HandleLog(const std::string& logString, const std::string& stackTrace, platform::LogLevel type) {
  if (handling_) return;
  handling_ = true;
  // The destructor clears the flag on every way out, the early return below and exceptions
  // included; otherwise one throw would stop all later handling.
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{handling_};
  // Comes before the level test, so even an info line can set off the report of the earlier crash.
  CheckForLastReport();
  const LogKind kind = KindOf(type);
  if (static_cast<int>(kind.level) < static_cast<int>(minNotifyLevel)) return;
  std::string errorClass;
  std::string message;
  SplitCrashLine(logString, errorClass, message);
  SendError(errorClass, message, kind.severity, stackTrace.empty() ? platform::LogEvents::CurrentStack(1) : stackTrace);
}

void CrashReportManager::CheckForLastReport() {
  if (lastReportTried_ || crashRecordFile.empty() || crashRecordFile == noRecordAt_) return;
  const std::string report = platform::FatalSignalRecord::Read(crashRecordFile);
  if (report.empty()) {
    // Keeping the path instead of a flag lets a changed crashRecordFile be read.
    noRecordAt_ = crashRecordFile;
    return;
  }
  if (providers.empty()) {
    // Lines before the reporters are found: the report waits for them.
    if (!toldNoProviders_) WriteCrashManagerLine("No providers to send crash");
    toldNoProviders_ = true;
    return;
  }
  // Once a run: a report that did not go out waits for the next start.
  lastReportTried_ = true;
  bool posted = false;
  for (ICrashReporter* reporter : providers) {
    try {
      // The callback owns copies of the path and the text because the answer may come after this
      // method has returned.
      reporter->Report(kLastReportClass, report, "Error", "", [file = crashRecordFile, report](bool accepted) {
        if (!accepted) return;
        // Only the record that went out: a newer crash written meanwhile stays.
        if (platform::FatalSignalRecord::Read(file) == report) platform::FatalSignalRecord::Remove(file);
        WriteCrashManagerLine("Found crash lastReport" + report);
      });
      posted = true;
    } catch (const std::exception& e) {
      WriteCrashManagerLine("Error sending the error " + std::string(e.what()) + " to " + reporter->GetName());
    }
  }
  if (!posted) WriteCrashManagerLine("No providers to send crash");
}

// True when at least one reporter took the call without throwing, which does not mean that its
// service accepted the report. A reporter that throws is logged and the next one is still tried;
// with no reporters the result is false.
bool CrashReportManager::SendError(const std::string& errorClass, const std::string& message, const std::string& severity,
                                   const std::string& stackTrace) {
  bool sent = false;
  for (ICrashReporter* reporter : providers) {
    try {
      reporter->Report(errorClass, message, severity, stackTrace);
      sent = true;
    } catch (const std::exception& e) {
      WriteCrashManagerLine("Error sending the error " + std::string(e.what()) + " to " + reporter->GetName());
    }
  }
  return sent;
}

}  // namespace Quenfold
