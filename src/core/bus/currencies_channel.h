#pragma once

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
const char* ToString(CurrencyName name);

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
};
struct Currency::Magic : Currency {};

// Currency balance messages of the master bus.
struct CurrenciesChannel : GameEvent {
  template <class C>
  struct CurrencyQuantityHasBeenUpdated;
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

}  // namespace Quenfold
