#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "core/bus/game_event.h"

namespace Quenfold {

// The game's currencies, in their stored order.
enum class CurrencyName {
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
  return "Unknown";
}

enum class CurrencyUpdateSource {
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

// Marker types of the currencies, the type arguments of the currency messages.
struct Currency {
  struct Magic;
  struct Diamonds;
  struct PiggyBank;
  struct TournamentWithoutCooldown;
  struct Multiplier;
};
struct Currency::Magic : Currency {};
struct Currency::Diamonds : Currency {};
struct Currency::PiggyBank : Currency {};
struct Currency::TournamentWithoutCooldown : Currency {};
struct Currency::Multiplier : Currency {};

// Currency balance messages of the master bus.
struct CurrenciesChannel : GameEvent {
  template <class C>
  struct CurrencyQuantityHasBeenUpdated;
  template <class C>
  struct CurrencyQuantityVisualUpdate;

  // Queries and requests answered by the balance keeper of currency C during the publish.
  using UserAvailableCurrency = std::function<void(int quantity, std::int64_t timestamp)>;
  template <class C>
  struct CheckAvailableCurrency;
  template <class C>
  struct GetAvailableCurrency;
  template <class C>
  struct UpdateCurrencyQuantity;
  struct SetAvailableCurrencyByName;
  struct UpdateCurrencyByName;
  struct UpdateCustomCurrency;
};

// Sent after every stored change of the balance of currency C.
template <class C>
struct CurrenciesChannel::CurrencyQuantityHasBeenUpdated : CurrenciesChannel {
  CurrencyQuantityHasBeenUpdated(int oldValue, int newValue, CurrencyUpdateSource source)
      : oldValue(oldValue), newValue(newValue), source(source) {}

  int GetDifference() const { return newValue - oldValue; }
  virtual bool ShouldUpdateVisually() const { return source != CurrencyUpdateSource::UpdateReward; }

  int oldValue;
  int newValue;
  CurrencyUpdateSource source;
};

// Refreshes the balance displays of currency C only.
template <class C>
struct CurrenciesChannel::CurrencyQuantityVisualUpdate : CurrenciesChannel::CurrencyQuantityHasBeenUpdated<C> {
  using CurrenciesChannel::CurrencyQuantityHasBeenUpdated<C>::CurrencyQuantityHasBeenUpdated;
};

// Answered true when the balance is above 0; an empty balance also opens the currency's shop.
template <class C>
struct CurrenciesChannel::CheckAvailableCurrency : CurrenciesChannel {
  explicit CheckAvailableCurrency(std::function<void(bool)> answer) : callback(std::move(answer)) {}
  std::function<void(bool)> callback;
  int amountToCheck = 1;  // not consulted by the keepers
};

// Answered with the stored balance and its time stamp.
template <class C>
struct CurrenciesChannel::GetAvailableCurrency : CurrenciesChannel {
  explicit GetAvailableCurrency(UserAvailableCurrency answer) : callback(std::move(answer)) {}
  UserAvailableCurrency callback;
};

// Adds the signed quantity to the balance, which never goes below 0.
template <class C>
struct CurrenciesChannel::UpdateCurrencyQuantity : CurrenciesChannel {
  UpdateCurrencyQuantity(int change, CurrencyUpdateSource updateSource, std::function<void()> done = {})
      : quantity(change), source(updateSource), callback(std::move(done)) {}
  // Gifts the player did not earn by playing arrive without a sound.
  bool ShouldPlaySound() const {
    return source != CurrencyUpdateSource::FTUEReward && source != CurrencyUpdateSource::UpdateReward &&
           source != CurrencyUpdateSource::WelcomeGift && source != CurrencyUpdateSource::TournamentRoundWin &&
           source != CurrencyUpdateSource::DXL;
  }
  int quantity;
  CurrencyUpdateSource source;
  std::function<void()> callback;
};

// Shows a balance read from elsewhere (a server answer) in the displays of that currency.
struct CurrenciesChannel::SetAvailableCurrencyByName : CurrenciesChannel {
  SetAvailableCurrencyByName(CurrencyName name, int amount) : currency(name), quantity(amount) {}
  CurrencyName currency;
  int quantity;
};

// A grant or charge of a currency named at run time, such as a reward's multiplier.
struct CurrenciesChannel::UpdateCurrencyByName : CurrenciesChannel {
  UpdateCurrencyByName(CurrencyName currency, int quantity, CurrencyUpdateSource source)
      : currency(currency), quantity(quantity), source(source) {}
  CurrencyName currency;
  int quantity;
  CurrencyUpdateSource source;
};

// A grant of a currency named by text, such as a leaderboard's secondary reward; a name without
// a keeper is ignored.
struct CurrenciesChannel::UpdateCustomCurrency : CurrenciesChannel {
  UpdateCustomCurrency(int amount, std::string type, CurrencyUpdateSource updateSource, std::function<void()> done = {})
      : currencyToAdd(amount), currencyType(std::move(type)), source(updateSource), callback(std::move(done)) {}
  int currencyToAdd;
  std::string currencyType;
  CurrencyUpdateSource source;
  std::function<void()> callback;
};

}  // namespace Quenfold
