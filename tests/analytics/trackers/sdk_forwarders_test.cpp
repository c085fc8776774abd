/*
 * Publishes LogEvents, purchase ends and a resume on the EventBus, then compares what the
 * AnalyticsSdk and AppEventsSdk singletons recorded. The analytics forwarder is a scene component
 * that needs Init and a Step before it sends, while the app events forwarder works from its
 * construction on. Both shape event names with ForwardedEventNames, which is checked on its own
 * first. The singletons, the bus and ConfigMain outlive a single forwarder, so a forwarder has to
 * be set up after the state it depends on and before the events it should see.
 */
#include "analytics/manager/sdk_forwarders.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/bus/application_channel.h"
#include "core/bus/event_bus.h"
#include "core/config/config_main.h"
#include "core/config/config_manager.h"
#include "economy/currency_package.h"
#include "economy/iap_channel.h"
#include "platform/analytics/analytics_sdk.h"
#include "platform/analytics/app_events_sdk.h"
#include "platform/scene/scene_object.h"
#include "support/storage_fixture.h"

namespace Quenfold {
namespace {

using platform::AnalyticsSdk;
using platform::AppEventsSdk;

// A value of 0, the default, stands for an event without an amount: the forwarders then leave out
// the value, the currency and the sum.
TrackingChannel::LogEvent ForwardedEvent(std::string category, std::string action, std::string label, std::int64_t value = 0) {
  TrackingChannel::LogEvent e;
  e.category = std::move(category);
  e.action = std::move(action);
  e.label = std::move(label);
  e.value = value;
  return e;
}

// Both SDKs are process-wide, so they are reset before and after each test; otherwise one test's
// events would shift the indexes the next one reads.
class ForwarderTest : public StorageTest {
 protected:
  ForwarderTest() {
    AnalyticsSdk::ResetForTests();
    AppEventsSdk::ResetForTests();
  }
  ~ForwarderTest() override {
    AnalyticsSdk::ResetForTests();
    AppEventsSdk::ResetForTests();
  }

  // The scene object owns the returned component, so callers must not delete it. A scripted
  // dependency result has to be set before this call, because the Step here already lets the
  // answer through.
  FirebaseAnalyticsTracker* StartAnalyticsForwarder() {
    auto* holder = platform::SceneObject::Create("TrackingManager");
    auto* forwarder = holder->AddComponent<FirebaseAnalyticsTracker>();
    forwarder->Init();
    Step();  // the dependency check's answer reaches the main thread
    return forwarder;
  }

  static void Publish(TrackingChannel::LogEvent e) { EventBus::Instance().Publish(e); }

  static std::vector<std::string> AnalyticsNames() {
    std::vector<std::string> names;
    for (const auto& e : AnalyticsSdk::Instance().Logged()) names.push_back(e.name);
    return names;
  }
  // Returns the first match or null. The pointer leads into the given vector, so callers keep a
  // local copy of the SDK's list instead of searching a temporary.
  static const AnalyticsSdk::Parameter* Find(const std::vector<AnalyticsSdk::Parameter>& parameters, const std::string& name) {
    for (const auto& p : parameters) {
      if (p.name == name) return &p;
    }
    return nullptr;
  }
  // The same lookup for app event parameters, whose values are plain text; the pointer again lives
  // only as long as the given parameters.
  static const std::string* Find(const AppEventsSdk::Parameters& parameters, const std::string& name) {
    for (const auto& [key, value] : parameters) {
      if (key == name) return &value;
    }
    return nullptr;
  }
};

TEST(ForwardedEventNamesTest, CutsAbbreviatesAndReplacesSigns) {
  struct Case {
    const char* category;
    const char* action;
    const char* label;
    const char* service;   // the analytics service's form
    const char* appEvents;  // the app events' form
  };
  // Categories are cut to four signs and labels to 24, and long words in actions are shortened or
  // dropped. The service form turns blanks and "-" into "_", while the app events form keeps them;
  // "+" becomes "p" in both. "Tournament started" thus gives "Tourn_star" or "Tourn star".
  const Case cases[] = {
      {"Sum", "Purchase", "Purchase", "Sum_Purchase_Purchase", "Sum_Purchase_Purchase"},
      {"Tournament", "Tournament started", "A label of more than twenty-four signs", "Tour_Tourn_star_A_label_of_more_than_twe",
       "Tour_Tourn star_A label of more than twe"},
      {"Settings", "Quit modal shown", "x", "Sett_Quit_shown_x", "Sett_Quit shown_x"},
      {"Ads", "Incentivized ad watched", "x", "Ads_Incent_wat_x", "Ads_Incent wat_x"},
      {"Shop", "Buy+", "1-2 3", "Shop_Buyp_1_2_3", "Shop_Buyp_1-2 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    EXPECT_EQ(ForwardedEventNames::EventName(c.category, c.action, c.label, true), c.service);
    EXPECT_EQ(ForwardedEventNames::EventName(c.category, c.action, c.label, false), c.appEvents);
    // The tournament case reaches the limit exactly: 4 + 1 + 10 + 1 + 24 = 40.
    EXPECT_LE(ForwardedEventNames::EventName(c.category, c.action, c.label, true).size(), 40u);
  }
  // The cache starts empty, so the name has to be made here and cannot come from an earlier
  // lookup.
  std::map<CurrencyName, std::string> cache;
  EXPECT_EQ(ForwardedEventNames::BalanceName(CurrencyName::PiggyBank, cache), "piggybank_balance");
  EXPECT_EQ(ForwardedEventNames::ExtraName(TrackingBase::Extras::ROUND_NUMBER), "round_number");
}

TEST_F(ForwarderTest, AnalyticsServiceGetsOnlySessionAndSumWithValueAndCurrency) {
  StartAnalyticsForwarder();
  Publish(ForwardedEvent("Sum", "Purchase", "Purchase", 499));
  Publish(ForwardedEvent("Sum", "Purchase", "Purchase", 0));
  // Neither of these two categories is forwarded, so the Session events below follow the two Sum
  // events directly, as logged[2] and logged[3].
  Publish(ForwardedEvent("Tournament", "Tournament started", "L"));
  Publish(ForwardedEvent("Dev", "x", "y"));
  TrackingChannel::LogEvent withExtras = ForwardedEvent("Session", "Start", "with blank");
  withExtras.ai_level = 2;
  withExtras.AddExtras(TrackingBase::Extras::ROUND_NUMBER, "3");
  withExtras.AddExtras(TrackingBase::Extras::DXL_ID, "document-id");
  withExtras.AddExtras(TrackingBase::Extras::EVENT_SLUG, "Slug");
  Publish(withExtras);
  // A number that cannot be parsed costs the event only that parameter; the event itself is still
  // sent.
  TrackingChannel::LogEvent badNumber = ForwardedEvent("Session", "Start", "bad");
  badNumber.AddExtras(TrackingBase::Extras::ROUND_NUMBER, "three");
  Publish(badNumber);

  // An assertion that stops the test, because the checks below index logged[0] to logged[3].
  ASSERT_EQ(AnalyticsNames(), (std::vector<std::string>{"Sum_Purchase_Purchase", "Sum_Purchase_Purchase",
                                                         "Sess_Start_with_blank", "Sess_Start_bad"}));
  const auto logged = AnalyticsSdk::Instance().Logged();
  const auto* value = Find(logged[0].parameters, AnalyticsSdk::kParameterValue);
  ASSERT_NE(value, nullptr);
  // std::get throws if the amount was stored as another type, so this checks the type as well as
  // the number. The amount passes through unscaled.
  EXPECT_EQ(std::get<double>(value->value), 499.0);
  ASSERT_NE(Find(logged[0].parameters, AnalyticsSdk::kParameterCurrency), nullptr);
  EXPECT_EQ(std::get<std::string>(Find(logged[0].parameters, AnalyticsSdk::kParameterCurrency)->value), "USD");
  EXPECT_EQ(Find(logged[1].parameters, AnalyticsSdk::kParameterValue), nullptr);
  EXPECT_EQ(Find(logged[1].parameters, AnalyticsSdk::kParameterCurrency), nullptr);
  std::vector<std::string> names;
  for (const auto& p : logged[2].parameters) names.push_back(p.name);
  // The exact list also proves what is missing: no dxl_id, and no value or currency because the
  // event's value is 0.
  EXPECT_EQ(names, (std::vector<std::string>{"app_version", "ai_level", "round_number", "event_slug"}));
  EXPECT_EQ(std::get<double>(Find(logged[2].parameters, "round_number")->value), 3.0);
  EXPECT_EQ(std::get<double>(Find(logged[2].parameters, "ai_level")->value), 2.0);
  EXPECT_EQ(Find(logged[3].parameters, "round_number"), nullptr) << "a numeric extra that is no number is left out";
  // The fixture sets up no tracking manager. The forwarder logs that and still sends, as the
  // events above show.
  EXPECT_TRUE(logs.Contains("trackingManager is null in FirebaseAnalyticsTracker!"));
}

TEST_F(ForwarderTest, AnalyticsServiceHoldsEventsUntilItsDependencyCheckAnswers) {
  for (auto result : {AnalyticsSdk::DependencyStatus::Available, AnalyticsSdk::DependencyStatus::UnavailableMissing}) {
    SCOPED_TRACE(platform::ToString(result));
    // The reset also drops the previous pass's log and script. The result and the hold must be set
    // after it and before the forwarder starts, or the answer would arrive during the start.
    AnalyticsSdk::ResetForTests();
    AnalyticsSdk::Instance().SetDependencyResultForTests(result);
    AnalyticsSdk::Instance().HoldDependencyCheckForTests(true);
    auto* forwarder = StartAnalyticsForwarder();
    Publish(ForwardedEvent("Session", "Start", "one"));
    Publish(ForwardedEvent("Session", "Start", "two"));
    EXPECT_TRUE(AnalyticsNames().empty());
    AnalyticsSdk::Instance().ReleaseDependencyCheckForTests();
    // Releasing the check is not enough: its answer is handled on the main thread, in the next
    // step.
    Step();
    // True for both results: a failed check is logged, but the held events still go out, in the
    // order they were published.
    EXPECT_TRUE(forwarder->CanSendEvents());
    EXPECT_EQ(AnalyticsNames(), (std::vector<std::string>{"Sess_Start_one", "Sess_Start_two"}));
    // The old forwarder must be gone and the bus's kept LogEvents cleared before the next pass, or
    // they could add names to its list.
    platform::SceneObject::Destroy(forwarder->GetSceneObject());
    Step();
    EventBus::Instance().RemoveStickyEvents<TrackingChannel::LogEvent>();
  }
  EXPECT_TRUE(logs.Contains("Could not resolve all Firebase dependencies: UnavailableMissing"));
}

TEST_F(ForwarderTest, AppEventsGetAlmostEveryEventRenamedWhereTheyAskForIt) {
  struct Case {
    TrackingChannel::LogEvent event;
    std::optional<std::string> name;  // none: not forwarded
  };
  TrackingChannel::LogEvent withExtras = ForwardedEvent("Round", "Won", "with blank");
  withExtras.AddExtras(TrackingBase::Extras::DXL_ID, "document-id");
  withExtras.AddExtras(TrackingBase::Extras::ROUND_NUMBER, "three");
  // A settings label starting with "Pre" here gives the action "Event". An achievement with a
  // numeric label becomes "Complete" plus the achievement's name, and its number moves to a
  // parameter; "twelve" is no number, so that event keeps its usual form.
  const Case cases[] = {
      {ForwardedEvent("Dev", "x", "y"), std::nullopt},
      {ForwardedEvent("Purchase", "Order", "y"), std::nullopt},
      {ForwardedEvent("Purchase", "Done", "y"), "Purc_Done_y"},
      {ForwardedEvent("Sale shop", "Open", "y"), std::nullopt},  // the build's project is SDR1
      {ForwardedEvent("Settings", "Shown", "Pre details"), "Sett_Event_Pre details"},
      {ForwardedEvent("Settings", "Shown", "Sound"), "Sett_Shown_Sound"},
      {ForwardedEvent("Achievement", "Collector", "12"), "Achi_Complete_Collector"},
      {ForwardedEvent("Achievement", "Collector", "twelve"), "Achi_Collector_twelve"},
      {ForwardedEvent("Tournament", "Tournament started", "Label"), "Tour_Tourn star_Label"},
      {withExtras, "Roun_Won_with blank"},
      {ForwardedEvent("Sum", "Purchase", "Purchase", 499), "Sum_Purchase_Purchase"},
  };
  ConfigManager::ConfigMain().projectCode = ProjectList::ProjectCode::SDR1;
  // Construction alone subscribes the forwarder and reports the first activation; there is no Init
  // or Step.
  FacebookAppEventsManager forwarder;
  EXPECT_EQ(AppEventsSdk::Instance().Activations(), 1);
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    Publish(c.event);
    if (c.name) expected.push_back(*c.name);
  }
  const auto events = AppEventsSdk::Instance().Events();
  std::vector<std::string> names;
  for (const auto& e : events) names.push_back(e.name);
  // Three of the eleven cases are not forwarded, which leaves eight names. Later indexes count
  // forwarded events only: 3 and 4 are the achievements, 6 is withExtras and 7 is the Sum event.
  ASSERT_EQ(names, expected);
  EXPECT_EQ(*Find(events[3].parameters, "achievement_value"), "12");
  EXPECT_EQ(Find(events[4].parameters, "achievement_value"), nullptr);
  EXPECT_TRUE(logs.Contains("Could not convert ACHIEVEMENT event to fb params! "));
  EXPECT_EQ(Find(events[6].parameters, "dxl_id"), nullptr) << "the document id never leaves";
  // Extras travel as text here, so "three" is kept, although the analytics service's forwarder
  // drops it. The ai_level is sent even though the test never set it.
  EXPECT_EQ(*Find(events[6].parameters, "round_number"), "three");
  EXPECT_EQ(*Find(events[6].parameters, "ai_level"), "0");
  EXPECT_EQ(events[7].valueToSum, std::optional<float>(499.0f));
  EXPECT_EQ(events[6].valueToSum, std::nullopt);

  // A resume counts as a further activation, taking the count from 1 to 2.
  ApplicationChannel::ApplicationResumed resumed(3);
  EventBus::Instance().Publish(resumed);
  EXPECT_EQ(AppEventsSdk::Instance().Activations(), 2);

  // Other projects keep their sale shop events.
  ConfigManager::ConfigMain().projectCode = ProjectList::ProjectCode::ORL1;
  // The same forwarder now lets this event through, so the project code is read for each event and
  // not once at construction.
  Publish(ForwardedEvent("Sale shop", "Open", "y"));
  EXPECT_EQ(AppEventsSdk::Instance().Events().back().name, "Sale_Open_y");
}

TEST_F(ForwarderTest, AppEventsReportStorePurchasesThatSucceedOrAreNotValid) {
  struct Case {
    PurchaseResult result;
    bool store;
    std::optional<float> amount;  // none: not reported
  };
  // A purchase that is not valid is still reported, but with the amount 0 instead of its price.
  // Canceled and failed ones are dropped, as is a success outside the store, which leaves {4.99,
  // 0}.
  const Case cases[] = {
      {PurchaseResult::success, true, 4.99f},
      {PurchaseResult::notValid, true, 0.0f},
      {PurchaseResult::canceled, true, std::nullopt},
      {PurchaseResult::failed, true, std::nullopt},
      {PurchaseResult::success, false, std::nullopt},
  };
  FacebookAppEventsManager forwarder;
  std::vector<float> expected;
  for (const Case& c : cases) {
    CurrencyPackage package;
    package.sku = "pack_1";
    package.price = 4.99f;
    package.currencyCode = "EUR";
    package.isStorePackage = c.store;
    // The event is given the address of a package that ends with this pass, while the purchases
    // are read after the loop, so the forwarder has to take what it needs during Publish.
    IAPChannel::PurchaseEnd end(&package, c.result);
    EventBus::Instance().Publish(end);
    if (c.amount) expected.push_back(*c.amount);
  }
  const auto purchases = AppEventsSdk::Instance().Purchases();
  std::vector<float> amounts;
  for (const auto& p : purchases) amounts.push_back(p.amount);
  EXPECT_EQ(amounts, expected);
  ASSERT_FALSE(purchases.empty());
  EXPECT_EQ(purchases[0].currency, "EUR");
  EXPECT_EQ(*Find(purchases[0].parameters, "package_sku"), "pack_1");
}

}  // namespace
}  // namespace Quenfold
