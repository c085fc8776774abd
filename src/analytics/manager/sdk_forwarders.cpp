/*
 * Passes the game's tracking events on to outside analytics services, each in its own form. Both
 * active forwarders listen for LogEvent, drop the categories they do not want, rebuild a list of
 * default parameters, add the event's extras and send it under a shortened name from
 * ForwardedEventNames. The analytics service tracker starts with Init and holds events back until
 * its dependency check has answered; the app events manager listens from its constructor and also
 * reports purchases. Both need the TrackingManager, announced over the bus, for the currency
 * balances.
 */
#include "analytics/manager/sdk_forwarders.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "analytics/manager/tracking_manager.h"
#include "core/bus/application_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/config/config_main.h"
#include "core/config/config_manager.h"
#include "core/config/config_version.h"
#include "core/util/invariant_text.h"
#include "core/util/logger.h"
#include "economy/currency_package.h"
#include "economy/iap_channel.h"
#include "platform/analytics/analytics_sdk.h"
#include "platform/analytics/app_events_sdk.h"
#include "platform/frame/dispatcher.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"

namespace Quenfold {

namespace {

std::string ForwarderReplaceAll(std::string text, std::string_view what, std::string_view with) {
  // The search goes on behind the inserted text, so a replacement that contains the searched words
  // is not replaced again. The searched text must not be empty, or the loop would not end.
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
  return text;
}

std::string ForwarderAppVersion() { return ConfigManager::ConfigVersion().GetFullVersion(); }

std::optional<double> ForwarderNumber(const std::string& text) {
  double number = 0.0;
  const char* end = text.data() + text.size();
  auto [at, error] = std::from_chars(text.data(), end, number);
  // The whole text has to be a number: "12" gives 12, while "12a" and the empty text give none.
  if (error != std::errc() || at != end || text.empty()) return std::nullopt;
  return number;
}

// ExtraName of each extra, made once: every forwarded event names its extras.
const std::string& ForwarderExtraName(const TrackingBase::Extras& extra) {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> made;
    for (int value = 1; value <= 19; ++value) {
      made.push_back(InvariantText::ToLower(TrackingBase::Extras::GetFullName(value)));
    }
    return made;
  }();
  const int value = extra.Value();
  // Past the known extras this raises, as ExtraName does.
  if (value < 1 || value > static_cast<int>(names.size())) TrackingBase::Extras::GetFullName(value);
  // Extra values start at 1 and the table at 0, so value 1 is found at index 0.
  return names[static_cast<std::size_t>(value - 1)];
}

}  // namespace

// Joins the first 4 characters of the category, 10 of the action and 24 of the label with
// underscores, at most 40 in all. "Session", "Tournament Start" and "Round+1" become
// "Sess_Tourn_Star_Roundp1" in the analytics service form, and "Sess_Tourn Star_Roundp1"
// otherwise.
std::string ForwardedEventNames::EventName(const std::string& category, const std::string& action,
                                           const std::string& label, bool analyticsServiceForm) {
  // Every forwarded event is named: most actions hold none of the words shortened, and the
  // one-character changes make no character another one looks for, so one pass does them all.
  std::string changed;
  // A view of either the action or the shortened copy, which is why that copy is declared outside
  // the branch.
  std::string_view shortened = action;
  if (action.find("Quit modal ") != std::string::npos || action.find("Incentivized ad ") != std::string::npos ||
      action.find("Tournament ") != std::string::npos) {
    // Shortening has to come before the cut to 10 characters, which would otherwise leave just
    // "Tournament" of every tournament action.
    changed = ForwarderReplaceAll(action, "Quit modal ", "Quit ");
    changed = ForwarderReplaceAll(std::move(changed), "Incentivized ad ", "Incent ");
    changed = ForwarderReplaceAll(std::move(changed), "Tournament ", "Tourn ");
    shortened = changed;
  }
  std::string name;
  name.reserve(4 + 1 + 10 + 1 + 24);
  name.append(category, 0, 4);
  name += '_';
  name.append(shortened.substr(0, 10));
  name += '_';
  name.append(label, 0, 24);
  for (char& c : name) {
    if (c == '+') {
      c = 'p';
    } else if (analyticsServiceForm && (c == '-' || c == ' ')) {
      c = '_';
    }
  }
  return name;
}

std::string ForwardedEventNames::BalanceName(CurrencyName name, std::map<CurrencyName, std::string>& cache) {
  // The cache belongs to the caller, so each forwarder builds a balance name once and then reuses
  // it.
  auto found = cache.find(name);
  if (found != cache.end()) return found->second;
  std::string made = InvariantText::ToLower(ToString(name)) + "_balance";
  cache.emplace(name, made);
  return made;
}

std::string ForwardedEventNames::ExtraName(const TrackingBase::Extras& extra) {
  return InvariantText::ToLower(TrackingBase::Extras::GetFullName(extra.Value()));
}

// ---- the phone's analytics service ----

FirebaseAnalyticsTracker::~FirebaseAnalyticsTracker() { EventBus::Instance().RemoveAllListeners(this); }

void FirebaseAnalyticsTracker::Awake() {
  // Nothing runs before the tracking module enables the forwarder.
  if (!initialised_ && GetSceneObject() != nullptr) GetSceneObject()->SetActive(false);
}

void FirebaseAnalyticsTracker::OnDestroy() { EventBus::Instance().RemoveAllListeners(this); }

void FirebaseAnalyticsTracker::Init() {
  if (initialised_) return;
  initialised_ = true;
  if (GetSceneObject() != nullptr) GetSceneObject()->SetActive(true);
  platform::Engine* engine = platform::Engine::CurrentOrNull();
  platform::MainThreadDispatcher* dispatcher = engine != nullptr ? &engine->Dispatcher() : nullptr;
  // The tracker can be gone before the posted task runs. The weak pointer lets the task notice
  // that without touching this.
  std::weak_ptr<bool> alive = alive_;
  platform::AnalyticsSdk::Instance().CheckAndFixDependenciesAsync(
      [this, dispatcher, alive](platform::AnalyticsSdk::DependencyStatus status) {
        if (dispatcher == nullptr) return;
        // The answer is handed to the main thread dispatcher, so the held events are sent from
        // there and not from wherever the SDK calls back.
        dispatcher->Post([this, alive, status] {
          if (alive.expired()) return;
          if (status == platform::AnalyticsSdk::DependencyStatus::Available) {
            Logger::Info("Resolved all Firebase dependencies!");
          } else {
            Logger::Error(std::string("Could not resolve all Firebase dependencies: ") + platform::ToString(status));
          }
          // Runs for a failed check too: the status decides only what is logged, and the held
          // events are released either way.
          SendBlockedEvents();
        });
      });
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<StickyChannel::ProviderRequestAsync<TrackingManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<TrackingManager>& e) { trackingManager = e.Instance(); });
  bus.AddListener<TrackingChannel::LogEvent>(this, [this](TrackingChannel::LogEvent& e) { Forward(e); });
}

void FirebaseAnalyticsTracker::AddDefaultParams() {
  defaultEventParams.clear();
  // Added before the checks, so an event still carries the version when no balances can be read.
  defaultEventParams.emplace_back("app_version", ForwarderAppVersion());
  if (trackingManager == nullptr) {
    Logger::Error("trackingManager is null in FirebaseAnalyticsTracker!");
    return;
  }
  const auto balances = trackingManager->GetAllCurrenciesFromProject();
  if (balances.empty()) {
    Logger::Error("trackingManager.GetAllCurrenciesFromProject() is null in FirebaseAnalyticsTracker!");
    return;
  }
  for (const auto& [name, quantity] : balances) {
    defaultEventParams.emplace_back(ForwardedEventNames::BalanceName(name, parameterCacheName), static_cast<double>(quantity));
  }
}

void FirebaseAnalyticsTracker::Forward(const TrackingChannel::LogEvent& e) {
  if (e.category != "Session" && e.category != "Sum") return;
  AddDefaultParams();
  const std::string name = ForwardedEventNames::EventName(e.category, e.action, e.label, true);
  std::optional<float> value;
  // A value of 0 counts as no value, and the parameter is then left out.
  if (e.value != 0) value = static_cast<float>(e.value);
  defaultEventParams.emplace_back("ai_level", static_cast<double>(e.ai_level));
  if (e.extras) {
    for (const auto& [key, text] : e.extras->Entries()) {
      // Extras are compared by address, as each key points to a shared constant. The document id
      // is not passed on.
      if (key == nullptr || key == &TrackingBase::Extras::DXL_ID) continue;
      if (key->IsNumericValue()) {
        // A numeric extra whose text is not a plain number is dropped rather than sent as text.
        if (std::optional<double> number = ForwarderNumber(text)) {
          defaultEventParams.emplace_back(ForwarderExtraName(*key), *number);
        }
      } else {
        defaultEventParams.emplace_back(ForwarderExtraName(*key), text);
      }
    }
  }
  // The event itself is held, not the parameters built above. Forward runs again on release and
  // rebuilds them, so the balances sent are those of that moment.
  if (!canSendEvents) {
    tempEvents.push_back(e);
    return;
  }
  std::vector<platform::AnalyticsSdk::Parameter> parameters;
  parameters.reserve(defaultEventParams.size() + 2);
  // The list is made afresh for every event, so its texts move on instead of being copied.
  for (auto& [key, v] : defaultEventParams) parameters.push_back({std::move(key), std::move(v)});
  if (value) {
    parameters.push_back({platform::AnalyticsSdk::kParameterValue, static_cast<double>(*value)});
    // The comparison uses the finished name, so entries of conversionEvents must be in the
    // shortened form with underscores.
    if (std::find(conversionEvents.begin(), conversionEvents.end(), name) != conversionEvents.end()) {
      parameters.push_back({platform::AnalyticsSdk::kParameterCurrency, std::string("USD")});
    }
  }
  platform::AnalyticsSdk::Instance().LogEvent(name, std::move(parameters));
}

void FirebaseAnalyticsTracker::SendBlockedEvents() {
  // Set before the loop, since Forward would otherwise put each event straight back into the held
  // list.
  canSendEvents = true;
  std::vector<TrackingChannel::LogEvent> held;
  // Swapping empties the member first, so the loop walks a list that Forward does not touch.
  held.swap(tempEvents);
  for (const auto& e : held) Forward(e);
}

// ---- the social network's app events ----

const std::vector<std::string>& FacebookAppEventsManager::LabelsForDashboardEvents() {
  static const std::vector<std::string> labels{
      "Pre menu notification", "Active menu notification", "Pre details", "Active details", "Active action",
      "Post details", "Complete details", "Event label", "Open active popup", "Close active popup",
      "Button active popup", "Open pre popup", "Close pre popup", "Button pre popup", "Challenge label",
      "Challenge started", "Challenge finished"};
  return labels;
}

FacebookAppEventsManager::FacebookAppEventsManager() {
  ActivateApp();
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<ApplicationChannel::ApplicationResumed>(this, [](auto&) { ActivateApp(); });
  bus.AddListener<IAPChannel::PurchaseEnd>(this, [this](IAPChannel::PurchaseEnd& e) { AtPurchaseEnd(&e); });
  bus.AddListener<StickyChannel::ProviderRequestAsync<TrackingManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<TrackingManager>& e) { trackingManager = e.Instance(); });
  bus.AddListener<TrackingChannel::LogEvent>(this, [this](TrackingChannel::LogEvent& e) { Forward(e); });
}

FacebookAppEventsManager::~FacebookAppEventsManager() { EventBus::Instance().RemoveAllListeners(this); }

void FacebookAppEventsManager::ActivateApp() {
  platform::AppEventsSdk& sdk = platform::AppEventsSdk::Instance();
  // Does nothing while the SDK is not initialised; the call at the next resume tries again.
  if (sdk.IsInitialized()) sdk.ActivateApp();
}

void FacebookAppEventsManager::AddDefaultParams() {
  defaultEventParams.clear();
  defaultEventParams.emplace_back("app_version", ForwarderAppVersion());
  if (trackingManager == nullptr) {
    Logger::Error("trackingManager is null in FacebookAppEventsManager!");
    return;
  }
  const auto balances = trackingManager->GetAllCurrenciesFromProject();
  if (balances.empty()) {
    Logger::Error("trackingManager.GetAllCurrenciesFromProject() is null in FacebookAppEventsManager!");
    return;
  }
  for (const auto& [name, quantity] : balances) {
    // Parameters are texts here, where the analytics service tracker sends balances as numbers.
    defaultEventParams.emplace_back(ForwardedEventNames::BalanceName(name, parameterCacheName), std::to_string(quantity));
  }
}

void FacebookAppEventsManager::AtPurchaseEnd(const void* purchaseEnd) {
  // The argument must point to an IAPChannel::PurchaseEnd; the cast cannot check it.
  const auto& e = *static_cast<const IAPChannel::PurchaseEnd*>(purchaseEnd);
  if (e.package == nullptr || !e.package->isStorePackage) return;
  float amount = 0.0f;
  if (e.result == PurchaseResult::success) {
    amount = e.package->price;
  } else if (e.result != PurchaseResult::notValid) {
    return;
  }
  Log("FB app events : Purchase finished " + std::to_string(amount) + " " + e.package->currencyCode);
  // Has to come before the sku is added, because it clears the list.
  AddDefaultParams();
  defaultEventParams.emplace_back("package_sku", e.package->sku);
  platform::AppEventsSdk::Instance().LogPurchase(amount, e.package->currencyCode, defaultEventParams);
}

void FacebookAppEventsManager::Forward(const TrackingChannel::LogEvent& e) {
  if (e.category == "Dev") return;
  if (e.category == "Purchase" && e.action == "Order") return;
  if (e.category == "Sale shop" && ConfigManager::ConfigMain().projectCode == ProjectList::ProjectCode::SDR1) return;
  AddDefaultParams();
  std::string category = e.category;
  std::string action = e.action;
  std::string label = e.label;
  const auto& dashboardLabels = LabelsForDashboardEvents();
  // These labels share the action "Event", whatever action was tracked: "Pre details" under
  // "Settings" is sent as "Sett_Event_Pre details".
  if (category == "Settings" && std::find(dashboardLabels.begin(), dashboardLabels.end(), label) != dashboardLabels.end()) {
    action = "Event";
  }
  if (category == "Achievement") {
    // The label of an achievement event is expected to be a number. Label "12" with action "Gold"
    // is sent as "Achi_Complete_Gold" with achievement_value "12". If the conversion throws, the
    // event still goes out under its unchanged action and label.
    try {
      std::size_t used = 0;
      const int achievement = std::stoi(label, &used);
      // std::stoi stops at the first character that is no digit, so "12a" would pass as 12 without
      // this check.
      if (used != label.size()) throw std::invalid_argument("trailing characters in " + label);
      defaultEventParams.emplace_back("achievement_value", std::to_string(achievement));
      // The action moves into the label before it is overwritten.
      label = action;
      action = "Complete";
    } catch (const std::exception& ex) {
      Logger::Error(std::string("Could not convert ACHIEVEMENT event to fb params! ") + ex.what());
    }
  }
  const std::string name = ForwardedEventNames::EventName(category, action, label, false);
  std::optional<float> amount;
  if (e.value != 0) amount = static_cast<float>(e.value);
  defaultEventParams.emplace_back("ai_level", std::to_string(e.ai_level));
  if (e.extras) {
    for (const auto& [key, text] : e.extras->Entries()) {
      if (key == nullptr || key == &TrackingBase::Extras::DXL_ID) continue;
      // Extras go out as they are, without the number conversion of the analytics service tracker.
      defaultEventParams.emplace_back(ForwardedEventNames::ExtraName(*key), text);
    }
  }
  platform::AppEventsSdk::Instance().LogAppEvent(name, amount, defaultEventParams);
}

// ---- install attribution ----

void AppsFlyerTrackingManager::Start() {
  // Only the base class start runs; no listener is added here and no event is sent.
  QFBehaviour::Start();
  Log("AppsFlyer disabled in project. Shutting down!");
}

}  // namespace Quenfold
