#pragma once

#include <cstdint>
#include <memory>

#include "economy/currency.h"
#include "economy/currency/currency_with_timestamp_manager.h"

namespace Quenfold {

class FreeMagicCooldown;
class MagicQFModule;

// The stored magic balance. At its making it moves an old build's "/magicHelper" file into the
// settings once. A spend check that finds too little opens the magic shop. Announced with
// StickyChannel::ProviderRequestAsync<MagicManager>.
class MagicManager : public CurrencyWithTimestampManager<Currency::Magic> {
 public:
  static constexpr const char* magicQuantityKey = "ppKeyMagicQuantity";
  static constexpr const char* magicLastUpdateTimeKey = "ppKeyMagicLastUpdate";

  explicit MagicManager(MagicQFModule& module);
  ~MagicManager() override;
  MagicManager(const MagicManager&) = delete;
  MagicManager& operator=(const MagicManager&) = delete;

  CurrencyName GetCurrencyName() const override { return CurrencyName::Magic; }
  const char* GetCurrencyKey() const override { return magicQuantityKey; }
  const char* GetCurrencyTimestampKey() const override { return magicLastUpdateTimeKey; }
  int GetStartingAmount() const override;
  // The daily free magic's cooldown, made on the first call while the daily free magic is on;
  // none while it is off.
  FreeMagicCooldown* GetDailyCooldown();

 protected:
  void CheckAvailableCurrencyFailed() override;
  bool IsTimestampValid(std::int64_t newTimestamp, std::int64_t currentTimestamp) override;

 private:
  void MigrateLegacyMagicFile();

  MagicQFModule& module;
  std::unique_ptr<FreeMagicCooldown> cooldown;
};

}  // namespace Quenfold
