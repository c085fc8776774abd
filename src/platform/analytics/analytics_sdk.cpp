/*
 * Keeps a bounded record of logged events and answers dependency checks with a scripted status. A
 * check goes straight to Answer or, while the hold is on, waits in a list that the release later
 * empties through the same path. One mutex guards all of this state, and no callback runs with it
 * held.
 */
#include "platform/analytics/analytics_sdk.h"

#include <thread>
#include <utility>

#include "platform/base/recent_entries.h"

namespace platform {

AnalyticsSdk& AnalyticsSdk::Instance() {
  static AnalyticsSdk sdk;
  return sdk;
}

void AnalyticsSdk::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (hold_) {
      held_.push_back(std::move(done));
      return;
    }
  }
  Answer(std::move(done));
}

// Returns only after `done` has run, since the thread is joined at once. The status is copied out
// and the lock dropped before that: a `done` that logs an event would otherwise wait for a mutex
// held by the thread joining it.
void AnalyticsSdk::Answer(std::function<void(DependencyStatus)> done) {
  DependencyStatus result;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    result = result_;
  }
  // The answer comes from the service's own thread; the caller hands it to the main thread.
  std::thread([done = std::move(done), result] { done(result); }).join();
}

void AnalyticsSdk::LogEvent(std::string name, std::vector<Parameter> parameters) {
  std::lock_guard<std::mutex> lock(mutex_);
  AppendRecent(logged_, Event{std::move(name), std::move(parameters)}, kKeptEvents);
}

std::vector<AnalyticsSdk::Event> AnalyticsSdk::Logged() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return logged_;
}

void AnalyticsSdk::SetDependencyResultForTests(DependencyStatus status) {
  std::lock_guard<std::mutex> lock(mutex_);
  result_ = status;
}

void AnalyticsSdk::HoldDependencyCheckForTests(bool hold) {
  std::lock_guard<std::mutex> lock(mutex_);
  hold_ = hold;
}

void AnalyticsSdk::ReleaseDependencyCheckForTests() {
  std::vector<std::function<void(DependencyStatus)>> held;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Taken in the same locked step that ends the hold, so a check made by one of these callbacks
    // finds the hold off.
    held.swap(held_);
    hold_ = false;
  }
  for (auto& done : held) Answer(std::move(done));
}

void AnalyticsSdk::ResetForTests() {
  AnalyticsSdk& sdk = Instance();
  std::lock_guard<std::mutex> lock(sdk.mutex_);
  sdk.logged_.clear();
  sdk.result_ = DependencyStatus::Available;
  sdk.hold_ = false;
  // Checks still held are dropped without an answer.
  sdk.held_.clear();
}

const char* ToString(AnalyticsSdk::DependencyStatus status) {
  switch (status) {
    case AnalyticsSdk::DependencyStatus::Available: return "Available";
    case AnalyticsSdk::DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case AnalyticsSdk::DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case AnalyticsSdk::DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  return "UnavailableOther";
}

}  // namespace platform
