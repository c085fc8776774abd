#pragma once

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// The social network's app-events service as the game reaches it. This build has no such
// service: the stand-in records activations, events and purchases, initialised unless a test
// says otherwise.
class AppEventsSdk {
 public:
  // The record keeps only the newest events and purchases (platform/base/recent_entries.h): a long
  // session logs without end.
  static constexpr std::size_t kKept = 100;
  using Parameters = std::vector<std::pair<std::string, std::string>>;
  struct Event {
    std::string name;
    std::optional<float> valueToSum;
    Parameters parameters;
  };
  struct Purchase {
    float amount = 0.0f;
    std::string currency;
    Parameters parameters;
  };

  static AppEventsSdk& Instance();

  bool IsInitialized() const;
  void ActivateApp();
  void LogAppEvent(std::string name, std::optional<float> valueToSum, Parameters parameters);
  void LogPurchase(float amount, std::string currency, Parameters parameters);

  // For tests: at least the newest kKept of each (fewer than twice that), oldest first.
  int Activations() const;
  std::vector<Event> Events() const;
  std::vector<Purchase> Purchases() const;
  void SetInitializedForTests(bool initialized);
  static void ResetForTests();

 private:
  mutable std::mutex mutex_;
  bool initialized_ = true;
  int activations_ = 0;
  std::vector<Event> events_;
  std::vector<Purchase> purchases_;
};

// The install-attribution service. The game keeps it switched off; nothing calls it.
class AttributionSdk {};

}  // namespace platform
