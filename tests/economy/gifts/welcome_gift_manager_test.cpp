/*
 * Covers the welcome gift from eligibility to payout. A pure check decides from settings and
 * facts, the manager gathers those facts from the cloud document, the IFtueStorage and the
 * currency bus, and free functions announce, grant and reset the gift. Those functions share the
 * flow's step and finished flag: the step is 0 at the start, 1 once the badge has announced the
 * gift, and 3 with the flag set once it is granted.
 */
#include "economy/gifts/welcome_gift_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "account/dxl/dxl_document.h"
#include "account/dxl_manager.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/json.h"
#include "economy/currencies_channel.h"
#include "support/fake_ftue_storage.h"

namespace Quenfold {
namespace {

using Source = ShopChannel::WelcomeGiftModalOpened::Source;

// Keeps state for the key "welcome_gift" alone. Other keys read as step 0 and unfinished and their
// writes are dropped, so code that used a wrong key would fail the tests.
class GiftFlow : public FakeFtueStorage {
 public:
  int GetStepFor(std::string_view key) const override { return key == "welcome_gift" ? step : 0; }
  void SetStepFor(int value, std::string_view key, bool) override {
    if (key == "welcome_gift") step = value;
  }
  bool HasFinished(std::string_view key) const override { return key == "welcome_gift" && finished; }
  void SetFinished(bool value, std::string_view key) override {
    if (key == "welcome_gift") finished = value;
  }
  int step = 0;
  bool finished = false;
};

// A valid baseline from which each case departs. The two round counts differ, 5 and 0, so reading
// the wrong one changes the result.
WelcomeGiftFacts NewPlayerOutOfMagic() {
  WelcomeGiftFacts facts;
  facts.ready = true;
  facts.hoursSinceRegister = 47;
  facts.magicBalance = 0;
  facts.orlunRoundsPlayed = 5;
  facts.statsRoundsPlayed = 0;
  return facts;
}

TEST(WelcomeGiftValidity, TableOfCases) {
  struct Case {
    const char* name;
    void (*change)(WelcomeGiftSettings&, WelcomeGiftFacts&);
    bool valid;
  };
  // The pairs around a limit show which side it falls on: 5 rounds pass and 4 fail, 48 hours pass
  // and 49 fail. With default settings the Orlun count decides; the last two cases switch to the
  // statistics count.
  const Case cases[] = {
      {"0 magic, 5 rounds, 47 hours", [](WelcomeGiftSettings&, WelcomeGiftFacts&) {}, true},
      {"4 rounds", [](WelcomeGiftSettings&, WelcomeGiftFacts& f) { f.orlunRoundsPlayed = 4; }, false},
      {"1 magic", [](WelcomeGiftSettings&, WelcomeGiftFacts& f) { f.magicBalance = 1; }, false},
      {"49 hours", [](WelcomeGiftSettings&, WelcomeGiftFacts& f) { f.hoursSinceRegister = 49; }, false},
      {"48 hours exactly", [](WelcomeGiftSettings&, WelcomeGiftFacts& f) { f.hoursSinceRegister = 48; }, true},
      {"flow finished", [](WelcomeGiftSettings&, WelcomeGiftFacts& f) { f.flowFinished = true; }, false},
      {"module off", [](WelcomeGiftSettings& s, WelcomeGiftFacts&) { s.enabled = false; }, false},
      {"no document, not ready", [](WelcomeGiftSettings&, WelcomeGiftFacts& f) { f.ready = false; }, false},
      {"statistics: 0 rounds there",
       [](WelcomeGiftSettings& s, WelcomeGiftFacts&) { s.useOrlunStorage = false; }, false},
      {"statistics: 5 rounds there",
       [](WelcomeGiftSettings& s, WelcomeGiftFacts& f) {
         s.useOrlunStorage = false;
         // The counts are swapped, so the case passes only if the statistics count is the one
         // read.
         f.orlunRoundsPlayed = 0;
         f.statsRoundsPlayed = 5;
       },
       true},
  };
  for (const Case& c : cases) {
    // Fresh settings and facts per case keep one change from leaking into the next.
    WelcomeGiftSettings settings;
    WelcomeGiftFacts facts = NewPlayerOutOfMagic();
    c.change(settings, facts);
    EXPECT_EQ(IsWelcomeGiftValid(settings, facts), c.valid) << c.name;
  }
}

// The cloud document the manager became ready with can be dropped before the next one arrives (the
// account's migration does so at a first start); asked then, the manager offers nothing.
TEST(WelcomeGiftManagerTest, ADocumentGoneAfterTheManagerBecameReadyOffersNothing) {
  using DxlProvider = StickyChannel::ProviderRequestAsync<DXLManager>;
  using FtueProvider = StickyChannel::ProviderRequestAsync<IFtueStorage>;
  IEventBus& bus = EventBus::Instance();
  // Its address serves as the listener's owner, since a plain TEST has no fixture object to
  // register with.
  int owner = 0;
  bus.AddListener<CurrenciesChannel::GetAvailableCurrency<Currency::Magic>>(
      &owner, [](CurrenciesChannel::GetAvailableCurrency<Currency::Magic>& e) { e.callback(0, 0); });
  // Registered 3600 seconds before "now", which is one hour and well inside the 48 allowed.
  Json game = Json::object({{"game_id", "quenfold"}, {"register_date", 1'700'000'000 - 3600}, {"custom_data", Json::object()}});
  Json data = Json::object({{"globals", Json::object({{"device_id", "device-1"}})}, {"games", Json::array({game})},
                            {"now", 1'700'000'000}, {"new_user", false}, {"dxlId", "dxl-1"}});
  const auto document = std::make_unique<DXLDocument>(Json::object({{"data", data}}), "quenfold");
  DXLManager cloud;
  cloud.isActive = true;
  // The cloud manager gets a bare pointer while `document` keeps ownership, so the document can be
  // dropped and put back below without being destroyed.
  cloud.currentDocument = document.get();
  GiftFlow flow;
  WelcomeGiftManager manager{WelcomeGiftSettings{}};
  manager.SetOrlunRounds([] { return 5; });
  // The manager already exists and becomes ready from these two announcements, having found an
  // active cloud with a document.
  bus.Publish(std::make_shared<FtueProvider>(&flow));
  bus.Publish(std::make_shared<DxlProvider>(&cloud));
  ASSERT_TRUE(manager.IsReady());
  EXPECT_TRUE(manager.IsValid());
  cloud.currentDocument = nullptr;
  EXPECT_FALSE(manager.Facts().ready);
  EXPECT_FALSE(manager.IsValid());
  // Valid again with no new announcement, so the document is looked up at each question and not
  // remembered.
  cloud.currentDocument = document.get();
  EXPECT_TRUE(manager.IsValid());
  bus.RemoveAllListeners(&owner);
  // The sticky events point at `cloud` and `flow`, which end with this test; left on the shared
  // bus they would dangle.
  bus.RemoveStickyEvents<DxlProvider>();
  bus.RemoveStickyEvents<FtueProvider>();
}

class WelcomeGiftSteps : public ::testing::Test {
 protected:
  void SetUp() override {
    bus.AddListener<ShopChannel::WelcomeGiftAvailable>(this, [this](auto&) { ++available; });
    bus.AddListener<ShopChannel::WelcomeGiftModalOpened>(this, [this](ShopChannel::WelcomeGiftModalOpened& e) {
      ++opened;
      lastSource = e.source;
    });
    // The flow is checked inside the handler because a check after the call could not tell whether
    // the step moved before or after the grant was published.
    bus.AddListener<CurrenciesChannel::UpdateCurrencyByName>(this, [this](CurrenciesChannel::UpdateCurrencyByName& e) {
      // The modal's counters must see the step already moved, so a second opening gives nothing.
      EXPECT_EQ(flow.step, 3);
      EXPECT_TRUE(flow.finished);
      EXPECT_EQ(e.currency, CurrencyName::Magic);
      EXPECT_EQ(e.updateSource, CurrencyUpdateSource::WelcomeGift);
      granted += e.quantity;
    });
  }
  void TearDown() override { bus.RemoveAllListeners(this); }

  IEventBus& bus = EventBus::Instance();
  GiftFlow flow;
  int available = 0, opened = 0, granted = 0;
  // Starts at a source that no test passes, so a later match proves the event carried it.
  Source lastSource = Source::Automatically;
};

TEST_F(WelcomeGiftSteps, TheBadgeAnnouncesTheGiftOnce) {
  EXPECT_TRUE(AdvertiseWelcomeGift(flow, bus));
  EXPECT_EQ(flow.step, 1);
  // The first call moved the step from 0 to 1, and that step makes the second one refuse without
  // publishing.
  EXPECT_FALSE(AdvertiseWelcomeGift(flow, bus));
  EXPECT_EQ(available, 1);
  EXPECT_EQ(flow.step, 1);
}

TEST_F(WelcomeGiftSteps, OpeningGrantsAtOnceAndOnlyOnceUntilADebugReset) {
  // Step 1 is where the badge leaves the flow, so this starts as if the gift had been announced.
  flow.step = 1;
  WelcomeGiftSettings settings;
  EXPECT_TRUE(GrantWelcomeGiftOnOpen(flow, bus, settings, Source::GiveUp));
  EXPECT_EQ(granted, 2);
  EXPECT_EQ(lastSource, Source::GiveUp);
  // A refused opening publishes nothing: `opened` stays at 1 and `granted` at 2, and the badge is
  // refused as well.
  EXPECT_FALSE(GrantWelcomeGiftOnOpen(flow, bus, settings, Source::Icon));
  EXPECT_FALSE(AdvertiseWelcomeGift(flow, bus));
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(granted, 2);
  EXPECT_EQ(available, 0);

  // Puts the flow back to where the badge can announce, so the full path runs again and the total
  // becomes 2+2, that is 4.
  ResetWelcomeGift(flow);
  EXPECT_TRUE(AdvertiseWelcomeGift(flow, bus));
  EXPECT_TRUE(GrantWelcomeGiftOnOpen(flow, bus, settings, Source::Icon));
  EXPECT_EQ(granted, 4);
}

}  // namespace
}  // namespace Quenfold
