#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "core/bus/game_event.h"
#include "economy/currency.h"
#include "platform/maths/vector.h"

namespace Quenfold {

class CurrencyConverterLoggingDictionary;
class CurrencyPackage;

// Currency balance messages of the master bus. The typed ones concern the currency of their
// marker type only; the by-name ones name it by value.
struct CurrenciesChannel : GameEvent {
  // Answers of the balance queries and updates: the balance and its update time.
  using UserAvailableCurrency = std::function<void(int quantity, std::int64_t timestamp)>;
  // Answers of the availability checks.
  using UserHasCurrency = std::function<void(bool hasCurrency)>;

  template <class C>
  struct UpdateCurrencyQuantity;
  template <class C>
  struct CurrencyQuantityHasBeenUpdated;
  template <class C>
  struct CurrencyQuantityVisualUpdate;
  template <class C>
  struct CheckAvailableCurrency;
  template <class C>
  struct GetAvailableCurrency;
  template <class R>
  struct RewardWasClaimed;
  template <class From, class To>
  struct CurrencyWasConverted;

  struct GetAvailableCurrencyByName;
  struct SetAvailableCurrencyByName;
  struct UpdateCurrencyByName;
  struct UpdateCustomCurrency;

  // Gifts the player did not earn by playing arrive without a sound.
  static bool ShouldPlaySoundFor(CurrencyUpdateSource source) {
    return source != CurrencyUpdateSource::FTUEReward && source != CurrencyUpdateSource::UpdateReward &&
           source != CurrencyUpdateSource::WelcomeGift && source != CurrencyUpdateSource::TournamentRoundWin &&
           source != CurrencyUpdateSource::DXL;
  }
};

// Adds the signed quantity to the balance, which never goes below 0; answered with the balance
// after the change and the current time.
template <class C>
struct CurrenciesChannel::UpdateCurrencyQuantity : CurrenciesChannel {
  UpdateCurrencyQuantity(int currencyToAdd, CurrencyUpdateSource source, UserAvailableCurrency callback = {})
      : quantity(currencyToAdd), source(source), callback(std::move(callback)) {}
  bool ShouldPlaySound() const { return ShouldPlaySoundFor(source); }
  int quantity;
  CurrencyUpdateSource source;
  UserAvailableCurrency callback;
};

// Sent by the keeper after every stored change of the balance.
template <class C>
struct CurrenciesChannel::CurrencyQuantityHasBeenUpdated : CurrenciesChannel {
  CurrencyQuantityHasBeenUpdated(int oldValue, int newValue, CurrencyUpdateSource source)
      : oldValue(oldValue), newValue(newValue), source(source) {}
  virtual ~CurrencyQuantityHasBeenUpdated() = default;

  int GetDifference() const { return newValue - oldValue; }
  virtual bool ShouldUpdateVisually() const { return source != CurrencyUpdateSource::UpdateReward; }
  bool ShouldPlaySound() const { return ShouldPlaySoundFor(source); }

  int oldValue;
  int newValue;
  CurrencyUpdateSource source;
};

// Makes the balance displays show a change that was stored earlier without animation.
template <class C>
struct CurrenciesChannel::CurrencyQuantityVisualUpdate : CurrenciesChannel::CurrencyQuantityHasBeenUpdated<C> {
  using CurrenciesChannel::CurrencyQuantityHasBeenUpdated<C>::CurrencyQuantityHasBeenUpdated;
  bool ShouldUpdateVisually() const override { return false; }
};

// Answered whether the balance holds amountToCheck; too little also opens the currency's shop.
template <class C>
struct CurrenciesChannel::CheckAvailableCurrency : CurrenciesChannel {
  explicit CheckAvailableCurrency(UserHasCurrency callback) : callback(std::move(callback)) {}
  CheckAvailableCurrency(int amountToCheck, UserHasCurrency callback)
      : callback(std::move(callback)), amountToCheck(amountToCheck) {}
  UserHasCurrency callback;
  int amountToCheck = 1;
};

// Answered with the balance and its stored update time.
template <class C>
struct CurrenciesChannel::GetAvailableCurrency : CurrenciesChannel {
  explicit GetAvailableCurrency(UserAvailableCurrency callback) : callback(std::move(callback)) {}
  UserAvailableCurrency callback;
};

// A free reward R was claimed; typed by the reward's class, not by a currency.
template <class R>
struct CurrenciesChannel::RewardWasClaimed : CurrenciesChannel {
  RewardWasClaimed(R* daily, CurrencyPackage* package) : daily(daily), package(package) {}
  R* daily;
  CurrencyPackage* package;
};

// A converter turned fromQuantity of From into toQuantity of To.
template <class From, class To>
struct CurrenciesChannel::CurrencyWasConverted : CurrenciesChannel {
  CurrencyWasConverted(int fromQuantity, int toQuantity, const CurrencyConverterLoggingDictionary* logDict)
      : fromQuantity(fromQuantity), toQuantity(toQuantity), logDict(logDict) {}
  int fromQuantity;
  int toQuantity;
  const CurrencyConverterLoggingDictionary* logDict;
};

// Answered by the keeper of `currency` only; nobody else answers, and without a callback the
// keeper does nothing at all.
struct CurrenciesChannel::GetAvailableCurrencyByName : CurrenciesChannel {
  GetAvailableCurrencyByName(CurrencyName currency, UserAvailableCurrency callback)
      : currency(currency), callback(std::move(callback)) {}
  CurrencyName currency;
  UserAvailableCurrency callback;
};

// Sets a balance read from elsewhere (the cloud document), subject to the keeper's time rule.
struct CurrenciesChannel::SetAvailableCurrencyByName : CurrenciesChannel {
  SetAvailableCurrencyByName(CurrencyName currency, int quantity, std::int64_t timestamp, CurrencyUpdateSource source)
      : timestamp(timestamp), currency(currency), quantity(quantity), source(source) {}
  std::int64_t timestamp;  // Unix seconds
  CurrencyName currency;
  int quantity;
  CurrencyUpdateSource source;
};

// A grant or charge of a currency named at run time; with animation the icons first fly from
// animationStartPos.
struct CurrenciesChannel::UpdateCurrencyByName : CurrenciesChannel {
  UpdateCurrencyByName(CurrencyName currency, int quantity, CurrencyUpdateSource updateSource)
      : updateSource(updateSource), currency(currency), quantity(quantity) {}
  UpdateCurrencyByName(CurrencyName currency, int quantity, CurrencyUpdateSource updateSource,
                       platform::Vector3 animationStartPos, bool withAnimation)
      : updateSource(updateSource), currency(currency), quantity(quantity), withAnimation(withAnimation),
        animationStartPos(animationStartPos) {}
  CurrencyUpdateSource updateSource;
  CurrencyName currency;
  int quantity;
  bool withAnimation = false;
  platform::Vector3 animationStartPos{};
};

// A grant of a currency named by text, such as a reward's "multiplier"; a name nobody keeps is
// ignored.
struct CurrenciesChannel::UpdateCustomCurrency : CurrenciesChannel {
  UpdateCustomCurrency(int currencyToAdd, std::string currencyType, CurrencyUpdateSource source,
                       UserAvailableCurrency callback = {})
      : currencyQuantity(currencyToAdd), currencyType(std::move(currencyType)), source(source),
        callback(std::move(callback)) {}
  int currencyQuantity;
  std::string currencyType;
  CurrencyUpdateSource source;
  UserAvailableCurrency callback;
};

}  // namespace Quenfold
