#pragma once

namespace Quenfold {

class CurrencyConverterLoggingDictionary;

// Turns an amount of one currency into another at a fixed rate through both balance keepers.
// Quantities are amounts of the currency converted from.
class ICurrencyConverter {
 public:
  virtual ~ICurrencyConverter() = default;
  // Units of the target currency per unit converted.
  virtual float GetConversionRate() const = 0;
  // The balance holds the amount (when its keeper answers) and the amount converts to a whole number.
  virtual bool CanConvert(int quantity) = 0;
  virtual bool CanConvertAtLeastOne(int quantity) = 0;
  // True once both balances changed.
  virtual bool Convert(int quantity) = 0;
  // The most of the target currency that up to `quantity` can become; `quantity` itself at rates
  // of 1 and more.
  virtual int GetMaximumConvertableValue(int quantity) = 0;
  // Empty for a converter made without one.
  virtual const CurrencyConverterLoggingDictionary& GetLogDictionary() const = 0;
};

}  // namespace Quenfold
