#pragma once

#include <cstdint>
#include <memory>

#include "economy/currency.h"
#include "economy/currency/currency_with_timestamp_manager.h"

namespace Quenfold {

class DiamondsQFModule;
class FreeDiamondsCooldown;

// The stored diamonds balance. Without its module, or with the module off, it stays inert: no
// answers and no announcement. At its making it turns an old build's free-tournament balance into
// diamonds once. Announced with StickyChannel::ProviderRequestAsync<DiamondsManager>.
class DiamondsManager : public CurrencyWithTimestampManager<Currency::Diamonds> {
 public:
  static constexpr const char* diamondsQuantityKey = "ppKeyDiamondsQuantity";
  static constexpr const char* diamondsLastUpdateTimeKey = "ppKeyDiamondsLastUpdate";
  // Where old builds kept the free-tournament balance.
  static constexpr const char* legacyTournamentKey = "ppKeyTournamentWithoutCooldownQuantity";

  explicit DiamondsManager(DiamondsQFModule* module);
  ~DiamondsManager() override;
  DiamondsManager(const DiamondsManager&) = delete;
  DiamondsManager& operator=(const DiamondsManager&) = delete;

  CurrencyName GetCurrencyName() const override { return CurrencyName::Diamonds; }
  const char* GetCurrencyKey() const override { return diamondsQuantityKey; }
  const char* GetCurrencyTimestampKey() const override { return diamondsLastUpdateTimeKey; }
  int GetStartingAmount() const override;
  // The daily free diamonds' cooldown, made on the first call while they are on; none otherwise.
  FreeDiamondsCooldown* GetDailyCooldown();

 protected:
  void CheckAvailableCurrencyFailed() override;
  bool IsTimestampValid(std::int64_t newTimestamp, std::int64_t currentTimestamp) override;

 private:
  void ConvertLegacyTournamentBalance();

  DiamondsQFModule* module;
  std::unique_ptr<FreeDiamondsCooldown> cooldown;
  bool announced_ = false;
};

}  // namespace Quenfold
