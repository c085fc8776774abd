/*
 * Maps an event's bundle name to its group, its text key and its card template by exact,
 * case-sensitive comparison. Everything is static and stateless, so calls may come in any order.
 * The groups nest: trick-or-treat bundles are a subset of the scraps basements, which are a subset
 * of the basements, so code that tells them apart has to test the narrowest group first. An
 * unlisted name belongs to no group; the text key lookup throws for it, while the other lookups
 * still return a string.
 */
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/util/exceptions.h"

namespace Quenfold {

// The names of the events' functionality bundles and the groups and text keys built on them.
struct DashboardEventsBundles {
  // These are plain pointers: comparing two of them with == compares addresses, so one side should
  // be a string_view, as in the methods below.
  static constexpr const char* MIGHTY_MULTIPLIER = "mighty_multiplier";
  static constexpr const char* SPECIAL_SALE = "special_sale";
  static constexpr const char* MAGIC_ALMIGHTY = "magic_almighty";
  static constexpr const char* MAKE_YOUR_FAME = "make_your_fame";
  static constexpr const char* MULTIBOOST = "multiboost";
  static constexpr const char* SPECIAL_SALE_LIMITED = "special_sale_limited";
  static constexpr const char* THE_ELEVATOR = "the_elevator";
  static constexpr const char* ZENITH_ORLUN = "zenith_orlun";
  static constexpr const char* WINTER_HOLIDAYS = "winter_holidays";
  static constexpr const char* SPEED_CLIMBER = "speed_climber";
  static constexpr const char* WIN_STREAK = "win_streak";
  static constexpr const char* MAGIC_DISCOVER = "magic_discover";
  static constexpr const char* THE_TREASURE_HUNT = "the_treasure_hunt";
  static constexpr const char* BASEMENT_1_FLASH = "basement_1_flash";
  static constexpr const char* BASEMENT_1_QUICK = "basement_1_quick";
  static constexpr const char* BASEMENT_1_REGULAR = "basement_1_regular";
  static constexpr const char* BASEMENT_1_SLOW = "basement_1_slow";
  static constexpr const char* BASEMENT_2_FLASH = "basement_2_flash";
  static constexpr const char* BASEMENT_2_QUICK = "basement_2_quick";
  static constexpr const char* BASEMENT_2_REGULAR = "basement_2_regular";
  static constexpr const char* BASEMENT_2_SLOW = "basement_2_slow";
  static constexpr const char* TRICK_OR_TREAT_FLASH = "trick_or_treat_flash";
  static constexpr const char* TRICK_OR_TREAT_QUICK = "trick_or_treat_quick";
  static constexpr const char* TRICK_OR_TREAT_REGULAR = "trick_or_treat_regular";
  static constexpr const char* TRICK_OR_TREAT_SLOW = "trick_or_treat_slow";
  static constexpr const char* XPROMO_CRV_ORL = "xpromo_challenge_crv_orl";
  static constexpr const char* XPROMO_ORL_CRV = "xpromo_challenge_orl_crv";

  static bool IsTrickOrTreatEvent(std::string_view bundle) {
    return bundle == TRICK_OR_TREAT_FLASH || bundle == TRICK_OR_TREAT_QUICK || bundle == TRICK_OR_TREAT_REGULAR ||
           bundle == TRICK_OR_TREAT_SLOW;
  }
  // Also true for the four trick-or-treat bundles, though their names do not begin with
  // "basement".
  static bool IsBasementWithScrapsEvent(std::string_view bundle) {
    return bundle == BASEMENT_2_FLASH || bundle == BASEMENT_2_QUICK || bundle == BASEMENT_2_REGULAR ||
           bundle == BASEMENT_2_SLOW || IsTrickOrTreatEvent(bundle);
  }
  static bool IsBasementEvent(std::string_view bundle) {
    return bundle == BASEMENT_1_FLASH || bundle == BASEMENT_1_QUICK || bundle == BASEMENT_1_REGULAR ||
           bundle == BASEMENT_1_SLOW || IsBasementWithScrapsEvent(bundle);
  }
  static bool IsXpromoEvent(std::string_view bundle) { return bundle == XPROMO_CRV_ORL || bundle == XPROMO_ORL_CRV; }

  // The text key of the event's name; raises NotImplementedException for a bundle not listed.
  static std::string GetNameLocalizationKey(std::string_view bundle) {
    // Must come before the basement test, which also accepts these bundles and would give them
    // "BASEMENT".
    if (IsTrickOrTreatEvent(bundle)) return "TRICK_OR_TREAT";
    if (IsBasementEvent(bundle)) return "BASEMENT";
    if (bundle == MAGIC_DISCOVER) return "DETECTIVE_MAGIC";
    if (bundle == XPROMO_CRV_ORL) return "THE_ORLUN";
    if (bundle == XPROMO_ORL_CRV) return "THE_CRAVEL";
    // Bundles whose key is their own name in capitals. The size must match the number of names: a
    // spare slot would hold a null pointer, which the loop below would compare as a string.
    static constexpr std::array<const char*, 12> kSameName{
        MIGHTY_MULTIPLIER, SPECIAL_SALE, SPECIAL_SALE_LIMITED, MAGIC_ALMIGHTY, MAKE_YOUR_FAME, THE_ELEVATOR,
        MULTIBOOST,        WINTER_HOLIDAYS, ZENITH_ORLUN, SPEED_CLIMBER, WIN_STREAK, THE_TREASURE_HUNT};
    for (const char* name : kSameName) {
      if (bundle == name) {
        std::string key(bundle);
        // Shifts only a to z and keeps underscores, whatever the locale: "win_streak" becomes
        // "WIN_STREAK".
        for (char& c : key) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        return key;
      }
    }
    throw NotImplementedException();
  }
  // The template id of the event's card.
  static std::string GetPrefabId(std::string_view bundle) {
    if (IsTrickOrTreatEvent(bundle)) return "trick_or_treat";
    if (IsBasementEvent(bundle)) return "basement";
    return std::string(bundle);
  }
  // Empty for every bundle but MULTIBOOST, unlisted ones included.
  static std::string GetRewardNameForEventBundle(std::string_view bundle) {
    return bundle == MULTIBOOST ? "multiplier" : "";
  }
};

}  // namespace Quenfold
