#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/base/qf_model.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/logger.h"
#include "economy/converters/currency_converter_logging_dictionary.h"
#include "economy/currencies_channel.h"
#include "economy/icurrency_converter.h"

namespace Quenfold {

// The arithmetic every converter shares, in single precision as the rates are stored.
namespace ConversionMath {
// Nearest integer, halves to the even neighbour.
float RoundHalfToEven(float value);
// The whole amount rate × quantity comes to; none when the product is not a whole number or does
// not fit a balance.
std::optional<int> IntegralProduct(float rate, int quantity);
int GetMaximumConvertableValue(float rate, int quantity);
}  // namespace ConversionMath

// Converts From into To at a fixed rate by changing both balances through their keepers.
// Announced with StickyChannel::ProviderRequestAsync of its own class, so that each consumer
// finds the converter of the two currencies it needs.
template <class From, class To>
class CurrencyConverter : public QFModel, public ICurrencyConverter {
 public:
  using Channel = CurrenciesChannel;
  using Announcement = StickyChannel::ProviderRequestAsync<CurrencyConverter>;

  explicit CurrencyConverter(float conversionRate) : conversionRate(conversionRate) { Announce(); }
  CurrencyConverter(float conversionRate, CurrencyConverterLoggingDictionary logDictionary)
      : conversionRate(conversionRate), logDictionary(std::move(logDictionary)) {
    Announce();
  }
  ~CurrencyConverter() override { EventBus::Instance().RemoveStickyEvents<Announcement>(); }
  CurrencyConverter(const CurrencyConverter&) = delete;
  CurrencyConverter& operator=(const CurrencyConverter&) = delete;

  float GetConversionRate() const override { return conversionRate; }
  const CurrencyConverterLoggingDictionary& GetLogDictionary() const override {
    return logDictionary ? *logDictionary : empty;
  }

  bool CanConvert(int quantity) override {
    // Nothing, or a negative amount, which would take from the target and give to the source.
    if (quantity <= 0) return false;
    if (std::optional<int> balance = Balance<From>(); balance && *balance < quantity) {
      Log("Cannont convert " + std::to_string(quantity) + " " + Name<From>() + " to " + Name<To>() +
          ". Not enough " + Name<From>());
      return false;
    }
    return ConversionMath::IntegralProduct(conversionRate, quantity).has_value();
  }

  bool CanConvertAtLeastOne(int quantity) override { return GetMaximumConvertableValue(quantity) > 0; }

  // Takes nothing unless both keepers answer, and adds the target amount only once the keeper of
  // From has stored the subtraction: a refused or unanswered subtraction converts nothing.
  bool Convert(int quantity) override {
    if (!CanConvert(quantity)) return false;
    if (!Balance<From>() || !Balance<To>()) {
      Log("Cannont convert " + std::to_string(quantity) + " " + Name<From>() + " to " + Name<To>() +
          ". A balance keeper is missing");
      return false;
    }
    const int toAdd = *ConversionMath::IntegralProduct(conversionRate, quantity);
    bool subtracted = false;
    bool converted = false;
    IEventBus& bus = EventBus::Instance();
    bus.Publish(Channel::UpdateCurrencyQuantity<From>(
        -quantity, CurrencyUpdateSource::Conversion, [&, quantity, toAdd](int, std::int64_t) {
          subtracted = true;
          Log("Subtracted " + std::to_string(quantity) + " " + Name<From>());
          bus.Publish(Channel::UpdateCurrencyQuantity<To>(
              toAdd, CurrencyUpdateSource::Conversion, [&, quantity, toAdd](int, std::int64_t) {
                Log("Success! Converted " + std::to_string(quantity) + " " + Name<From>() + " to " + Name<To>());
                converted = true;
                bus.Publish(Channel::CurrencyWasConverted<From, To>(quantity, toAdd,
                                                                   logDictionary ? &*logDictionary : nullptr));
              }));
        }));
    // The target's keeper refused the addition (its time rule): the player gets the amount back.
    if (subtracted && !converted) {
      Logger::Error("Conversion of " + std::to_string(quantity) + " " + Name<From>() + " to " + Name<To>() +
                    " refused; the amount is given back");
      bus.Publish(Channel::UpdateCurrencyQuantity<From>(quantity, CurrencyUpdateSource::Refund));
    }
    return converted;
  }

  int GetMaximumConvertableValue(int quantity) override {
    return ConversionMath::GetMaximumConvertableValue(conversionRate, quantity);
  }

 private:
  template <class C>
  static std::string Name() {
    return ToString(C::GetCurrencyType());
  }

  // The balance as its keeper answers; none without a keeper.
  template <class C>
  static std::optional<int> Balance() {
    std::optional<int> balance;
    EventBus::Instance().Publish(Channel::GetAvailableCurrency<C>([&balance](int q, std::int64_t) { balance = q; }));
    return balance;
  }

  void Announce() { EventBus::Instance().Publish(std::make_shared<Announcement>(this)); }

  float conversionRate;
  std::optional<CurrencyConverterLoggingDictionary> logDictionary;
  inline static const CurrencyConverterLoggingDictionary empty{};
};

// The converters the game builds.
using ConverterDiamondsToMagic = CurrencyConverter<Currency::Diamonds, Currency::Magic>;
using ConverterPiggyToDiamonds = CurrencyConverter<Currency::PiggyBank, Currency::Diamonds>;

}  // namespace Quenfold
