/*
 * Pins down the rules of an ad service that plays one ad at a time. Show returns a nonzero id when
 * an ad can start and 0 when not, and Finish ends the playing ad by calling back with that id and
 * whether it was rewarded.
 */
#include "platform/ads/local_ad_service.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace platform::ads {
namespace {

using Ends = std::vector<std::pair<LocalAdService::AdId, bool>>;

TEST(LocalAdServiceTest, WithoutAnAdNothingStartsOrEnds) {
  LocalAdService service;
  Ends ends;
  EXPECT_FALSE(service.HasAd());
  EXPECT_EQ(service.Show([&](int id, bool rewarded) { ends.emplace_back(id, rewarded); }), 0);
  EXPECT_FALSE(service.IsPlaying());
  service.Finish(true);
  EXPECT_TRUE(ends.empty());
}

TEST(LocalAdServiceTest, AnAdEndsOnceAsScripted) {
  for (const bool rewarded : {true, false}) {
    SCOPED_TRACE(rewarded);
    LocalAdService service;
    service.SetAvailable(true);
    Ends ends;
    const int id = service.Show([&](int adId, bool paid) { ends.emplace_back(adId, paid); });
    ASSERT_NE(id, 0);
    EXPECT_TRUE(service.IsPlaying());
    // One ad at a time.
    EXPECT_FALSE(service.HasAd());
    EXPECT_EQ(service.Show([&](int adId, bool paid) { ends.emplace_back(adId, paid); }), 0);
    service.Finish(rewarded);
    // Carries the opposite flag, so a second callback would show up as an extra pair in ends.
    service.Finish(!rewarded);
    EXPECT_EQ(ends, (Ends{{id, rewarded}}));
    EXPECT_TRUE(service.HasAd());
  }
}

TEST(LocalAdServiceTest, EachAdHasItsOwnIdAndTheNextMayStartFromTheEnd) {
  LocalAdService service;
  service.SetAvailable(true);
  Ends ends;
  int second = 0;
  const int first = service.Show([&](int id, bool paid) {
    ends.emplace_back(id, paid);
    // Runs inside the first ad's callback, so the service must have ended that ad before calling
    // back; otherwise this Show would return 0.
    second = service.Show([&](int id2, bool paid2) { ends.emplace_back(id2, paid2); });
  });
  service.Finish(false);
  ASSERT_NE(second, 0);
  EXPECT_NE(second, first);
  service.Finish(true);
  EXPECT_EQ(ends, (Ends{{first, false}, {second, true}}));
}

}  // namespace
}  // namespace platform::ads
