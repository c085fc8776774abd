#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// The phone's analytics service as the game reaches it. This build has no such service: the
// stand-in records what it is given, and its dependency check answers on a thread of its own, as
// the real one does, with the result a test scripts.
class AnalyticsSdk {
 public:
  // The record keeps only the newest events (platform/base/recent_entries.h): a long session logs
  // events without end.
  static constexpr std::size_t kKeptEvents = 100;
  static constexpr const char* kParameterValue = "value";
  static constexpr const char* kParameterCurrency = "currency";

  enum class DependencyStatus { Available, UnavailableDisabled, UnavailableMissing, UnavailableOther };
  struct Parameter {
    std::string name;
    std::variant<std::string, std::int64_t, double> value;
  };
  struct Event {
    std::string name;
    std::vector<Parameter> parameters;
  };

  static AnalyticsSdk& Instance();

  // Answers on another thread; held while HoldDependencyCheck is on, until ReleaseDependencyCheck.
  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
  void LogEvent(std::string name, std::vector<Parameter> parameters);

  // For tests: at least the newest kKeptEvents (fewer than twice that), oldest first.
  std::vector<Event> Logged() const;
  void SetDependencyResultForTests(DependencyStatus status);
  void HoldDependencyCheckForTests(bool hold);
  // Lets a held check answer (on its own thread) and waits until it has.
  void ReleaseDependencyCheckForTests();
  static void ResetForTests();

 private:
  void Answer(std::function<void(DependencyStatus)> done);

  mutable std::mutex mutex_;
  std::vector<Event> logged_;
  DependencyStatus result_ = DependencyStatus::Available;
  bool hold_ = false;
  std::vector<std::function<void(DependencyStatus)>> held_;
};

const char* ToString(AnalyticsSdk::DependencyStatus status);

}  // namespace platform
