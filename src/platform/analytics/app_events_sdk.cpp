/*
 * Counts activations and records events and purchases in two bounded lists, for tests to read
 * back. Access to that state goes through one mutex, so calls may come from different threads, and
 * the list readers hand out copies that later logging leaves untouched.
 */
#include "platform/analytics/app_events_sdk.h"

#include "platform/base/recent_entries.h"

namespace platform {

AppEventsSdk& AppEventsSdk::Instance() {
  static AppEventsSdk sdk;
  return sdk;
}

bool AppEventsSdk::IsInitialized() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return initialized_;
}

void AppEventsSdk::ActivateApp() {
  std::lock_guard<std::mutex> lock(mutex_);
  ++activations_;
}

void AppEventsSdk::LogAppEvent(std::string name, std::optional<float> valueToSum, Parameters parameters) {
  std::lock_guard<std::mutex> lock(mutex_);
  AppendRecent(events_, Event{std::move(name), valueToSum, std::move(parameters)}, kKept);
}

void AppEventsSdk::LogPurchase(float amount, std::string currency, Parameters parameters) {
  std::lock_guard<std::mutex> lock(mutex_);
  AppendRecent(purchases_, Purchase{amount, std::move(currency), std::move(parameters)}, kKept);
}

int AppEventsSdk::Activations() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return activations_;
}

std::vector<AppEventsSdk::Event> AppEventsSdk::Events() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return events_;
}

std::vector<AppEventsSdk::Purchase> AppEventsSdk::Purchases() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return purchases_;
}

// Changes only what IsInitialized answers; events and purchases are recorded whichever way the
// flag is set.
void AppEventsSdk::SetInitializedForTests(bool initialized) {
  std::lock_guard<std::mutex> lock(mutex_);
  initialized_ = initialized;
}

void AppEventsSdk::ResetForTests() {
  AppEventsSdk& sdk = Instance();
  std::lock_guard<std::mutex> lock(sdk.mutex_);
  // True, not false: a reset returns to the state a new instance starts in.
  sdk.initialized_ = true;
  sdk.activations_ = 0;
  sdk.events_.clear();
  sdk.purchases_.clear();
}

}  // namespace platform
