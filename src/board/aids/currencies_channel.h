#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "core/bus/game_event.h"

namespace Quenfold {

// Marker types of the currencies, the type arguments of the currency messages.
namespace Currency {
struct Magic {};
}  // namespace Currency

// Why a balance changed; stored as integers.
enum class CurrencyUpdateSource : std::int32_t {
  StartingAmount = 0, Shop = 1, Reward = 2, ClearCooldown = 3, Purchase = 4, InGame = 5, Refund = 6, Debug = 7,
  InstallConversion = 8, Conversion = 9, FTUEReward = 10, TournamentRoundWin = 11, QuestsV2 = 12, DXL = 13,
  InternalMigration = 14, UpdateReward = 15, LeaderboardReward = 16, EventReward = 17, NewLeaderboardReward = 18,
  WelcomeGift = 19
};

// The balance messages of the master bus; each currency's balance keeper answers those of its
// own currency during the publish.
struct CurrenciesChannel : GameEvent {
  using UserAvailableCurrency = std::function<void(int quantity, std::int64_t timestamp)>;

  template <class C>
  struct CheckAvailableCurrency;
  template <class C>
  struct GetAvailableCurrency;
  template <class C>
  struct UpdateCurrencyQuantity;
  template <class C>
  struct CurrencyQuantityHasBeenUpdated;
};

// Answered true when the balance is above 0; an empty balance also opens the currency's shop.
template <class C>
struct CurrenciesChannel::CheckAvailableCurrency : CurrenciesChannel {
  explicit CheckAvailableCurrency(std::function<void(bool)> cb) : callback(std::move(cb)) {}
  std::function<void(bool)> callback;
  int amountToCheck = 1;  // not consulted by the keepers
};

// Answered with the stored balance and its time stamp.
template <class C>
struct CurrenciesChannel::GetAvailableCurrency : CurrenciesChannel {
  explicit GetAvailableCurrency(UserAvailableCurrency cb) : callback(std::move(cb)) {}
  UserAvailableCurrency callback;
};

// Adds the signed quantity to the balance, which never goes below 0.
template <class C>
struct CurrenciesChannel::UpdateCurrencyQuantity : CurrenciesChannel {
  UpdateCurrencyQuantity(int q, CurrencyUpdateSource s, std::function<void()> cb = {})
      : quantity(q), source(s), callback(std::move(cb)) {}
  int quantity;
  CurrencyUpdateSource source;
  std::function<void()> callback;
};

// Published after every stored change of the balance.
template <class C>
struct CurrenciesChannel::CurrencyQuantityHasBeenUpdated : CurrenciesChannel {
  CurrencyQuantityHasBeenUpdated(int oldV, int newV, CurrencyUpdateSource s) : oldValue(oldV), newValue(newV), source(s) {}
  int oldValue;
  int newValue;
  CurrencyUpdateSource source;
  int GetDifference() const { return newValue - oldValue; }
};

}  // namespace Quenfold
