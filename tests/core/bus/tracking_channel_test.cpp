/*
 * Checks the text, JSON and stored forms of tracking events, their replay to listeners that
 * subscribe late, the enumeration classes they refer to, and the tracker's debug line. Many tests
 * start from the event MakeEvent builds and compare whole strings, so a change in member order,
 * casing or separators shows up as a failure. The bus is shared through EventBus::Instance, and
 * the fixture resets it around a test. Captured log output is what the error cases and the debug
 * line are checked against.
 */
#include "core/bus/tracking_channel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "crosspromo/xpromo_channel.h"
#include "platform/system/application.h"
#include "platform/system/log_sink.h"

namespace Quenfold {
namespace {

using LogEvent = TrackingChannel::LogEvent;

// The bus keeps sticky messages for listeners that come later. Without a reset on both sides,
// records published in one test would be replayed to a listener added in the next.
class TrackingChannelTest : public ::testing::Test {
 protected:
  TrackingChannelTest() { EventBus::ResetForTests(); }
  ~TrackingChannelTest() override { EventBus::ResetForTests(); }
  // As a member it is built before the constructor body and destroyed after the destructor body,
  // so the log lines of both bus resets are captured too.
  platform::LogSink::Capture logs;
};

// Upper case and spaces make the clean-up in the text forms visible. The timestamp does not fit in
// 32 bits, so a narrower type anywhere on its way would change the expected texts.
LogEvent MakeEvent() {
  LogEvent e;
  e.category = "Game Over";
  e.action = "Win 4K";
  e.label = "Round 3";
  e.value = 120;
  e.ai_level = 7;
  e.timestamp = 1'700'000'000'123;
  return e;
}

// Lower-casing and underscores are applied when a form is written; the fields keep their text, as
// the stored form with "Game Over" shows. The GA text stops at the value, while the QF text goes
// on with timestamp, ai_level and the currencies under their short names, m for Magic and d for
// Diamonds.
TEST_F(TrackingChannelTest, TextFormsAreLowerCaseWithUnderscores) {
  LogEvent e = MakeEvent();
  e.AddCurrency(CurrencyName::Magic, 5);
  e.AddCurrency(CurrencyName::Diamonds, 2);
  EXPECT_EQ(e.ToString(), "game_over.win_4k.round_3");
  EXPECT_EQ(e.GetGAEventToString(), "category: game_over | action: win_4k | label: round_3 | value: 120");
  EXPECT_EQ(e.GetQFEventToString(),
            "category: game_over | action: win_4k | label: round_3 | value: 120 | timestamp: 1700000000123"
            " | ai_level: 7 | m: 5 | d: 2");
  EXPECT_EQ(e.channelName, "StickyChannel");
  EXPECT_EQ(e.newChannelName, "TrackingChannel");
}

// Numbers are written as JSON strings, and currencies and extras follow the fixed members. Extras
// keep their case and spaces, so "Big Banner" is not turned into big_banner.
TEST_F(TrackingChannelTest, JsonFormHasItsMembersInOrder) {
  LogEvent e = MakeEvent();
  e.AddCurrency(CurrencyName::PiggyBank, 1);
  e.AddCurrency(CurrencyName::PiggyBank, 9);  // replaces, one member
  e.AddExtras(TrackingBase::Extras::BANNER, "Big Banner");
  // An extra without a text still gets its member, with an empty string as value.
  e.AddExtras(TrackingBase::Extras::ZONE, std::nullopt);
  EXPECT_EQ(e.GetAsJsonForQfAnalytics().dump(),
            R"({"v":"120","c":"game_over","a":"win_4k","l":"round_3","i":"7","t":"1700000000123","pb":"9",)"
            R"("bn":"Big Banner","zo":""})");

  // An event whose maps were never filled writes the six fixed members and nothing after them; the
  // unset numbers appear as "0".
  LogEvent bare;
  bare.category = "A";
  bare.action = "B";
  bare.label = "C";
  EXPECT_EQ(bare.GetAsJsonForQfAnalytics().dump(), R"({"v":"0","c":"a","a":"b","l":"c","i":"0","t":"0"})");
}

// Both currencies lack a short name, so they write to the same member and the later one wins:
// Scraps with 2 replaces Coins with 1. The problem is logged, not thrown, and the JSON is still
// produced.
TEST_F(TrackingChannelTest, CurrencyWithoutShortNameLogsAndLandsOnTheEmptyName) {
  LogEvent e = MakeEvent();
  e.AddCurrency(CurrencyName::Coins, 1);
  e.AddCurrency(CurrencyName::Scraps, 2);
  Json j = e.GetAsJsonForQfAnalytics();
  EXPECT_EQ(j[""], "2");
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "Currency name: Coins unknown!"));
}

TEST_F(TrackingChannelTest, RecordsRoundTripAsStoredText) {
  LogEvent e = MakeEvent();
  e.AddCurrency(CurrencyName::Magic, 5);
  e.AddExtras(TrackingBase::Extras::REF, "x");
  std::string text = TrackingChannel::Serialize(e);
  Json stored = Json::parse(text);
  // A map is stored as two parallel arrays, with the enumeration's number as key: Magic is 1.
  // Renumbering the enumeration would change what existing stored texts mean.
  EXPECT_EQ(stored["currencies"]["keys"], Json::array({1}));
  EXPECT_EQ(stored["extras"]["values"], Json::array({"x"}));

  std::optional<LogEvent> back;
  ASSERT_TRUE(TrackingChannel::TryDeserialize(text, back));
  EXPECT_EQ(back->GetQFEventToString(), e.GetQFEventToString());
  EXPECT_EQ(back->extras->Item(&TrackingBase::Extras::REF), "x");

  // A failed read also empties the output: back held the good record before this call and holds
  // nothing after it. Callers cannot keep an earlier value by passing the same variable.
  EXPECT_FALSE(TrackingChannel::TryDeserialize<LogEvent>("{\"value\":\"lots\"}", back));
  EXPECT_FALSE(back.has_value());
  EXPECT_FALSE(TrackingChannel::TryDeserialize<LogEvent>("not json", back));
  // One logged exception for each of the two failed reads, and none for the successful one.
  EXPECT_EQ(logs.Count(platform::LogLevel::Exception), 2u);
}

// The stored text lists the record's fields in their declared order, the maps as null until used.
TEST_F(TrackingChannelTest, StoredTextListsTheFieldsInDeclaredOrder) {
  // Diamonds goes in before Magic and ZONE before REF, so the expected keys [5,1] and [6,1] show
  // that maps are stored in insertion order, not sorted by number. Values pair up by position: 5
  // with 2, and 1 with 5.
  LogEvent full = MakeEvent();
  full.AddCurrency(CurrencyName::Diamonds, 2);
  full.AddCurrency(CurrencyName::Magic, 5);
  full.AddExtras(TrackingBase::Extras::ZONE, "top");
  full.AddExtras(TrackingBase::Extras::REF, "x");
  const struct {
    LogEvent record;
    const char* text;
  } cases[] = {
      {LogEvent(),
       R"({"category":"","action":"","label":"","value":0,"ai_level":0,"timestamp":0,"currencies":null,"extras":null})"},
      {full,
       R"({"category":"Game Over","action":"Win 4K","label":"Round 3","value":120,"ai_level":7,)"
       R"("timestamp":1700000000123,"currencies":{"keys":[5,1],"values":[2,5]},"extras":{"keys":[6,1],"values":["top","x"]}})"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TrackingChannel::Serialize(c.record), c.text);
    // Read back from the members in reverse order, then written in the declared order again.
    const Json stored = Json::parse(c.text);
    // Json keeps members in the order they were inserted, so filling it from the back gives a text
    // that starts with extras and ends with category.
    Json reversed = Json::object();
    for (auto it = stored.rbegin(); it != stored.rend(); ++it) reversed[it.key()] = *it;
    EXPECT_EQ(TrackingChannel::Serialize(TrackingChannel::Deserialize<LogEvent>(reversed.dump())), c.text);
  }
}

// Each of the four message types has its own history of 50. Of 60 published, numbers 1 to 10 have
// dropped out and 11 to 60 remain; a history shared between the types could not give every
// listener 50.
TEST_F(TrackingChannelTest, LateProvidersGetTheLastFiftyOldestFirst) {
  IEventBus& bus = EventBus::Instance();
  for (int i = 1; i <= 60; ++i) {
    // Each pass publishes an object of its own, so a later pass cannot alter a record that is
    // still held.
    auto e = std::make_shared<LogEvent>();
    e->value = i;
    bus.Publish(e);
    bus.Publish(std::make_shared<XPromoChannel::XPromoInstallFromAppsFlyer>("media", std::to_string(i)));
    bus.Publish(std::make_shared<XPromoChannel::XpromoInstallFromOtherSource>("zone", "src", "t", "b", "v", "z"));
    auto view = std::make_shared<XPromoChannel::LogEvent>();
    view->target = std::to_string(i);
    bus.Publish(view);
  }
  std::vector<std::int64_t> values;
  std::vector<std::string> campaigns;
  std::vector<std::string> targets;
  int others = 0;
  int provider = 0;
  // The kept messages arrive during AddListener itself: nothing is published afterwards, yet the
  // vectors are checked as filled.
  bus.AddListener<LogEvent>(&provider, [&](LogEvent& e) { values.push_back(e.value); });
  bus.AddListener<XPromoChannel::XPromoInstallFromAppsFlyer>(
      &provider, [&](XPromoChannel::XPromoInstallFromAppsFlyer& e) { campaigns.push_back(e.campaignName); });
  bus.AddListener<XPromoChannel::XpromoInstallFromOtherSource>(
      &provider, [&](XPromoChannel::XpromoInstallFromOtherSource&) { ++others; });
  bus.AddListener<XPromoChannel::LogEvent>(&provider, [&](XPromoChannel::LogEvent& e) { targets.push_back(e.target); });
  ASSERT_EQ(values.size(), 50u);
  EXPECT_EQ(values.front(), 11);
  EXPECT_EQ(values.back(), 60);
  ASSERT_EQ(campaigns.size(), 50u);
  EXPECT_EQ(campaigns.front(), "11");
  EXPECT_EQ(others, 50);
  ASSERT_EQ(targets.size(), 50u);
  EXPECT_EQ(targets.back(), "60");
  // The callbacks refer to locals of this test, which are gone before the fixture's destructor
  // resets the bus, so they are removed here under the owner address they were added with.
  bus.RemoveAllListeners(static_cast<const void*>(&provider));
}

TEST_F(TrackingChannelTest, CrossPromotionEventText) {
  XPromoChannel::LogEvent e;
  e.placementZone = &QFxPromo::PlacementZone::INTERSTITIAL_AFTER_ROUND;
  e.eventType = &EventType::CLICK;
  EXPECT_EQ(e.ToString(), "LogEvent MOBILE_INTERSTITIAL_AFTER_ROUND:click");
  EXPECT_EQ(XPromoChannel::LogEvent::FormatString("Big Sale"), "big_sale");
}

// The enumeration classes know their values by name and list them in value order.
TEST_F(TrackingChannelTest, EnumerationClassesParseTheirNamesAndListTheirValues) {
  using Extras = TrackingBase::Extras;
  // Values are shared objects compared by address. Parse takes the short text, such as "bs" for
  // BUDGET_STATUS, matches case exactly and gives nullptr for anything it does not know.
  EXPECT_EQ(Extras::Parse("ref"), &Extras::REF);
  EXPECT_EQ(Extras::Parse("bs"), &Extras::BUDGET_STATUS);
  EXPECT_EQ(Extras::Parse("REF"), nullptr);
  ASSERT_EQ(Extras::All().size(), 19u);
  // The numbers run from 1 to 19 without a gap, so index 0 holds value 1 and index 18 holds value
  // 19.
  for (std::size_t i = 0; i < Extras::All().size(); ++i) EXPECT_EQ(Extras::All()[i]->Value(), static_cast<int>(i) + 1);
  EXPECT_EQ(Extras::USER_LABEL.ToString(), "u_lbl");

  EXPECT_EQ(EventType::Parse("install"), &EventType::INSTALL);
  EXPECT_EQ(EventType::Parse("CLICK"), nullptr);  // Parse takes the name as it is
  std::vector<std::string> types;
  for (const EventType* t : EventType::All()) types.push_back(t->Name());
  EXPECT_EQ(types, (std::vector<std::string>{"click", "view", "close", "fail", "install"}));

  EXPECT_EQ(ZoneTextPressed::Parse("second_text"), &ZoneTextPressed::SECOND_TEXT);
  ASSERT_EQ(ZoneTextPressed::All().size(), 3u);
  EXPECT_EQ(ZoneTextPressed::All().front(), &ZoneTextPressed::NONE);
  EXPECT_EQ(ZoneTextPressed::NONE.Value(), 1);
}

// Stored extras are their values; one no extra has makes the record unreadable.
TEST_F(TrackingChannelTest, StoredExtrasOfAnUnknownValueFailTheLoad) {
  std::optional<LogEvent> back;
  // 19 is the highest number an extra has and 20 the first beyond it. One unknown key refuses the
  // whole record, whereas fields left out of the text are accepted.
  EXPECT_TRUE(TrackingChannel::TryDeserialize<LogEvent>(R"({"extras":{"keys":[19],"values":["b"]}})", back));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->extras->Item(&TrackingBase::Extras::BUDGET_STATUS), "b");
  EXPECT_FALSE(TrackingChannel::TryDeserialize<LogEvent>(R"({"extras":{"keys":[20],"values":["b"]}})", back));
}

// Supplies the overrides needed to create a TrackingBase. Both return nothing, so the tracker adds
// no shop data or currencies of its own.
class LineWritingTracker : public TrackingBase {
 public:
  std::string GetShopTrackingData(const QFIAP::ShopType&, CurrencyName, bool) override { return {}; }
  std::vector<std::pair<CurrencyName, int>> GetAllCurrenciesFromProject() override { return {}; }
};

// The debug line's extras read as the JSON library writes them, whatever their texts hold.
TEST_F(TrackingChannelTest, TheDebugLineWritesTheExtrasAsJson) {
  platform::Application::SetDebugBuildForTests(true);
  using Extras = TrackingBase::Extras;
  struct Case {
    const char* name;
    std::vector<std::pair<const Extras*, std::string>> extras;
  };
  std::vector<Case> cases = {
      {"none", {}},
      {"plain texts", {{&Extras::ZONE, "Top Bar"}, {&Extras::ROUND_NUMBER, "12"}, {&Extras::REF, ""}}},
      {"quotes and backslashes", {{&Extras::BANNER, R"(say "hi" \ bye)"}}},
      {"control characters", {{&Extras::ZONE, "a\nb\tc\x01"}}},
      {"letters beyond ASCII", {{&Extras::ZONE, "Caf\xc3\xa9 \xe2\x82\xac"}, {&Extras::BANNER, "\x7f"}}},
      {"no extra named", {{nullptr, "x"}, {&Extras::ZONE, "y"}}},
  };
  Case every{"every extra, in an order of its own", {}};
  // Inserting at the front reverses the list, so the extras are added from value 19 down to 1 and
  // a line sorted by value would not match.
  for (const Extras* extra : Extras::All()) every.extras.insert(every.extras.begin(), {extra, extra->Name() + " text"});
  cases.push_back(every);
  LineWritingTracker tracker;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogEvent e = MakeEvent();
    Json members = Json::object();
    for (const auto& [key, text] : c.extras) {
      if (key != nullptr) {
        e.AddExtras(*key, text);
      } else {
        // AddExtras takes a reference and cannot carry a null key, so the entry goes straight into
        // the map, which does not exist until something creates it.
        if (!e.extras) e.extras = std::make_shared<TrackingExtrasSerializableDictionary>();
        e.extras->Add(nullptr, text);
      }
      members[ToString(key)] = text;
    }
    // Drops the lines of earlier cases, so a match can only come from this one.
    logs.Clear();
    tracker.Log(e);
    EXPECT_TRUE(logs.Contains("LogEvent " + e.GetGAEventToString() + " extras: " + members.dump()))
        << members.dump();
  }
  // The debug setting outlives the test object, so it is put back for the tests that follow.
  platform::Application::ResetForTests();
}

}  // namespace
}  // namespace Quenfold
