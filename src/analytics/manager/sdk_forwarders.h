#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "analytics/itracking_provider.h"
#include "core/base/qf_behaviour.h"
#include "core/base/qf_model.h"
#include "core/bus/tracking_channel.h"
#include "economy/currency.h"

namespace Quenfold {

class TrackingManager;

// What the forwarders share: the short event name and the balance parameter names.
struct ForwardedEventNames {
  // Category (4), changed action (10) and label (24) joined with "_", "+" turned into "p"; the
  // analytics service's form also turns "-" and blanks into "_".
  static std::string EventName(const std::string& category, const std::string& action, const std::string& label,
                               bool analyticsServiceForm);
  // "<currency in lower case>_balance".
  static std::string BalanceName(CurrencyName name, std::map<CurrencyName, std::string>& cache);
  // An extra's parameter name: its full name in lower case.
  static std::string ExtraName(const TrackingBase::Extras& extra);
};

// Forwards the session and sum events to the phone's analytics service, holding them until its
// dependency check has answered.
class FirebaseAnalyticsTracker : public QFBehaviour, public ITrackingProvider {
 public:
  using Value = std::variant<std::string, std::int64_t, double>;

  ~FirebaseAnalyticsTracker() override;
  void Init() override;

  bool CanSendEvents() const { return canSendEvents; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Forward(const TrackingChannel::LogEvent& e);
  void AddDefaultParams();
  void SendBlockedEvents();

  TrackingManager* trackingManager = nullptr;
  std::vector<std::string> conversionEvents{"Sum_Purchase_Purchase"};
  std::vector<std::pair<std::string, Value>> defaultEventParams;
  std::map<CurrencyName, std::string> parameterCacheName;
  bool canSendEvents = false;
  std::vector<TrackingChannel::LogEvent> tempEvents;
  bool initialised_ = false;
  // The dependency check's answer may come after the forwarder is gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Forwards almost every event and every store purchase to the social network's app events.
class FacebookAppEventsManager : public QFModel {
 public:
  FacebookAppEventsManager();
  ~FacebookAppEventsManager() override;

  static const std::vector<std::string>& LabelsForDashboardEvents();

 private:
  void Forward(const TrackingChannel::LogEvent& e);
  void AtPurchaseEnd(const void* purchaseEnd);
  void AddDefaultParams();
  static void ActivateApp();

  TrackingManager* trackingManager = nullptr;
  std::vector<std::pair<std::string, std::string>> defaultEventParams;
  std::map<CurrencyName, std::string> parameterCacheName;
};

// The install-attribution forwarder, switched off in this game: it forwards nothing.
class AppsFlyerTrackingManager : public QFBehaviour {
 protected:
  void Start() override;
};

}  // namespace Quenfold
