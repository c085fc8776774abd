#pragma once

#include "core/modules/qf_module.h"

namespace Quenfold {

class CurrencyConverterLoggingDictionary;
class ICurrencyConverter;

// The settings every currency converter's module shares: the rate, the smallest amount the
// conversion views offer, and the analytics buckets. The derived module sets currencyConverter
// when it starts.
class CurrencyConverterQFModule : public QFModule {
 public:
  // Raises "CurrencyConverter is null!" before the derived module made its converter.
  const CurrencyConverterLoggingDictionary& GetConversionLogDictionary() const;

  ICurrencyConverter* currencyConverter = nullptr;

  QFModuleProperty conversion_rate{this, "conversion_rate", "0"};
  QFModuleProperty conversion_min_value{this, "conversion_min_value", 10};
  QFModuleProperty conversion_tracking_steps_dictionary{this, "conversion_tracking_steps_dictionary",
                                                        "1,2-5,6-10,11-20,21+"};
  QFModuleProperty conversion_tracking_steps_regular_dictionary{this, "conversion_tracking_steps_regular_dictionary",
                                                                "1,2-5,6-10,11-20,21+"};
  QFModuleProperty conversion_tracking_steps_dolphin_dictionary{this, "conversion_tracking_steps_dolphin_dictionary",
                                                                "0-49,50-159,160-399,400-1599,1600+"};

 protected:
  CurrencyConverterQFModule() = default;
};

}  // namespace Quenfold
