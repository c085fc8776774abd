/*
 * Declares the reshuffle balance as a thin layer over the timestamped currency base: it supplies
 * the name, keys and starting amount, and leaves the balance handling to the base.
 */
#pragma once

#include "economy/currency.h"
#include "economy/currency/currency_with_timestamp_manager.h"

namespace Quenfold {

class ReshuffleQFModule;

// The stored reshuffle balance; it always applies the time rule of its changes. Announced with
// StickyChannel::ProviderRequestAsync<ReshuffleManager>.
class ReshuffleManager : public CurrencyWithTimestampManager<Currency::Reshuffle> {
 public:
  // Names the stored balance, so changing the text would leave existing balances behind under the
  // old name.
  static constexpr const char* reshuffleQuantityKey = "ppKeyReshuffleQuantity";
  static constexpr const char* reshuffleLastUpdateTimeKey = "ppKeyReshuffleLastUpdate";

  explicit ReshuffleManager(ReshuffleQFModule* module);
  ~ReshuffleManager() override;
  ReshuffleManager(const ReshuffleManager&) = delete;
  ReshuffleManager& operator=(const ReshuffleManager&) = delete;

  CurrencyName GetCurrencyName() const override { return CurrencyName::Reshuffle; }
  const char* GetCurrencyKey() const override { return reshuffleQuantityKey; }
  const char* GetCurrencyTimestampKey() const override { return reshuffleLastUpdateTimeKey; }
  int GetStartingAmount() const override;

 protected:
  void CheckAvailableCurrencyFailed() override;

 private:
  // Not owned and possibly null; the module creates the manager and passes itself in.
  ReshuffleQFModule* module;
};

}  // namespace Quenfold
