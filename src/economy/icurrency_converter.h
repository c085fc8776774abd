#pragma once

namespace Quenfold {

class CurrencyConverterLoggingDictionary;

// Stand-in: a converter between two currencies at a fixed rate, as its settings module reads it;
// the converters grow it.
class ICurrencyConverter {
 public:
  virtual ~ICurrencyConverter() = default;
  virtual const CurrencyConverterLoggingDictionary& GetLogDictionary() const = 0;
};

}  // namespace Quenfold
