/*
 * Checks how the banner manager filters banners and picks among them by weight. Banners are built
 * ready to show, grouped by placement zone in the manager, and then spoiled in one respect at a
 * time to see which rule rejects them. Random draws are replaced by a scripted queue, so an
 * expected pick follows from the chances and the queued number. The validator data is shared and
 * is reset around each test, with magic set to 1 so that the banners' conditions hold.
 */
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "crosspromo/xpromo/banner_manager.h"
#include "crosspromo/xpromo/validator_data.h"
#include "support/core_fixture.h"

namespace Quenfold {
namespace {

using Orientation = QFBannerVersion::Orientation;
using T = QFxPromo::Type;
using Zone = QFxPromo::PlacementZone;

class XPromoSelectionTest : public CoreTest {
 protected:
  XPromoSelectionTest() {
    ValidatorData::GetInstance().ResetForTests();
    ValidatorData::GetInstance().Set(QFxPromo::Param::magic, std::int32_t{1});
    manager.orientationForTests = Orientation::PORTRAIT;
    // Notes the bounds the manager asks for and hands out the queued numbers from the front. With
    // an empty queue it returns the lower bound, so a test that doesn't care about the draw need
    // not fill it.
    manager.drawForTests = [this](std::int32_t low, std::int32_t high) {
      ranges.emplace_back(low, high);
      if (draws.empty()) return low;
      const std::int32_t next = draws.front();
      draws.pop_front();
      return next;
    };
  }
  // The values are shared by the process; left in place, magic would leak into the next test.
  ~XPromoSelectionTest() override { ValidatorData::GetInstance().ResetForTests(); }

  // A banner that can show: a cached picture and a condition that holds.
  static std::shared_ptr<QFBanner> Showable(const QFxPromo::Type& type, int chance, const std::string& slug,
                                            Orientation orientation = Orientation::ANY) {
    auto banner = std::make_shared<QFBanner>();
    banner->type = &type;
    banner->chance = chance;
    banner->slug = slug;
    // One comparison under AND: magic equals 1, which the fixture's constructor made true. Its
    // result is therefore the same for all banners made here until a test changes magic or removes
    // the condition.
    banner->condition->op = &Condition::Operation::AND;
    banner->condition->type = Condition::Type::PARAM;
    banner->condition->conditionParams.push_back(
        std::make_unique<ConditionParam>(&QFxPromo::Param::magic, &ConditionParam::Operation::eq, "1"));
    auto version = std::make_shared<QFBannerVersion>();
    version->downloaded = true;
    version->orientation = orientation;
    banner->AddVersion(version);
    return banner;
  }
  // Sets the zone's whole group, replacing an earlier one. The key is the zone's address.
  void Place(const QFxPromo::PlacementZone& zone, std::vector<std::shared_ptr<Banner>> list) {
    auto group = std::make_shared<BannerGroup>(&zone);
    group->banners = std::move(list);
    manager.banners[&zone] = group;
  }

  BannerManager manager;
  std::deque<std::int32_t> draws;
  std::vector<std::pair<std::int32_t, std::int32_t>> ranges;
};

// The draw runs from 0 to the sum, both included: chances 1 and 1 give the first two times in three.
TEST_F(XPromoSelectionTest, OneWeightedPickDrawsUpToTheSumInclusive) {
  const auto first = Showable(T::INTERSTITIAL, 1, "first");
  const auto second = Showable(T::INTERSTITIAL, 1, "second");
  const auto other = Showable(T::BANNER, 50, "other");
  const std::vector<std::shared_ptr<Banner>> list = {other, first, second};
  // The running sums are 1 and 2, and a draw takes the first banner whose sum reaches it: 0 and 1
  // stop at the first banner, 2 goes on to the second.
  draws = {0, 1, 2};
  EXPECT_EQ(manager.GetRandomBanner(list, T::INTERSTITIAL), first);
  EXPECT_EQ(manager.GetRandomBanner(list, T::INTERSTITIAL), first);
  EXPECT_EQ(manager.GetRandomBanner(list, T::INTERSTITIAL), second);
  // The upper bound is 2 and not 52: the banner of another type is left out before the chances are
  // added up.
  EXPECT_EQ(ranges.front(), (std::pair<std::int32_t, std::int32_t>{0, 2}));
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Info, "Banner not valid:other/MOBILE_BANNER"));
  EXPECT_EQ(manager.GetRandomBanner(list, T::MOBILE_SALE), nullptr);

  // Chances of 0: the pick still takes the first, the type choice takes none.
  const auto zero = Showable(T::INTERSTITIAL, 0, "zero");
  const auto zeroToo = Showable(T::INTERSTITIAL, 0, "zero too");
  // With both chances 0 the draw can only be 0, which the first running sum of 0 already reaches.
  // The queue is empty here, so the lower bound is used.
  EXPECT_EQ(manager.GetRandomBanner({zero, zeroToo}, T::INTERSTITIAL), zero);
  Place(Zone::INTERSTITIAL_MAIN_MENU, {zero, zeroToo});
  EXPECT_EQ(manager.GetRandomInterstitialTypeForPlacement(Zone::INTERSTITIAL_MAIN_MENU), nullptr);
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Warning,
                            "GetRandomInterstitialTypeForPlacement could not chose banner type based on weights"));
}

TEST_F(XPromoSelectionTest, SalesComeFirstInTheZoneWeights) {
  Place(Zone::INTERSTITIAL_AFTER_SHOP_CLOSED,
        {Showable(T::INTERSTITIAL, 100, "a"), Showable(T::MOBILE_SALE, 5, "sale"), Showable(T::INTERSTITIAL, 7, "b"),
         Showable(T::MOBILE_SALE, 3, "sale 2"), Showable(T::BANNER, 9, "not an interstitial")});
  // The weights are running sums over the two sales alone, 5 and then 5 + 3 = 8. The interstitials
  // with 100 and 7 don't count while a sale is present, and the banner with 9 is not of an
  // interstitial type.
  const auto weights = manager.GetGroupWeights(Zone::INTERSTITIAL_AFTER_SHOP_CLOSED, BannerManager::InterstitialTypes());
  ASSERT_EQ(weights.banners.size(), 2u);
  EXPECT_EQ(weights.weights, (std::vector<std::int32_t>{5, 8}));
  EXPECT_EQ(weights.weightsSum, 8);
  // Tries the whole inclusive range, both ends too, since a gap at 0 or 8 would show up as a null
  // type.
  for (std::int32_t r = 0; r <= 8; ++r) {
    draws = {r};
    EXPECT_EQ(manager.GetRandomInterstitialTypeForPlacement(Zone::INTERSTITIAL_AFTER_SHOP_CLOSED), &T::MOBILE_SALE);
  }
  draws = {0};
  EXPECT_EQ(manager.GetRandomBannerTypeForPlacement(Zone::INTERSTITIAL_AFTER_SHOP_CLOSED), &T::BANNER);
  EXPECT_EQ(manager.GetRandomBannerTypeForPlacement(Zone::BANNER_MAIN_MENU), nullptr);  // no group
}

TEST_F(XPromoSelectionTest, SeveralPicksAreDrawnWithoutReplacement) {
  const auto a = Showable(T::INTERSTITIAL, 1, "a");
  const auto b = Showable(T::INTERSTITIAL, 1, "b");
  Place(Zone::INTERSTITIAL_MAIN_MENU, {a, b});
  // The first draw runs over sums 1 and 2, so 2 picks b. With b taken out the sum is 1, and 0
  // picks a. Asking for three then ends with two, as nothing is left to draw.
  draws = {2, 0};  // b first, then a is all that is left
  EXPECT_EQ(manager.GetRandomBanners(3, T::INTERSTITIAL, Zone::INTERSTITIAL_MAIN_MENU),
            (std::vector<std::shared_ptr<Banner>>{b, a}));
  EXPECT_EQ(manager.GetRandomBanners(1, T::INTERSTITIAL, Zone::INTERSTITIAL_MAIN_MENU).size(), 1u);
  // A group without the wanted type and a zone without a group both give an empty list, but the
  // missing group is also logged.
  EXPECT_TRUE(manager.GetRandomBanners(3, T::BANNER, Zone::INTERSTITIAL_MAIN_MENU).empty());
  EXPECT_TRUE(manager.GetRandomBanners(3, T::INTERSTITIAL, Zone::BANNER_MAIN_MENU).empty());
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Info, "failed to find placement id 'MOBILE_BANNER_MAIN_MENU'"));
}

TEST_F(XPromoSelectionTest, WhatMayShowFollowsOrientationDatesPicturesAndRecordClass) {
  const auto landscape = Showable(T::INTERSTITIAL, 1, "landscape", Orientation::LANDSCAPE);
  EXPECT_FALSE(landscape->CanShow(Orientation::PORTRAIT));
  // ANY as the question is not a wildcard: a landscape version refuses it. ANY as the version's
  // own orientation does accept portrait, as the dated banners below show.
  EXPECT_FALSE(landscape->CanShow(Orientation::ANY));
  EXPECT_TRUE(landscape->CanShow(Orientation::LANDSCAPE));
  Place(Zone::INTERSTITIAL_MAIN_MENU, {landscape});
  // With no orientation to go by, the manager logs a warning and asks with ANY, which the
  // landscape banner refuses.
  manager.orientationForTests.reset();  // off mobile screens: ANY
  EXPECT_FALSE(manager.HasValidBanner(T::INTERSTITIAL, Zone::INTERSTITIAL_MAIN_MENU));
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Warning, "GetOrientation works only on mobile."));
  manager.orientationForTests = Orientation::LANDSCAPE;
  EXPECT_TRUE(manager.HasValidBanner(T::INTERSTITIAL, Zone::INTERSTITIAL_MAIN_MENU));
  EXPECT_TRUE(manager.HasBanner(T::INTERSTITIAL));
  EXPECT_FALSE(manager.HasBanner(T::BANNER));

  // A period counts when both ends are set: 0 as start or end means no limit at all, even if the
  // other end has passed. Both ends are inclusive, so a period from now to now is still running. A
  // period that hasn't begun is reported as expired too.
  const std::int64_t now = kDefaultUnixTime;
  struct Dates {
    std::int64_t start, end;
    bool expired;
  } dates[] = {{0, 0, false},         {100, 0, false},          {0, now - 1, false}, {now, now, false},
               {now + 1, now + 9, true}, {now - 9, now - 1, true}, {1, now, false}};
  for (const Dates& d : dates) {
    auto banner = Showable(T::INTERSTITIAL, 1, "dated");
    banner->dateStart = d.start;
    banner->dateEnd = d.end;
    EXPECT_EQ(banner->IsExpired(), d.expired) << d.start << ".." << d.end;
    // All else about the banner is in order, so the dates alone decide.
    EXPECT_EQ(banner->CanShow(Orientation::PORTRAIT), !d.expired);
    // An empty banner ignores its dates and shows with no version or condition set up.
    QFEmptyBanner empty;
    empty.dateStart = d.start;
    empty.dateEnd = d.end;
    EXPECT_TRUE(empty.CanShow(Orientation::PORTRAIT));
  }

  auto waiting = Showable(T::INTERSTITIAL, 1, "waiting");
  // One missing picture is enough to hold the banner back when it is the sole version.
  waiting->bannerVersions[0]->downloaded = false;
  EXPECT_FALSE(waiting->CanShow(Orientation::PORTRAIT));
  auto zoned = Showable(T::INTERSTITIAL, 1, "zoned");
  auto zone = std::make_shared<QFBannerVersionZone>();
  zone->downloaded_normal = true;
  zoned->bannerVersions[0]->zones.push_back(zone);
  EXPECT_FALSE(zoned->CanShow(Orientation::PORTRAIT));  // the pressed picture is not there yet
  zone->downloaded_pressed = true;
  EXPECT_TRUE(zoned->CanShow(Orientation::PORTRAIT));
  auto noTree = Showable(T::INTERSTITIAL, 1, "no tree");
  // A missing condition tree means no, not an unconditional yes.
  noTree->condition.reset();
  EXPECT_FALSE(noTree->CanShow(Orientation::PORTRAIT));

  QFDirectButton button;
  button.type = &T::DIRECT_BUTTON;
  // Takes over the condition of a throwaway banner, so the button has a holding condition but no
  // version.
  button.condition = std::move(Showable(T::DIRECT_BUTTON, 1, "")->condition);
  EXPECT_TRUE(button.CanShow(Orientation::PORTRAIT));  // no picture needed
  AdMobInterstitial ad;
  EXPECT_FALSE(ad.CanShow(Orientation::PORTRAIT));
}

TEST_F(XPromoSelectionTest, AnyValidInterstitialCountsDirectButtonsAndSkipsBanners) {
  Place(Zone::INTERSTITIAL_AFTER_ROUND, {Showable(T::BANNER, 1, "banner")});
  EXPECT_FALSE(manager.HasAnyValidInterstitial(Zone::INTERSTITIAL_AFTER_ROUND));
  auto button = std::make_shared<QFDirectButton>();
  button->type = &T::DIRECT_BUTTON;
  button->condition = std::move(Showable(T::DIRECT_BUTTON, 1, "")->condition);
  // Place above created this group; looking up a zone that has none would yield a null entry to
  // call Add on. The banner stays in the group, so the button alone changes the answer.
  manager.banners[&Zone::INTERSTITIAL_AFTER_ROUND]->Add(button);
  EXPECT_TRUE(manager.HasAnyValidInterstitial(Zone::INTERSTITIAL_AFTER_ROUND));
  EXPECT_FALSE(manager.HasAnyValidInterstitial(Zone::INTERSTITIAL_HALF_SCREEN));
}

// A version counts once, and once more for every zone whose pictures are cached.
TEST_F(XPromoSelectionTest, VersionsWeighByTheirReadyZones) {
  auto banner = Showable(T::INTERSTITIAL, 1, "b");
  const auto plain = banner->bannerVersions[0];
  auto zoned = std::make_shared<QFBannerVersion>();
  zoned->downloaded = true;
  // Two of the three zones are ready. The version is still a candidate here, and its two entries
  // make it twice as likely as the plain one.
  for (bool ready : {true, false, true}) {
    auto zone = std::make_shared<QFBannerVersionZone>();
    zone->downloaded_normal = zone->downloaded_pressed = ready;
    zoned->zones.push_back(zone);
  }
  banner->AddVersion(zoned);
  auto landscape = std::make_shared<QFBannerVersion>();
  landscape->downloaded = true;
  landscape->orientation = Orientation::LANDSCAPE;
  banner->AddVersion(landscape);
  std::size_t last = 0;
  // Forces the index and keeps the upper bound the banner passed in. That bound is the last valid
  // index, not the number of entries.
  const auto pick = [&](std::size_t index) {
    return banner->GetRandomVersion(Orientation::PORTRAIT, [&, index](std::size_t top) {
      last = top;
      return index;
    });
  };
  EXPECT_EQ(pick(0), plain);
  EXPECT_EQ(last, 2u);  // three entries: plain once, zoned twice
  EXPECT_EQ(pick(1), zoned);
  EXPECT_EQ(pick(2), zoned);
  // The landscape version added no entry above, so on its own it leaves nothing to pick for
  // portrait.
  banner->bannerVersions = {landscape};
  EXPECT_EQ(banner->GetRandomVersion(Orientation::PORTRAIT), nullptr);
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Info, "QFXP: No valid version found! (getRandomVersion)"));
}

}  // namespace
}  // namespace Quenfold
