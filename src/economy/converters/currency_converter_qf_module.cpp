/*
 * Passes on the analytics buckets of the converter that the derived module has set, raising an
 * exception while there is none.
 */
#include "economy/converters/currency_converter_qf_module.h"

#include "core/util/exceptions.h"
#include "economy/icurrency_converter.h"

namespace Quenfold {

const CurrencyConverterLoggingDictionary& CurrencyConverterQFModule::GetConversionLogDictionary() const {
  if (currencyConverter == nullptr) throw NullReferenceException("CurrencyConverter is null!");
  return currencyConverter->GetLogDictionary();
}

}  // namespace Quenfold
