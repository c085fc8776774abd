/*
 * Pins the default settings of the events module and the fixed tables that go with bundle names.
 * Settings are changed the way a remote value would change them, by key, and then read back
 * through the module's fields and queries. The bundle table is tested through static functions,
 * without a module.
 */
#include "events/manager/dashboard_events_manager_qf_module.h"

#include <gtest/gtest.h>

#include <string>

#include "core/util/exceptions.h"
#include "events/dashboard_events_bundles.h"

namespace Quenfold {
namespace {

// A remote value reaches every property whose key it names.
void OverrideByKey(DashboardEventsManagerQFModule& module, const std::string& key, const std::string& value) {
  // The loop goes on after a match because two properties may carry the same key, and both must
  // receive the value.
  for (QFModuleProperty* property : module.GetAllProperties()) {
    if (property->Name() == key) property->OverwriteValue(value);
  }
}

TEST(DashboardEventsModuleTest, OverridesAddressTheKeysNotTheFieldNames) {
  DashboardEventsManagerQFModule module;
  // The defaults differ, 10 and 5, but one override of the shared key sets both to 12, so the
  // increment cannot be tuned apart from the base value.
  EXPECT_EQ(module.win_streak_rounds_to_win.AsInt(), 10);
  EXPECT_EQ(module.win_streak_rounds_to_win_increment.AsInt(), 5);
  OverrideByKey(module, "win_streak_rounds_to_win", "12");
  EXPECT_EQ(module.win_streak_rounds_to_win.AsInt(), 12);
  EXPECT_EQ(module.win_streak_rounds_to_win_increment.AsInt(), 12) << "the two share one key";

  struct Case {
    QFModuleProperty* property;
    const char* key;
  };
  // The keys of these fields differ from the field names. A remote value has to use the key, so
  // renaming a key to match its field would cut off overrides already in use.
  const Case odd[] = {{&module.speed_climber_magic_reward, "speed_climber_reward_amount"},
                      {&module.xpromo_rounds_to_win_crv_to_orl, "the_orlun_rounds_to_win"},
                      {&module.xpromo_reward_crv_to_orl, "the_orlun_reward"}};
  for (const Case& c : odd) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(c.property->Name(), c.key);
    OverrideByKey(module, c.key, "7");
    EXPECT_EQ(c.property->AsInt(), 7);
  }
  EXPECT_FALSE(module.show_alert_icon.AsBool());
  EXPECT_FLOAT_EQ(module.splash_screen_wait_duration.AsFloat(), 6.0f);
}

TEST(DashboardEventsModuleTest, SupportedListsMatchWholeItemsOnly) {
  DashboardEventsManagerQFModule module;
  for (const char* bundle : {"mighty_multiplier", "win_streak", "basement_1_slow"}) EXPECT_TRUE(module.IsSuportedEvent(bundle)) << bundle;
  // The lookup compares complete items: "win" is only the beginning of win_streak and fails, and
  // so does an empty name.
  for (const char* bundle : {"magic_discover", "the_treasure_hunt", "xpromo_challenge_crv_orl", "basement_2_slow",
                             "trick_or_treat_flash", "", "win"}) {
    EXPECT_FALSE(module.IsSuportedEvent(bundle)) << bundle;
  }
  // The text is split at commas without trimming, so the second item is " magic_discover" with its
  // leading blank.
  module.supported_events.OverwriteValue("win_streak, magic_discover");
  EXPECT_TRUE(module.IsSuportedEvent("win_streak"));
  EXPECT_FALSE(module.IsSuportedEvent("magic_discover")) << "a blank after the comma belongs to the item";
  // Actions are looked up apart from support: win_streak is supported here and still has none.
  EXPECT_TRUE(module.EventHasAction("special_sale"));
  EXPECT_FALSE(module.EventHasAction("win_streak"));
}

TEST(DashboardEventsModuleTest, RewardsByBundle) {
  DashboardEventsManagerQFModule module;
  struct Case {
    const char* bundle;
    int reward;
    CurrencyName currency;
  };
  // A reward of -1 marks a bundle without one. Callers must check for it before asking for the
  // currency, which throws in that case.
  const Case cases[] = {{"zenith_orlun", 3, CurrencyName::Magic},
                        {"speed_climber", 1, CurrencyName::Magic},
                        {"win_streak", 1, CurrencyName::Magic},
                        {"the_treasure_hunt", 1, CurrencyName::Magic},
                        {"xpromo_challenge_crv_orl", 10, CurrencyName::Multiplier},
                        {"xpromo_challenge_orl_crv", 10, CurrencyName::Multiplier},
                        {"mighty_multiplier", -1, CurrencyName::None}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bundle);
    EXPECT_EQ(module.GetRewardForEvent(c.bundle), c.reward);
    if (c.reward < 0) {
      try {
        module.GetRewardTypeForEvent(c.bundle);
        ADD_FAILURE() << "a bundle without a reward has no currency";
      } catch (const NotImplementedException& error) {
        // The text names mighty_multiplier outright, so a second row with a negative reward would
        // need its own message.
        EXPECT_STREQ(error.what(), "Event mighty_multiplier does not have reward type!");
      }
    } else {
      EXPECT_EQ(module.GetRewardTypeForEvent(c.bundle), c.currency);
    }
  }
}

TEST(DashboardEventsBundlesTest, GroupsKeysAndTemplates) {
  using B = DashboardEventsBundles;
  // Speed variants share one prefab, so basement_2_slow becomes basement, while an unknown name
  // comes back unchanged.
  EXPECT_EQ(B::GetPrefabId("basement_2_slow"), "basement");
  EXPECT_EQ(B::GetPrefabId("trick_or_treat_quick"), "trick_or_treat");
  EXPECT_EQ(B::GetPrefabId("special_sale"), "special_sale");
  EXPECT_EQ(B::GetPrefabId("anything"), "anything");
  EXPECT_EQ(B::GetRewardNameForEventBundle("multiboost"), "multiplier");
  EXPECT_EQ(B::GetRewardNameForEventBundle(""), "");
  EXPECT_EQ(B::GetNameLocalizationKey("magic_discover"), "DETECTIVE_MAGIC");
  EXPECT_EQ(B::GetNameLocalizationKey("xpromo_challenge_orl_crv"), "THE_CRAVEL");
  EXPECT_EQ(B::GetNameLocalizationKey("basement_1_quick"), "BASEMENT");
  EXPECT_EQ(B::GetNameLocalizationKey("special_sale_limited"), "SPECIAL_SALE_LIMITED");
  // Unlike the prefab lookup, the name lookup refuses an unknown bundle.
  EXPECT_THROW(B::GetNameLocalizationKey("weekly_race"), NotImplementedException);
  // The trick_or_treat variants count as basement events too. The scraps check is narrower and
  // leaves out basement_1.
  EXPECT_TRUE(B::IsBasementEvent("trick_or_treat_slow"));
  EXPECT_TRUE(B::IsBasementWithScrapsEvent("basement_2_flash"));
  EXPECT_FALSE(B::IsBasementWithScrapsEvent("basement_1_flash"));
  EXPECT_FALSE(B::IsBasementEvent("basement_3_flash"));
}

}  // namespace
}  // namespace Quenfold
