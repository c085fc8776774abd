/*
 * Maps each currency to its enumerator's spelling as a string literal, so callers may keep the
 * pointer and free nothing.
 */
#include "core/bus/currencies_channel.h"

namespace Quenfold {

const char* ToString(CurrencyName name) {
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
  // Reached only by a value outside the enumerators, such as a cast 13. Without a default case,
  // compilers can warn about an unnamed new currency.
  return "Unknown";
}

}  // namespace Quenfold
