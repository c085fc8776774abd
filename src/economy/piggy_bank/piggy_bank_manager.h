#pragma once

#include <cstdint>

#include "economy/currency.h"
#include "economy/currency/currency_with_timestamp_manager.h"
#include "platform/maths/vector.h"

namespace Quenfold {

class BaseTournamentManager;
class ICurrencyConverter;
class ITournament;
class PiggyBankQFModule;
class PiggyBankStorageBase;

// The piggy-bank balance, kept in the piggy bank's own storage. Every won tournament round adds
// its reward at once and silently; the bracket shows it later, when the user's avatar reaches its
// next slot. Without its module, or with the module off, it stays inert. Announced with
// StickyChannel::ProviderRequestAsync<PiggyBankManager>.
class PiggyBankManager : public CurrencyWithTimestampManager<Currency::PiggyBank> {
 public:
  static constexpr const char* piggyBankLastUpdateTimeKey = "ppKeyPiggyBanlLastUpdate";
  static constexpr const char* customStorageMessage = "PiggyBank uses custom storage!";

  explicit PiggyBankManager(PiggyBankQFModule* module);
  ~PiggyBankManager() override;
  PiggyBankManager(const PiggyBankManager&) = delete;
  PiggyBankManager& operator=(const PiggyBankManager&) = delete;

  CurrencyName GetCurrencyName() const override { return CurrencyName::PiggyBank; }
  // Raises: the balance is read and written through the storage only.
  const char* GetCurrencyKey() const override;
  const char* GetCurrencyTimestampKey() const override { return piggyBankLastUpdateTimeKey; }
  int GetStartingAmount() const override;

  // The reward stored for the last won round and not shown yet.
  int GetLastPiggyBankRewardQuantity() const { return lastPiggyBankRewardQuantity; }
  int GetPiggyBankPurchaseNumber();
  PiggyBankStorageBase* GetStorage() const { return storage; }
  ICurrencyConverter* GetConverter() const { return converter; }

 protected:
  void AttachListeners() override;
  void CheckAvailableCurrencyFailed() override;
  int GetCurrencyFromStorage() override;
  bool IsTimestampValid(std::int64_t newTimestamp, std::int64_t currentTimestamp) override;
  void SetCurrencyOnStorage(int quantity) override;

 private:
  void AtRoundStopped();
  void AtGameFinished(bool won);
  void PayOutPiggyBank();
  void AtTournamentTreePlayerAvatarAnimationFinished(platform::Vector3 positionWhereFinished);

  PiggyBankQFModule* module;
  PiggyBankStorageBase* storage = nullptr;
  BaseTournamentManager* tournamentManager = nullptr;
  ICurrencyConverter* converter = nullptr;
  int lastPiggyBankRewardQuantity = 0;
  int lastPiggyBankRewardQuantityBeforeShopOpened = 0;
  // The round being played when it stopped, read before the tournament manager moves on to the
  // next one: the payout then pays the round just won whichever of the two hears the end first.
  const ITournament* stoppedTournament = nullptr;
  int stoppedRoundNumber = 0;
  bool announced_ = false;
};

}  // namespace Quenfold
