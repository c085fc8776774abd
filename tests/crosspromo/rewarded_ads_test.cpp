/*
 * Tests rewarded ads from the viewing limits up to the shop's package. RewardedAdCooldownDiamonds
 * counts a run's ads in memory and the day's in player prefs, with its maxima read from a
 * RewardedAdQFModule; a provider turns whatever its ad does into a start and one end message. The
 * parts meet on the event bus, so AdMessages writes down what is published, and the tests compare
 * and empty that list. The last test joins the parts: debug commands make a provider, the package
 * plays its ads, and the counts and diamonds follow.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/storage/qf_player_prefs.h"
#include "core/util/exceptions.h"
#include "crosspromo/ads/rewarded_ad_debug.h"
#include "crosspromo/ads/rewarded_ad_provider_qf_module.h"
#include "crosspromo/ads/rewarded_ad_providers.h"
#include "crosspromo/qf_cross_promo.h"
#include "crosspromo/rewarded_ad_qf_module.h"
#include "crosspromo/xpromo_channel.h"
#include "economy/currencies_channel.h"
#include "economy/iap_channel.h"
#include "economy/packages/packages.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "support/storage_fixture.h"
#include "support/test_module_manager.h"

namespace Quenfold {
namespace {

constexpr std::int64_t kDay = 86'400;

// The rewarded-ad messages as "start", "end <result> <quantity>", "limit Session|Daily" and
// "claimed", in order.
class AdMessages {
 public:
  AdMessages() {
    IEventBus& bus = EventBus::Instance();
    bus.AddListener<RewardedAdChannel::WatchStart>(this, [this](auto&) { heard.push_back("start"); });
    bus.AddListener<RewardedAdChannel::WatchEnd>(this, [this](RewardedAdChannel::WatchEnd& e) {
      heard.push_back("end " + std::string(e.result ? "true " : "false ") + std::to_string(e.quantityReward));
      lastId = e.adId;
    });
    bus.AddListener<RewardedAdChannel::RewardedAdLimitReached>(this, [this](RewardedAdChannel::RewardedAdLimitReached& e) {
      heard.push_back(e.limitType == RewardedAdLimitType::Session ? "limit Session" : "limit Daily");
    });
    bus.AddListener<CurrenciesChannel::RewardWasClaimed<RewardedAdCooldownDiamonds>>(this, [this](auto&) { heard.push_back("claimed"); });
  }
  ~AdMessages() { EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this)); }
  // Empties the list as it reads it, so the next comparison sees just what came after this call.
  std::vector<std::string> Take() { return std::exchange(heard, {}); }

  std::vector<std::string> heard;
  // WatchEnd carries the id that WatchAd returned, which tells a late end of an earlier ad from
  // the current one.
  int lastId = 0;
};

class RewardedAdsTest : public StorageTest {
 protected:
  // The cross-promotion object is a singleton, so a default one replaces it before and after each
  // test; zones or flags set by one test would otherwise reach the next.
  RewardedAdsTest() { QFCrossPromo::GetInstance() = QFCrossPromo(); }
  ~RewardedAdsTest() override { QFCrossPromo::GetInstance() = QFCrossPromo(); }

  // A new day's store: neither the day nor its count is kept.
  static void ForgetDay() {
    QFPlayerPrefs::DeletePref(RewardedAdCooldownDiamonds::key_date);
    QFPlayerPrefs::DeletePref(RewardedAdCooldownDiamonds::key_count);
  }

  // Counts n ended ads.
  void Watch(int n) {
    for (int i = 0; i < n; ++i) limits.AtClaim(nullptr);
  }

  RewardedAdQFModule module;
  // Holds a pointer to module, so module has to be declared before it: members are built in order
  // and destroyed in reverse.
  RewardedAdCooldownDiamonds limits{&module};
  AdMessages messages;
};

TEST_F(RewardedAdsTest, AFreshInstallMayWatchAndStartsItsDay) {
  SetUnixTime(10 * kDay + 500);
  EXPECT_TRUE(limits.CanBeClaimed());
  // Asking is enough to store the day, as its first second: 10 * 86400 + 500 is cut down to
  // 864000. No count is written by asking.
  EXPECT_EQ(QFPlayerPrefs::GetPref(RewardedAdCooldownDiamonds::key_date, std::string()), std::to_string(10 * kDay));
  EXPECT_FALSE(QFPlayerPrefs::HasKey(RewardedAdCooldownDiamonds::key_count));
  EXPECT_EQ(limits.GetRemainingSeconds(), -1);
  EXPECT_EQ(limits.GetQuantity(), -1);
  EXPECT_EQ(limits.GetCurrencyType(), CurrencyName::Diamonds);
  EXPECT_EQ(limits.ToString(), "[AdsFreeCooldownDiamonds: session:0/5 daily:0/10");
}

TEST_F(RewardedAdsTest, TheSessionAndTheDailyLimitEachAnnounceTheirLastAd) {
  struct Case {
    const char* name;
    int sessionMax, dailyMax;
    int ads;              // watched in the run
    int announcedAt;      // the ad whose count announces the limit; 0 for none
    const char* limit;
  };
  // The other maximum is kept out of reach: five ads stay below 10 a day, and ten stay below 100 a
  // run, so one limit is announced in each case.
  const Case cases[] = {
      {"five a run", 5, 10, 5, 5, "limit Session"},
      {"ten a day", 100, 10, 10, 10, "limit Daily"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ForgetDay();
    limits.ResetSessionLimit();
    module.session_limit_max_count.OverwriteValue(std::to_string(c.sessionMax));
    module.hours_limit_max_count.OverwriteValue(std::to_string(c.dailyMax));
    ASSERT_TRUE(limits.CanBeClaimed());
    for (int ad = 1; ad <= c.ads; ++ad) {
      SCOPED_TRACE(ad);
      EXPECT_TRUE(limits.CanBeClaimed());
      Watch(1);
      // The limit is announced by the ad that reaches it, not by a later refused one, and ahead of
      // the claimed message.
      const std::vector<std::string> expected =
          ad == c.announcedAt ? std::vector<std::string>{c.limit, "claimed"} : std::vector<std::string>{"claimed"};
      EXPECT_EQ(messages.Take(), expected);
    }
    EXPECT_FALSE(limits.CanBeClaimed());
  }
  // The session limit lifts in the next run (or by the reset); the day's only at the next day.
  limits.ResetSessionLimit();
  EXPECT_FALSE(limits.CanBeClaimed()) << "the day's ten are gone";
  // The clock moves a full day, and the CanBeClaimed below then drops the old day's count from the
  // prefs.
  platform::Clock::Advance(kDay);
  EXPECT_TRUE(limits.CanBeClaimed());
  EXPECT_FALSE(QFPlayerPrefs::HasKey(RewardedAdCooldownDiamonds::key_count));
}

TEST_F(RewardedAdsTest, ASwitchedOffOrZeroLimitOffersNoAdAndNeverAnnounces) {
  struct Case {
    const char* property;
    const char* value;
    const char* silent;  // the limit that must never announce itself
  };
  const Case cases[] = {{"session_limit_enabled", "false", "limit Session"},
                        {"hours_limit_enabled", "false", "limit Daily"},
                        {"session_limit_max_count", "0", "limit Session"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.property);
    ForgetDay();
    RewardedAdQFModule off;
    // Both limits would be reached by the first ad.
    off.session_limit_max_count.OverwriteValue("1");
    off.hours_limit_max_count.OverwriteValue("1");
    // Written after the two ones above, so that in the third case 0 replaces the maximum of 1.
    off.GetPropertyByName(c.property)->OverwriteValue(c.value);
    RewardedAdCooldownDiamonds offLimits(&off);
    EXPECT_FALSE(offLimits.CanBeClaimed()) << "nothing watched yet";
    // An ad that ends anyway is still claimed. The limit that stays on may announce itself here,
    // so just the silent one is looked for.
    offLimits.AtClaim(nullptr);
    const std::vector<std::string> heard = messages.Take();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), std::string(c.silent)), 0);
    EXPECT_EQ(heard.back(), "claimed");
  }
  RewardedAdCooldownDiamonds orphan(nullptr);
  EXPECT_FALSE(orphan.CanBeClaimed()) << "without the module";
}

TEST_F(RewardedAdsTest, AClockSetBackKeepsTheLaterDayAndItsCount) {
  SetUnixTime(20 * kDay + 100);
  module.hours_limit_max_count.OverwriteValue("2");
  module.session_limit_max_count.OverwriteValue("100");
  ASSERT_TRUE(limits.CanBeClaimed());
  Watch(2);
  EXPECT_FALSE(limits.CanBeClaimed());
  // Day 19 lies before the stored day 20. Taking it for a new day would hand out two more ads, so
  // the stored day and its count of 2 stay.
  SetUnixTime(19 * kDay + 100);
  EXPECT_FALSE(limits.CanBeClaimed());
  EXPECT_EQ(QFPlayerPrefs::GetPref(RewardedAdCooldownDiamonds::key_date, std::string()), std::to_string(20 * kDay));
  // The first second of the day already belongs to it.
  SetUnixTime(21 * kDay);
  EXPECT_TRUE(limits.CanBeClaimed());
  // An unreadable day counts as never stored.
  QFPlayerPrefs::SetPref(RewardedAdCooldownDiamonds::key_date, "soon");
  // The count equals the maximum of 2, so a yes below shows that it is ignored along with the
  // unreadable day.
  QFPlayerPrefs::SetPref(RewardedAdCooldownDiamonds::key_count, 2);
  EXPECT_TRUE(limits.CanBeClaimed());
}

// The cross-promotion provider over the stand-in's interstitials.
class XPromoProviderTest : public RewardedAdsTest {
 protected:
  XPromoProviderTest() {
    // HasAd needs the provider's placement among the ready zones, and WatchAd needs
    // interstitialsOpen for the ad to appear.
    QFCrossPromo::GetInstance().readyInterstitialZones = {XPromoRewardedAdProvider::kPlacement};
    QFCrossPromo::GetInstance().interstitialsOpen = true;
  }
  void Close() { EventBus::Instance().Publish(XPromoChannel::XPromoClosed(nullptr, nullptr)); }
  void Finished(bool result) { EventBus::Instance().Publish(RewardedAdChannel::RewardedAdFinished(result)); }
  XPromoRewardedAdProvider provider;
};

TEST_F(XPromoProviderTest, EveryAdEndsOnceWhateverTheInterstitialDoes) {
  struct Case {
    const char* name;
    bool opens;
    std::vector<int> steps;  // 1: video paid, 0: video unpaid, 2: interstitial closed
    std::vector<std::string> heard;
  };
  // The quantity is 1 once a video has reported, paid or not, and 0 when the close comes without a
  // report. With the steps 2, 1 the close has already ended the ad, so the paid result behind it
  // changes nothing.
  const std::vector<Case> cases = {
      {"paid video", true, {1, 2}, {"start", "end true 1"}},
      {"unpaid video", true, {0, 2}, {"start", "end false 1"}},
      {"a sibling game's interstitial", true, {2}, {"start", "end false 0"}},
      {"a result after the close", true, {2, 1}, {"start", "end false 0"}},
      {"nothing opens", false, {2, 1}, {"start", "end false 0"}},
  };
  // One provider serves the cases in turn, so an ad left without its end would show up in the
  // following case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFCrossPromo::GetInstance().interstitialsOpen = c.opens;
    ASSERT_TRUE(provider.HasAd());
    const int id = provider.WatchAd();
    for (int step : c.steps) step == 2 ? Close() : Finished(step == 1);
    EXPECT_EQ(messages.Take(), c.heard);
    EXPECT_EQ(messages.lastId, id);
    Close();
    Finished(true);
    EXPECT_TRUE(messages.Take().empty()) << "the ad ended already";
  }
  QFCrossPromo::GetInstance().readyInterstitialZones.clear();
  EXPECT_FALSE(provider.HasAd());
}

TEST_F(XPromoProviderTest, AWatchLeftOpenDoesNotEndTheNextTwice) {
  provider.WatchAd();
  Finished(true);  // the interstitial could not report its close
  messages.Take();
  const int second = provider.WatchAd();
  Finished(true);
  Close();
  // A first watch that was still listening would add its own end to these two messages; lastId
  // shows that the one end is the second's.
  EXPECT_EQ(messages.Take(), (std::vector<std::string>{"start", "end true 1"}));
  EXPECT_EQ(messages.lastId, second);
}

TEST_F(RewardedAdsTest, TheProviderModuleMakesOnlyTheCrossPromotionProvider) {
  IRewardedAdProvider* announced = nullptr;
  // Subscribed before a module starts, to catch the provider as it is announced. The lambda writes
  // to a local, so the listener is removed at the end of the test.
  EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<IRewardedAdProvider>>(
      this, [&announced](auto& e) { announced = e.Instance(); });
  RewardedAdProviderQFModule other;
  other.provider_type.OverwriteValue("admob");
  try {
    other.AtStartApp();
    ADD_FAILURE() << "an unknown provider starts";
  } catch (const NotImplementedException& e) {
    EXPECT_STREQ(e.what(), "Provider admob not implemented!");
  }
  EXPECT_EQ(other.provider, nullptr);
  platform::Application::SetDebugBuildForTests(false);
  RewardedAdProviderQFModule xpromo;
  xpromo.AtStartApp();
  ASSERT_NE(xpromo.provider, nullptr);
  EXPECT_EQ(announced, xpromo.provider.get());
  EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this));
}

// The debug menu's fake ads through the diamond shop's package, as a developer plays them.
class RewardedAdDebugTest : public RewardedAdsTest {
 protected:
  RewardedAdDebugTest() {
    platform::Application::SetDebugBuildForTests(true);
    modules.Add(&module);
    module.cooldown = std::make_shared<RewardedAdCooldownDiamonds>(&module);
    IEventBus& bus = EventBus::Instance();
    bus.AddListener<DebugChannel::AddDebugFunction>(this, [this](DebugChannel::AddDebugFunction& e) {
      commands.emplace_back(e.name, e.function);
    });
    bus.AddListener<DebugChannel::RemoveDebugFunction>(this, [this](DebugChannel::RemoveDebugFunction& e) {
      std::erase_if(commands, [&e](const auto& command) { return command.first == e.name; });
    });
    bus.AddListener<CurrenciesChannel::UpdateCurrencyQuantity<Currency::Diamonds>>(
        this, [this](auto& e) { diamonds += e.quantity; });
    // Made after the listeners, since its commands are published as it starts and would otherwise
    // be missed.
    debug = platform::SceneObject::Create("Debug")->AddComponent<RewardedAdDebug>();
    Step();
  }
  ~RewardedAdDebugTest() override { EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this)); }

  void Run(const std::string& name) {
    for (const auto& [held, function] : commands) {
      if (held == name) return function();
    }
    ADD_FAILURE() << "no command " << name;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& command : commands) names.push_back(command.first);
    return names;
  }

  TestModuleManager modules;
  std::vector<std::pair<std::string, std::function<void()>>> commands;
  RewardedAdDebug* debug = nullptr;
  int diamonds = 0;
};

TEST_F(RewardedAdDebugTest, FakeAdsPlayThroughTheShopsPackage) {
  using D = RewardedAdDebug;
  EXPECT_EQ(Names(), (std::vector<std::string>{D::kCreateDummy, D::kCreateXpromo, D::kResetSession, D::kResetDaily}));
  auto package = CurrencyPackage::Create<RewardedAdDiamondPackage>(
      std::vector<PayingStatus>{PayingStatus::nonPayer}, &module);
  EXPECT_FALSE(package->IsValid()) << "no provider and no placement";
  Run(D::kCreateDummy);
  // The dummy command withdraws itself and the mockup adds its three at the end, which is why the
  // order shifts.
  EXPECT_EQ(Names(), (std::vector<std::string>{D::kCreateXpromo, D::kResetSession, D::kResetDaily, D::kNoAd, D::kHasAd, D::kAdFailed}));
  // The first fake ad ends unpaid but counts.
  ASSERT_TRUE(package->IsValid());
  package->WatchAd();
  EXPECT_FALSE(package->IsValid()) << "hidden while no ad is ready";
  // Sixty steps make a second; the five extra carry the ad past its end.
  Step(static_cast<int>(RewardedAdProviderMockup::kAdSeconds * 60) + 5);
  EXPECT_EQ(diamonds, 0);
  EXPECT_EQ(module.cooldown->Watched(), 1);
  Run(D::kHasAd);
  ASSERT_TRUE(package->IsValid());
  package->WatchAd();
  Step(static_cast<int>(RewardedAdProviderMockup::kAdSeconds * 60) + 5);
  // After the kHasAd command the ad pays, one diamond. The package then hides until that command
  // is given once more.
  EXPECT_EQ(diamonds, 1);
  EXPECT_FALSE(package->IsValid());
  // Five a run by default: the reset gives the run its ads again, the day's count stays.
  module.cooldown->sessionAdsWatched = 5;
  // An ad is ready now, so the package below is hidden by the session limit alone.
  Run(D::kHasAd);
  EXPECT_FALSE(package->IsValid());
  Run(D::kResetSession);
  EXPECT_TRUE(package->IsValid());
  // Two ads were watched; setting the session counter to 5 by hand did not touch the stored day.
  EXPECT_EQ(QFPlayerPrefs::GetPref(RewardedAdCooldownDiamonds::key_count, 0), 2);
  EXPECT_TRUE(logs.Contains("AdsFreeReseted : [AdsFreeCooldownDiamonds: session:0/5 daily:2/10"));
  Run(D::kResetDaily);
  EXPECT_EQ(QFPlayerPrefs::GetPref(RewardedAdCooldownDiamonds::key_count, 0), 0);
  Run(D::kCreateXpromo);
  EXPECT_EQ(Names(), (std::vector<std::string>{D::kCreateXpromo, D::kResetSession, D::kResetDaily}));
  EXPECT_FALSE(package->IsValid()) << "the build's cross-promotion has no shop interstitial";
}

}  // namespace
}  // namespace Quenfold
