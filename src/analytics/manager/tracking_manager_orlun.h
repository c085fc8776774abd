#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "analytics/manager/tracking_manager.h"
#include "basement/basement_kinds.h"
#include "classic_board/hint_type.h"
#include "economy/currency.h"

namespace Quenfold {

class BasementPlayerStorage;
class CurrencyPackage;
class PlayerStorageOrlunBase;
class PowerShopModel;
class UserExtraInfo;

// The tracking manager of the Orlun game: its own list of messages, Orlun round labels (the floor
// the run started at, in ranges), the Orlun shops' labels and the Orlun default extras.
class TrackingManagerOrlun : public TrackingManager {
 public:
  TrackingManagerOrlun();

  using TrackingBase::LogEvent;
  void LogEvent(const std::string& category, const std::string& action, const std::string& label,
                std::int64_t value, const ExtrasList* extras) override;
  // Raises for a shop type the Orlun game has no name for.
  std::string GetShopTrackingData(const QFIAP::ShopType& shopType, CurrencyName currencyName,
                                  bool isMissOut) override;
  std::vector<std::pair<CurrencyName, int>> GetAllCurrenciesFromProject() override;

  // Raises when a round outside the ranges reaches the coarse labels.
  std::string GetTournamentTrackingLabel(int customRoundNumber, bool granularValues) override;
  using TrackingManager::GetUserPayingStatus;
  std::string GetUserPayingStatus(const QFIAP::ShopModel& shopModel) override;
  std::string GetUserLabelInfoAtPurchasePackage(const QFIAP::ShopModel& shopModel, const CurrencyPackage& package,
                                                PurchaseResult result) override;
  std::string GetCurrentEventSlug() const;
  ExtrasList GetCurrentEventSlugExtras() const;
  static std::string GetCountryLabelFromCode(const std::string& countryCode);
  // Raises for an item without a label.
  static std::string GetInventoryItemLabel(BasementInventoryItem item);

  // The user label and budget status, written last on every event; none in a build without them.
  const UserExtraInfo* userExtraInfo = nullptr;
  PlayerStorageOrlunBase* orlunData = nullptr;
  BasementPlayerStorage* basementOrlunData = nullptr;
  bool LeaderboardisExplicitOpenByuser = false;
  bool newBestScoreLastRound = false;
  bool autoWinAvailableSend = false;
  // Never reset: the magic hint is counted once per run of the application.
  HintPowerUp::HintType lastPowerUpHintType = HintPowerUp::HintType::CardMove;

 protected:
  void AttachListeners() override;
  void AddBoardListeners() override;
  void AtStartGame(GameChannel::StartGame& e) override;
  void AtHintAnimationStart(int hintType) override;
  void AtTournamentRoundStart() override;
  void AtTournamentRoundEnd(NavigationChannelTournament::TournamentRoundEnd& e) override;
  void AtFTUETrackingEvent(NavigationChannelTournament::FTUETracking& e) override;
  void AtShopOpened(const QFIAP::ShopModel& shop, bool loadFailed) override;
  void AtAutoOpenNode(const std::string& screen, const std::any& args) override;
  void AtAutoCloseNode(const std::string& screen) override;
  void AtMagicQuantityUpdate(int oldValue, int newValue, CurrencyUpdateSource source) override;
  void AtApplicationPaused() override;

 private:
  void AttachSettingsListeners();
  void AttachServiceListeners();
  void AddOrlunDefaultExtras(TrackingChannel::LogEvent& e);
  void AtUpgradeChosen(BasementInventoryItem itemToUpgrade, bool secondTier, int generatorParts,
                       const std::vector<BasementInventoryItem>& cappedItems, bool pointBonus);

  // The power shop last opened, for its label when the game goes to the background over it.
  std::weak_ptr<const PowerShopModel> lastPowerShop;
};

}  // namespace Quenfold
