/*
 * Gives the economy its shared vocabulary: which currency is meant and why a balance changed. At
 * run time a currency travels as an enum value; at compile time it travels as a marker struct
 * whose GetCurrencyType leads back to that value. Text from outside enters through
 * CurrenciesHelper, which compares it with the ToString names, so those names serve as input
 * format as well as log text. Nothing here holds mutable state.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/util/exceptions.h"
#include "core/util/invariant_text.h"

namespace Quenfold {

// The game's currencies, in their stored order.
enum class CurrencyName : std::int32_t {
  // Values count up from 0, so Coins is 4 and Candy is 12. An entry inserted in the middle would
  // renumber those after it. A new currency also needs a case in ToString and a place in
  // allCurrencies, or its name cannot be looked up.
  None,
  Magic,
  InGameTime,
  TournamentWithoutCooldown,
  Coins,
  Diamonds,
  PiggyBank,
  Reshuffle,
  Power,
  KeepMultiplier,
  Multiplier,
  Scraps,
  Candy,
};
inline const char* ToString(CurrencyName name) {
  switch (name) {
    case CurrencyName::None: return "None";
    case CurrencyName::Magic: return "Magic";
    case CurrencyName::InGameTime: return "InGameTime";
    case CurrencyName::TournamentWithoutCooldown: return "TournamentWithoutCooldown";
    case CurrencyName::Coins: return "Coins";
    case CurrencyName::Diamonds: return "Diamonds";
    case CurrencyName::PiggyBank: return "PiggyBank";
    case CurrencyName::Reshuffle: return "Reshuffle";
    case CurrencyName::Power: return "Power";
    case CurrencyName::KeepMultiplier: return "KeepMultiplier";
    case CurrencyName::Multiplier: return "Multiplier";
    case CurrencyName::Scraps: return "Scraps";
    case CurrencyName::Candy: return "Candy";
  }
  // Reached by a number outside the enum, such as 13 cast to CurrencyName.
  return "Unknown";
}

// Why a balance changed; decides the sound and display of the change downstream.
enum class CurrencyUpdateSource : std::int32_t {
  StartingAmount,
  Shop,
  Reward,
  ClearCooldown,
  Purchase,
  InGame,
  Refund,
  Debug,
  InstallConversion,
  Conversion,
  FTUEReward,
  TournamentRoundWin,
  QuestsV2,
  DXL,
  InternalMigration,
  UpdateReward,
  LeaderboardReward,
  EventReward,
  NewLeaderboardReward,
  WelcomeGift,
};
inline const char* ToString(CurrencyUpdateSource source) {
  // Read by position, so the order must follow the enum exactly: UpdateReward is 15 and picks the
  // sixteenth text.
  constexpr const char* kNames[] = {"StartingAmount", "Shop", "Reward", "ClearCooldown", "Purchase", "InGame",
                                    "Refund", "Debug", "InstallConversion", "Conversion", "FTUEReward",
                                    "TournamentRoundWin", "QuestsV2", "DXL", "InternalMigration", "UpdateReward",
                                    "LeaderboardReward", "EventReward", "NewLeaderboardReward", "WelcomeGift"};
  // The unsigned cast turns a negative value into a huge index, so the single comparison below
  // rejects both ends of the range.
  const auto index = static_cast<std::size_t>(source);
  return index < std::size(kNames) ? kNames[index] : "Unknown";
}

// The base of the marker types: the type arguments of the generic currency messages and keepers.
// Never instantiated for state.
struct Currency {
  // Static, not virtual: the type named in the code decides the answer, and CurrencyOf hides this
  // version with its own.
  static constexpr CurrencyName GetCurrencyType() { return CurrencyName::None; }

  // Only declared here, because each marker derives from CurrencyOf, which needs Currency to be
  // complete first.
  struct Magic;
  struct InGameTime;
  struct TournamentWithoutCooldown;
  struct Coins;
  struct Diamonds;
  struct PiggyBank;
  struct Reshuffle;
  struct Power;
  struct KeepMultiplier;
  struct Multiplier;
  struct Scraps;
  struct Candy;

  // The localization key of a currency's display name. Raises NotImplementedException for a
  // currency that is never shown by name.
  static const char* GetCurrencyLabel(CurrencyName currency, bool plural) {
    switch (currency) {
      case CurrencyName::Magic: return "MAGIC_TEXT";
      // The piggy bank holds diamonds, and says so.
      case CurrencyName::Diamonds:
      case CurrencyName::PiggyBank: return plural ? "DIAMONDS_TEXT" : "DIAMONDS_TEXT_SINGULAR";
      case CurrencyName::Reshuffle: return plural ? "RESHUFFLES_TEXT" : "RESHUFFLE_TEXT";
      case CurrencyName::Multiplier: return "MULTIPLIER_LABEL";
      case CurrencyName::Scraps: return plural ? "SCRAPS_TEXT" : "SCRAP_TEXT";
      case CurrencyName::Candy: return plural ? "TRICK_OR_TREAT_CANDIES" : "TRICK_OR_TREAT_CANDY";
      // Covers None, InGameTime, TournamentWithoutCooldown, Coins, Power and KeepMultiplier.
      default: throw NotImplementedException();
    }
  }
};

// Ties a marker type to its enum value, so a template given Currency::Coins can get
// CurrencyName::Coins without a lookup.
template <CurrencyName N>
struct CurrencyOf : Currency {
  static constexpr CurrencyName GetCurrencyType() { return N; }
};

struct Currency::Magic : CurrencyOf<CurrencyName::Magic> {
  static constexpr const char* itemId = "magic";
};
// This marker and the next have no itemId, so a template that reads itemId does not compile for
// them.
struct Currency::InGameTime : CurrencyOf<CurrencyName::InGameTime> {};
struct Currency::TournamentWithoutCooldown : CurrencyOf<CurrencyName::TournamentWithoutCooldown> {};
struct Currency::Coins : CurrencyOf<CurrencyName::Coins> {
  static constexpr const char* itemId = "coins";
};
struct Currency::Diamonds : CurrencyOf<CurrencyName::Diamonds> {
  static constexpr const char* itemId = "diamonds";
};
struct Currency::PiggyBank : CurrencyOf<CurrencyName::PiggyBank> {
  static constexpr const char* itemId = "piggybank";
};
struct Currency::Reshuffle : CurrencyOf<CurrencyName::Reshuffle> {
  static constexpr const char* itemId = "reshuffle";
};
struct Currency::Power : CurrencyOf<CurrencyName::Power> {
  static constexpr const char* itemId = "power";
};
struct Currency::KeepMultiplier : CurrencyOf<CurrencyName::KeepMultiplier> {
  // An itemId is not always the lower-case enum name: GetCurrencyName accepts "keepmultiplier" but
  // raises for "keep_multiplier".
  static constexpr const char* itemId = "keep_multiplier";
};
struct Currency::Multiplier : CurrencyOf<CurrencyName::Multiplier> {
  static constexpr const char* itemId = "multiplier";
};
struct Currency::Scraps : CurrencyOf<CurrencyName::Scraps> {
  static constexpr const char* itemId = "scraps";
};
struct Currency::Candy : CurrencyOf<CurrencyName::Candy> {
  static constexpr const char* itemId = "candy";
};

struct CurrenciesHelper {
  // The size is written out: one entry too many fails to compile, while a size raised without its
  // entry leaves a trailing None.
  static constexpr std::array<CurrencyName, 13> allCurrencies = {
      CurrencyName::None,        CurrencyName::Magic,          CurrencyName::InGameTime,
      CurrencyName::TournamentWithoutCooldown, CurrencyName::Coins, CurrencyName::Diamonds,
      CurrencyName::PiggyBank,   CurrencyName::Reshuffle,      CurrencyName::Power,
      CurrencyName::KeepMultiplier, CurrencyName::Multiplier,  CurrencyName::Scraps,
      CurrencyName::Candy};

  // The currency whose name equals the text in any case; raises for any other text, as
  // configurations and server answers name currencies by text.
  static CurrencyName GetCurrencyName(std::string_view name) {
    // Lowered once, before the loop. Both "PIGGYBANK" and "PiggyBank" find PiggyBank, and "none"
    // returns None instead of raising.
    const std::string wanted = InvariantText::ToLower(name);
    for (CurrencyName currency : allCurrencies) {
      if (InvariantText::ToLower(ToString(currency)) == wanted) return currency;
    }
    throw Exception("Unkwon currency " + std::string(name));
  }
};

}  // namespace Quenfold
