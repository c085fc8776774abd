#pragma once

#include <memory>

#include "economy/converters/currency_converter.h"
#include "economy/converters/currency_converter_qf_module.h"

namespace Quenfold {

// Makes the diamonds-to-magic converter at start, with one table of analytics buckets.
class ConverterDiamondsToMagicQFModule : public CurrencyConverterQFModule {
 public:
  ConverterDiamondsToMagicQFModule();
  ~ConverterDiamondsToMagicQFModule() override;
  void AtStartApp() override;
  void AtCloseApp() override;

 private:
  std::unique_ptr<ConverterDiamondsToMagic> converter;
};

// Makes the piggy-bank-to-diamonds converter at start, with analytics buckets per paying status.
class ConverterPiggyToDiamondsQFModule : public CurrencyConverterQFModule {
 public:
  ConverterPiggyToDiamondsQFModule();
  ~ConverterPiggyToDiamondsQFModule() override;
  void AtStartApp() override;
  void AtCloseApp() override;

 private:
  std::unique_ptr<ConverterPiggyToDiamonds> converter;
};

}  // namespace Quenfold
