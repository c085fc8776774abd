/*
 * Pins down the names, order and identity of the values that campaign data refers to, along with
 * small helpers for labels, percentages, digests and session ids. A lookup takes text and returns
 * the address of a shared value, or null if the text is unknown. Comparisons throughout are by
 * address, because some different values carry the same number.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "crosspromo/xpromo/condition.h"
#include "crosspromo/xpromo/xpromo_utils.h"
#include "crosspromo/xpromo_channel.h"

namespace Quenfold {
namespace {

struct LookupCase {
  const char* text;
  const void* expected;  // nullptr: unknown
};

// Addresses are cast to void pointers so one table type serves all the classes. The text is quoted
// in a failure to make leading and trailing spaces visible.
template <class E>
void ExpectLookups(const std::vector<LookupCase>& cases) {
  for (const LookupCase& c : cases) {
    EXPECT_EQ(static_cast<const void*>(E::GetEnum(c.text)), c.expected) << '"' << c.text << '"';
  }
}

TEST(XPromoVocabulary, LookupsFollowEachClassesCaseRule) {
  using QFxPromo::Param;
  using QFxPromo::PlacementZone;
  using QFxPromo::Type;
  // Case is ignored but spaces are not trimmed.
  ExpectLookups<Type>({{"mobile_banner", &Type::BANNER},
                       {"MOBILE_TRIPPLE_INTERSTITIAL", &Type::TRIPPLE_INTERSTITIAL},
                       {" MOBILE_BANNER", nullptr},
                       {"MOBILE_BANNER ", nullptr},
                       {"", nullptr}});
  // The text is what counts, not the member's name: BANNER_MAIN_MENU is found as
  // MOBILE_BANNER_MAIN_MENU and not under its own name.
  ExpectLookups<PlacementZone>({{"xpromo_event_layout", &PlacementZone::XPROMO_EVENT_LAYOUT},
                                {"Mobile_Banner_Main_Menu", &PlacementZone::BANNER_MAIN_MENU},
                                {"BANNER_MAIN_MENU", nullptr}});
  // Here too the text can differ from the member: diamond answers to the plural in any case, and
  // the singular is unknown.
  ExpectLookups<Param>({{"DIAMONDS", &Param::diamond},
                        {"diamond", nullptr},
                        {"Lifetime", &Param::lifetime},
                        {"lifetime ", nullptr}});
  ExpectLookups<EventType>({{"CLICK", &EventType::CLICK}, {"installs", nullptr}});
  ExpectLookups<ZoneTextPressed>({{"First_Text", &ZoneTextPressed::FIRST_TEXT}});
  // Operators are matched exactly, so a capital C is not contains.
  ExpectLookups<ConditionParam::Operation>({{"c", &ConditionParam::Operation::contains},
                                            {"C", nullptr},
                                            {"NC", nullptr},
                                            {"<>", &ConditionParam::Operation::neq},
                                            {" =", nullptr}});
  ExpectLookups<Condition::Operation>({{"or", &Condition::Operation::OR}, {"And", &Condition::Operation::AND}});
}

TEST(XPromoVocabulary, ClassesListEveryValueInOrder) {
  // Adding or removing a value means changing these counts, and the first and last entries below
  // fix the ends of the order.
  EXPECT_EQ(QFxPromo::Type::All().size(), 14u);
  EXPECT_EQ(QFxPromo::PlacementZone::All().size(), 32u);
  EXPECT_EQ(QFxPromo::Param::All().size(), 19u);
  EXPECT_EQ(QFxPromo::PlacementZone::All().front(), &QFxPromo::PlacementZone::BANNER_IN_GAME_ROUND_1);
  EXPECT_EQ(QFxPromo::PlacementZone::All().back(), &QFxPromo::PlacementZone::XPROMO_EVENT_LAYOUT);
  EXPECT_EQ(QFxPromo::PlacementZone::REWARDED_IN_SHOP.Name(), "MOBILE_REWARDED_IN_SHOP");
}

// Pairs that share a number are still different values, also as map keys.
TEST(XPromoVocabulary, ValuesSharingANumberStayApart) {
  // A map keyed by Value() would merge this pair. Keyed by address, the six values keep six
  // entries.
  EXPECT_EQ(QFxPromo::Type::ADMOB_REWARDED.Value(), QFxPromo::Type::EMPTY_SLOT.Value());
  std::map<const void*, std::string> seen;
  seen[&QFxPromo::Type::ADMOB_REWARDED] = "rewarded";
  seen[&QFxPromo::Type::EMPTY_SLOT] = "empty";
  seen[&QFxPromo::Param::platform] = "platform";
  seen[&QFxPromo::Param::os] = "os";
  seen[&QFxPromo::PlacementZone::INTERSTITIAL_HALF_SCREEN] = "half";
  seen[&QFxPromo::PlacementZone::NATIVE_BUTTON_NEW_GAME] = "native";
  EXPECT_EQ(seen.size(), 6u);
  EXPECT_EQ(QFxPromo::Param::GetEnum("os"), &QFxPromo::Param::os);
  EXPECT_EQ(QFxPromo::Param::GetEnum("platform"), &QFxPromo::Param::platform);
  EXPECT_EQ(QFxPromo::PlacementZone::GetEnum("MOBILE_NATIVE_BUTTON_NEW_GAME"),
            &QFxPromo::PlacementZone::NATIVE_BUTTON_NEW_GAME);
}

TEST(XPromoUtils, LabelsPercentsDigestsAndSessionIds) {
  EXPECT_EQ(XPromoUtils::GetDefaultLabel(QFxPromo::Type::BANNER, QFxPromo::PlacementZone::BANNER_MAIN_MENU),
            "MOBILE_BANNER__MOBILE_BANNER_MAIN_MENU");
  // Half of 300 is 150. A percentage above 100 is allowed and goes past the base: 150 of 10 gives
  // 15.
  EXPECT_FLOAT_EQ(XPromoUtils::ConvertPercentToValue(50, 300), 150.0f);
  EXPECT_FLOAT_EQ(XPromoUtils::ConvertPercentToValue(150, 10), 15.0f);  // not clamped
  EXPECT_EQ(XPromoUtils::Md5(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(XPromoUtils::Md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
  // The input is hashed with its case kept, so addresses that differ in one letter's case get
  // different digests.
  EXPECT_NE(XPromoUtils::Md5("http://cdn/A.png"), XPromoUtils::Md5("http://cdn/a.png"));
  // A length of zero or less gives an empty id instead of failing.
  EXPECT_EQ(XPromoUtils::RandomSessionId(0), "");
  EXPECT_EQ(XPromoUtils::RandomSessionId(-3), "");
  const std::string id = XPromoUtils::RandomSessionId(40);
  ASSERT_EQ(id.size(), 40u);
  // The id is random, so its length and alphabet are checked rather than its text.
  EXPECT_EQ(id.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyz"), std::string::npos);
}

}  // namespace
}  // namespace Quenfold
