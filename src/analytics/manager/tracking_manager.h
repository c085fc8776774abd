#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/bus/tracking_channel.h"
#include "core/storage/device_utils.h"
#include "economy/paying_status.h"
#include "platform/scene/handle.h"
#include "round/game_channel.h"
#include "round/iend_game_result.h"
#include "tournaments/navigation_channel_tournament.h"
#include "tournaments/tournament_channel.h"

namespace Quenfold {

class BaseTournamentManager;
class DashboardEventsManager;
class DiamondsManager;
class DXLManager;
class FtueStorageDefaultMobile;
class ICurrencyConverter;
class ILeaderboardTypes;
class PiggyBankManager;
class QFBehaviour;
class QuestEventsTrackingManager;
namespace RAVazuruzud {
class IShopManager;
}
namespace SplitTests {
class SplitTestsManager;
}
namespace QFIAP {
class ShopModel;
}
class CurrencyPackage;
enum class PurchaseResult : std::int32_t;
enum class CurrencyUpdateSource : std::int32_t;
namespace Modals {
class ModalViewModel;
}
class StatsManager;
class TournamentTracking;

// The default tracking manager: turns the game's messages into analytics events and publishes
// each as a TrackingChannel::LogEvent with the common data (balances, level, time, default extras).
// Made once at start-up by the tracking module; announces itself on the master bus.
class TrackingManager : public TrackingBase {
 public:
  static constexpr int kMagicBalanceResetHour = 17;
  static constexpr const char* kMagicBalanceKey = "mb_asap";

  TrackingManager();
  ~TrackingManager() override;

  using TrackingBase::LogEvent;
  // Never raises: a failure is logged and the event dropped.
  void LogEvent(const std::string& category, const std::string& action, const std::string& label,
                std::int64_t value, const ExtrasList* extras) override;
  std::string GetShopTrackingData(const QFIAP::ShopType& shopType, CurrencyName currencyName,
                                  bool isMissOut) override;
  std::vector<std::pair<CurrencyName, int>> GetAllCurrenciesFromProject() override;
  int GetCurrentMagicQuantity();

  // The magic balance at most once between two daily resets, counted on the cloud document.
  void SendMagicBalanceAtSessionStart();

  virtual void AddBoardListeners();
  virtual void RemoveBoardListeners();

  // Labels.
  virtual std::string GetTournamentTrackingLabel(int customRoundNumber, bool granularValues);
  std::string GetFTUEGameNumberLabel();
  std::string GetUserPayingStatus();
  static std::string GetUserPayingStatus(PayingStatus payingStatus);
  virtual std::string GetUserPayingStatus(const QFIAP::ShopModel& shopModel);
  // Raises for no shop and for a shop type it has no category for.
  virtual std::string GetShopCategory(const QFIAP::ShopModel* shop, bool isMissOut);
  static std::string GetGameResultAction(ResultType gameResult);
  static std::string GetTournamentOriginAction(TournamentStartOrigin o);
  static std::string GetNetworkConnectionTypeLabel(DeviceUtils::NetworkConnectionType n);
  static std::string GetAiMagicTrackingAction(int chance);
  static std::string GetReachZeroCurrencyAction(CurrencyName currencyName);
  static std::string GetConversionActionLabel(const std::string& convertedAmount, CurrencyName currencyName);
  virtual std::string GetUserLabelInfoAtPurchasePackage(const QFIAP::ShopModel& shopModel, const CurrencyPackage& package,
                                                        PurchaseResult result);
  std::string GetUserLabelInfoAtPurchasePiggyBank(const QFIAP::ShopModel& shopModel, const CurrencyPackage& package,
                                                  PurchaseResult result);

  QuestEventsTrackingManager* GetQuestEventTracking() const { return questEventTracking.get(); }
  TournamentTracking* GetTournamentTracking() const { return tournamentTracking.get(); }

  BaseTournamentManager* tournamentManager = nullptr;
  RAVazuruzud::IShopManager* shopManager = nullptr;
  StatsManager* statsManager = nullptr;
  std::shared_ptr<IEventBus> solitaireBoardBus;
  // The first opponent's board of the last round with a driver; replaced, never cleared.
  std::shared_ptr<IEventBus> opponentSolitaireBoardBus;
  std::shared_ptr<IEventBus> endGameBus;
  bool isGameRunning = false;
  bool afterMagicHint = false;
  DXLManager* dxlManager = nullptr;
  DiamondsManager* diamondsManager = nullptr;
  // The diamonds-to-magic converter, once announced.
  ICurrencyConverter* diamondsToMagic = nullptr;
  PiggyBankManager* piggyBankManager = nullptr;
  FtueStorageDefaultMobile* ftueManager = nullptr;
  SplitTests::SplitTestsManager* splitTestManager = nullptr;
  DashboardEventsManager* dashboardEventsManager = nullptr;
  int ftueLastSlideTracked = -1;
  ILeaderboardTypes* ldbTypesManager = nullptr;
  TournamentStartOrigin tournamentStartOrigin = TournamentStartOrigin::None;
  // The status when the last purchase started; it picks that purchase's label.
  PayingStatus userStatusAtStartPurchase = PayingStatus::any;
  bool isWithMissout = false;
  // The modal now on top, as the slots last reported it; none once it is destroyed.
  platform::Handle<Modals::ModalViewModel> topModal;

 protected:
  struct DeferredStart {};
  // Subscribes to the keepers' announcements only; the most derived constructor calls Start(), so
  // that its own listeners and LogEvent are the ones in place for the session start.
  explicit TrackingManager(DeferredStart);
  void Start();

  virtual void AttachListeners();
  virtual void AtStartGame(GameChannel::StartGame& e);
  virtual void AtStopGame();
  virtual void AtUndoActionEventValid();
  virtual void AtHintAnimationStart(int hintType);
  virtual void AtTournamentRoundStart();
  virtual void AtTournamentRoundEnd(NavigationChannelTournament::TournamentRoundEnd& e);
  virtual void AtTournamentStarted(TournamentChannel::TournamentStarted& e);
  virtual void AtFTUETrackingEvent(NavigationChannelTournament::FTUETracking& e);
  virtual void AtShopOpened(const QFIAP::ShopModel& shop, bool loadFailed);
  virtual void AtShopClosed(const QFIAP::ShopModel& shop, bool loadFailed);
  virtual void AtMagicQuantityUpdate(int oldValue, int newValue, CurrencyUpdateSource source);
  void AtPurchaseStart(const CurrencyPackage* package);
  void AtPurchaseEnd(const CurrencyPackage* package, PurchaseResult result, const std::string* orderId);
  // The shop and gift vocabulary both managers hear.
  void AttachPurchaseListeners();
  void AttachGiftListeners();
  // Screens, the background, settings switches, dashboard events, cross-promotion and the document.
  void AttachCommonServiceListeners();
  virtual void AtAutoOpenNode(const std::string& screen, const std::any& args);
  virtual void AtAutoCloseNode(const std::string& screen);
  virtual void AtApplicationPaused();
  std::string GetQuitScreenLabel(bool isInTree);
  // The first component under the top modal that hears modal events; none without a top modal.
  const QFBehaviour* TopModalListener() const;
  // Logs an error and answers "Unknown" for a modal of another kind.
  static std::string GetQuestModalLabel(const QFBehaviour* modal, bool opened);

  bool IsFTUEGame() const;

  std::unique_ptr<TournamentTracking> tournamentTracking;
  std::unique_ptr<QuestEventsTrackingManager> questEventTracking;

 private:
  void TryCreateQuestEventTracking();
  void AttachShopListeners();
  void AttachDefaultServiceListeners();
  std::string LastShopCategory();
  void AddDefaultExtras(TrackingChannel::LogEvent& e);
};

}  // namespace Quenfold
