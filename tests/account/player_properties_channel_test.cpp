#include "account/player_properties_channel.h"

#include <gtest/gtest.h>

using namespace Quenfold;

namespace {

TEST(PlayerPropertiesChannelTest, TheCurrentStreaksAndTheMultiplierAreNoChangeOfTheRun) {
  PlayerPropertiesChannel::OrlunServerDataUpdated e("custom_data", Json::object());
  e.currentWinStreak = e.currentLoseStreak = e.multiplierChanged = true;
  EXPECT_FALSE(e.HasChanged());
  e.bestLoseStreak = true;
  EXPECT_TRUE(e.HasChanged());
}

TEST(PlayerPropertiesChannelTest, ConstructorsTakeTheirArgumentsInTheirOwnOrder) {
  const PlayerPropertiesChannel::DaysPlayedIncreased days(5, 4);
  EXPECT_EQ(days.newDaysPlayed, 5);
  EXPECT_EQ(days.oldDaysPlayed, 4);
  const PlayerPropertiesChannel::PayingStatusPropertyUpdate purchase(PayingStatus::nonPayer, PayingStatus::regular);
  EXPECT_TRUE(purchase.triggerDXLSync);
  const PlayerPropertiesChannel::PayingStatusPropertyUpdate fromDocument(PayingStatus::regular, PayingStatus::whale, false);
  EXPECT_FALSE(fromDocument.triggerDXLSync);
}

}  // namespace
