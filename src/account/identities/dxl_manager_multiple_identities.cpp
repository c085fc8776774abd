#include "account/identities/dxl_manager_multiple_identities.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "account/dxl/dxl_backup_file.h"
#include "account/dxl/dxl_document.h"
#include "account/dxl/dxl_provider.h"
#include "account/dxl_event_channel.h"
#include "account/dxl_qf_module.h"
#include "account/facebook_channel.h"
#include "account/facebook_user_data.h"
#include "account/i_social_login.h"
#include "account/i_user_player.h"
#include "account/user_manager.h"
#include "core/bus/application_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/base/qf_services.h"
#include "core/config/config_manager.h"
#include "core/config/config_urls.h"
#include "core/config/game_utils.h"
#include "core/modules/module_registry.h"
#include "core/storage/device_utils.h"
#include "core/storage/qf_player_prefs.h"
#include "core/time/date_time_util.h"
#include "core/time/persistent_connection.h"
#include "core/util/exceptions.h"
#include "core/util/json_helper.h"
#include "core/util/logger.h"
#include "economy/currencies_channel.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/orlun_navigation_channel.h"
#include "navigation/screens/loading_blocker_channel.h"
#include "navigation/screens/retry_blocker_channel.h"
#include "navigation/screens/splash_screen_loader_channel.h"
#include "net/persistent_connection_channel.h"
#include "net/unique_active_session_channel.h"
#include "net/web/server_reply.h"
#include "platform/frame/clock.h"

namespace Quenfold {
namespace {

constexpr const char* kClassName = "DXLManagerMultipleIdentitiesSimplified";

// The module makes the identity-aware manager when the player may hold two identities.
const bool factorySet = [] {
  DXLQFModule::Factory() = [](std::function<void(bool)> onInitFinished) -> std::unique_ptr<DXLManager> {
    DXLQFModule* module = nullptr;
    try {
      QFServices<QFModel>::TryGetQFModule(module);
    } catch (const std::exception&) {
      module = nullptr;
    }
    if (module != nullptr && module->multiple_identities.AsBool()) {
      return std::make_unique<DXLManagerMultipleIdentitiesSimplified>(std::move(onInitFinished));
    }
    return std::make_unique<PlainDXLManager>(std::move(onInitFinished));
  };
  return true;
}();

}  // namespace

const std::vector<std::string>& DXLManagerMultipleIdentitiesSimplified::FieldsToCopyFromDXL() {
  static const std::vector<std::string> fields = {"ai_level", "custom_data", "currency",      "ftue",      "is_payer",
                                                  "is_dolphin", "is_whale",  "last_purchase", "references"};
  return fields;
}

const std::vector<std::string>& DXLManagerMultipleIdentitiesSimplified::FieldsToResetFromDXL() {
  static const std::vector<std::string> fields = {"is_payer", "is_dolphin", "is_whale", "last_purchase"};
  return fields;
}

DXLManagerMultipleIdentitiesSimplified::DXLManagerMultipleIdentitiesSimplified(std::function<void(bool)> onInitFinished,
                                                                               std::unique_ptr<IDXLProvider> provider)
    : PlainDXLManager(std::move(onInitFinished), std::move(provider), DeferInit{}) {
  Init();
}

DXLManagerMultipleIdentitiesSimplified::~DXLManagerMultipleIdentitiesSimplified() {
  for (platform::Tween* timer : {&initCountdown_, &startWait_, &quietRetry_}) {
    if (timer->IsActive()) timer->Kill();
  }
  EventBus::Instance().RemoveAllListeners(static_cast<QFModel*>(this));
}

std::string DXLManagerMultipleIdentitiesSimplified::GameId() const { return GameUtils::GetGameIDDXL(); }

std::int64_t DXLManagerMultipleIdentitiesSimplified::Now() { return DateTimeUtil::GetUnixTimestamp(); }

void DXLManagerMultipleIdentitiesSimplified::Init() {
  if (!ResetAndFindModule()) return;
  if (!module->facebook_connection.AsBool()) {
    throw InvalidOperationException("DXL with multiple identities requires facebook connection. Check module!");
  }
  if (!dxlProvider) dxlProvider = std::make_unique<DXLProvider>();
  InitSaveDocumentCallback();
  sendUpdateThrottled_ = std::make_unique<DebounceCallback>([this] { SendStep(); }, module->wait_after_update_sec.AsFloat(),
                                                            "DXLManagerSendUpdateThrottle");
  queryParams.Set("device_id", DeviceUtils::GetDeviceID());
  queryParams.Set("skd_client", kSdkClientVersion);
  SubscribeProviders();
  InitRequiredManagers();
  EventBus::Instance().AddListener<SplashScreenLoaderChannel::SplashScreenLoaderFinished>(
      static_cast<QFModel*>(this), [this](auto&) { splashFinished = true; });
  if (!HasDocumentService()) {
    // Nothing could ever be migrated, fetched or switched: the game plays without the cloud
    // document instead of waiting behind a retry that cannot succeed.
    Logger::Info("DXL: the build names no document service, playing without the cloud document");
    FireOnInitFinished(false);
    return;
  }
  WaitForDXLDocumentInSplash(true);
  StartDxlIfCan();
  StartInitCountdown();
  StartWaitBound();
}

void DXLManagerMultipleIdentitiesSimplified::StartWaitBound() {
  if (InitReported()) return;
  startWaitFromMs_ = platform::Clock::UnixNowMilliseconds();
  CheckStartWait();
}

void DXLManagerMultipleIdentitiesSimplified::CheckStartWait() {
  startWait_ = platform::Tween();
  if (InitReported()) return;
  const std::int64_t now = platform::Clock::UnixNowMilliseconds();
  startWaitFromMs_ = std::min(startWaitFromMs_, now);  // a clock set back does not stretch the wait
  if (now - startWaitFromMs_ < kStartWaitMilliseconds) {
    startWait_ = DelayedCall(kStartWaitCheckSeconds, [this] { CheckStartWait(); }, true);
    return;
  }
  // The steps under way go on; the manager goes live when the service answers.
  Logger::Warn("DXL: the document service has not answered, the game starts without the cloud document");
  startWentOn_ = true;
  WaitForDXLDocumentInSplash(false);
  FireOnInitFinished(false);
}

void DXLManagerMultipleIdentitiesSimplified::RetryLater(std::function<void()> retry) {
  if (!startWentOn_ || isActive) {
    EventBus::Instance().Publish(RetryBlockerChannel::ShowRetryBlocker(std::move(retry), true));
    return;
  }
  if (quietRetry_.IsActive()) return;
  Logger::Info("DXL: the document service is still out of reach, trying again later");
  quietRetry_ = DelayedCall(kRetryWithoutServiceSeconds, [this, retry = std::move(retry)] {
    quietRetry_ = platform::Tween();
    retry();
  }, true);
}

bool DXLManagerMultipleIdentitiesSimplified::HasDocumentService() {
  try {
    const std::string base = ConfigManager::ConfigUrls().Qfapi_base();
    const std::size_t separator = base.find("://");
    return separator != std::string::npos && separator > 0 && separator + 3 < base.size() && base[separator + 3] != '/';
  } catch (const std::exception& e) {
    Logger::Exception(e);
    return false;
  }
}

void DXLManagerMultipleIdentitiesSimplified::ReleaseStartBehindRetry() {
  // Unless the splash is meant to wait for the document, the start goes on under the retry
  // blocker; the manager goes live once a retry succeeds.
  if (module != nullptr && !module->splash_wait_for_dxl.AsBool()) FireOnInitFinished(false);
}

void DXLManagerMultipleIdentitiesSimplified::InitRequiredManagers() {
  SessionStart();
  // The other-device pop-up's state; while it shows, a failed fetch offers no retry.
  EventBus::Instance().AddListener<UniqueActiveSessionChannel::UniqueActiveSessionModalAction>(
      static_cast<QFModel*>(this), [this](auto& e) { uniqueSessionModalShowing = e.popupOpened; });
}

void DXLManagerMultipleIdentitiesSimplified::SessionStart() {
  std::optional<std::string> token = LoggedInWithData() ? TokenForBusiness() : std::nullopt;
  if (token && !token->empty()) {
    Logger::Info("Start Session - logged in to FB");
    queryParams.Set("btoken", *token);
  } else {
    Logger::Info("Start Session with DEVICE ID - not logged to FB");
    if (current_ == nullptr || !current_->IsGuest()) queryParams.Remove("btoken");
  }
}

void DXLManagerMultipleIdentitiesSimplified::WaitForDXLDocumentInSplash(bool waitForDXL) {
  if (module == nullptr || !module->splash_wait_for_dxl.AsBool() || splashFinished) return;
  if (waitForDXL == splashHeld_) return;
  splashHeld_ = waitForDXL;
  if (waitForDXL) {
    EventBus::Instance().Publish(std::make_shared<StickyChannel::SplashWaitForLoad>(kClassName));
  } else {
    EventBus::Instance().Publish(std::make_shared<StickyChannel::SplashFinishedLoading>(kClassName));
  }
}

void DXLManagerMultipleIdentitiesSimplified::StartDxlIfCan() {
  if (socialLogin == nullptr || !UserManager::HasInstance()) {
    Logger::Error("Trying to start DXL without FB manager or User manager!");
    return;
  }
  if (current_ == nullptr && DXLBackupFile::Read()) RestoreDocumentFromBackup();
  if (!DidMigrateAccountToNewDXL()) {
    MigrateUserToNewDXL();
    return;
  }
  if (DXLManagerMultipleIdentitiesStatusHadler::GetStatusFromStorage() == DXLManagerMultipleIdentitiesStatus::InProgress) {
    DXLReady(false);
    return;
  }
  GetLatestDataFromDXLServer([this] { DXLReady(true); }, false);
}

void DXLManagerMultipleIdentitiesSimplified::StartInitCountdown() {
  if (module == nullptr) return;
  initCountdown_ = DelayedCall(static_cast<float>(module->init_countdown_duration.AsInt()), [this] {
    initCountdown_ = platform::Tween();
    if (!isActive && current_ != nullptr) DXLReady(false);
  }, true);
}

void DXLManagerMultipleIdentitiesSimplified::DXLReady(bool isReadyToSendData) {
  WaitForDXLDocumentInSplash(false);
  // A second run (the countdown, then the end of the migration) only allows sending.
  if (live_) {
    canSendData = isReadyToSendData;
    return;
  }
  live_ = true;
  AddDefaultListeners();
  isActive = true;
  canSendData = isReadyToSendData;
  EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<DXLManager>>(this));
  Logger::Info("LIVE AND KICKING!");
  EventBus::Instance().Publish(PersistentConnectionChannel::Connect());
  FireOnInitFinished(isReadyToSendData);
}

void DXLManagerMultipleIdentitiesSimplified::AddDefaultListeners() {
  AddSharedListeners();
  IEventBus& bus = EventBus::Instance();
  QFModel* self = this;
  bus.AddListener<DxlEventChannel::RemoveCustomData>(self, [this](DxlEventChannel::RemoveCustomData& e) {
    AtRemoveCustomData(e.key, e.triggerSendUpdate);
  });
  bus.AddListener<FacebookChannel::FacebookButtonPressed>(self, [this](auto&) { AtFacebookButtonPressed(); });
  bus.AddListener<ApplicationChannel::ApplicationPaused>(self, [this](auto&) {
    Logger::Info("AtApplicationPaused");
    if (connectionLostTimestamp == 0) connectionLostTimestamp = Now();
  });
  bus.AddListener<ApplicationChannel::ApplicationResumed>(
      self, [this](ApplicationChannel::ApplicationResumed& e) { AtApplicationResumed(e.secondsPaused()); });
  bus.AddListener<PersistentConnectionChannel::OnDisconnected>(self, [this](auto&) {
    if (connectionLostTimestamp != 0) return;
    Logger::Info("OnDisconnected");
    connectionLostTimestamp = Now();
  });
  bus.AddListener<PersistentConnectionChannel::OnConnectRequestFinished>(
      self, [this](PersistentConnectionChannel::OnConnectRequestFinished& e) { AtConnectRequestFinished(e.connected); });
  bus.AddListener<CurrenciesChannel::CurrencyQuantityHasBeenUpdated<Currency::Magic>>(self, [this](auto&) { TriggerSendUpdate(); });
  bus.AddListener<CurrenciesChannel::CurrencyQuantityHasBeenUpdated<Currency::Reshuffle>>(self,
                                                                                          [this](auto&) { TriggerSendUpdate(); });
  bus.AddListener<DxlEventChannel::SetDXLCanSendData>(self,
                                                      [this](DxlEventChannel::SetDXLCanSendData& e) { AtCanSendData(e.enabled); });
}

void DXLManagerMultipleIdentitiesSimplified::AtRemoveCustomData(const std::string& key, bool triggerSendUpdate) {
  if (identityChangeInProgress || current_ == nullptr) return;
  const Json* existing = current_->projectCustomDataFields();
  if (existing == nullptr || !existing->is_object() || !existing->contains(key)) return;
  Json customData = *existing;
  customData.erase(key);
  UpdateGameArray("custom_data", customData, triggerSendUpdate);
}

void DXLManagerMultipleIdentitiesSimplified::AtApplicationResumed(int secondsPaused) {
  Logger::Info("AtApplicationResumed : " + std::to_string(secondsPaused));
  if (secondsPaused <= kRefreshAfterSeconds || identityChangeInProgress || !canSendData) return;
  IPersistentConnectionManager* connection = IPersistentConnectionManager::InstanceOrNull();
  if (connection == nullptr || connection->GetCurrentStatus() != PersistentConnectionStatus::Connected) return;
  GetLatestDataFromDXLServer(nullptr, true);
}

void DXLManagerMultipleIdentitiesSimplified::AtConnectRequestFinished(bool connected) {
  const std::int64_t away = connectionLostTimestamp == 0 ? 0 : Now() - connectionLostTimestamp;
  Logger::Info("OnConnectRequestFinished - secondsInBackground: " + std::to_string(away));
  if (!connected) return;
  connectionLostTimestamp = 0;
  if (away <= kRefreshAfterSeconds || identityChangeInProgress || !canSendData) return;
  Logger::Info("OnConnectRequestFinished - GetLatestDataFromDXLServer");
  GetLatestDataFromDXLServer(nullptr, true);
}

void DXLManagerMultipleIdentitiesSimplified::AtCanSendData(bool enabled) {
  const bool old = canSendData;
  canSendData = enabled;
  if (old) return;
  GetLatestDataFromDXLServer([] {}, false);
}

PayingStatus DXLManagerMultipleIdentitiesSimplified::GetPayingStatus(bool onlyLocal) const {
  if (!isActive || current_ == nullptr || !current_->success) return PayingStatus::nonPayer;
  return current_->GetPayingStatus(onlyLocal);
}

void DXLManagerMultipleIdentitiesSimplified::AtPayingStatusUpdate(PayingStatus newValue) {
  try {
    const bool whale = newValue == PayingStatus::whale;
    const bool dolphin = whale || newValue == PayingStatus::dolphin;
    const bool payer = dolphin || newValue == PayingStatus::regular;
    auto write = [&](const char* key, bool wanted, bool held) {
      if (current_ == nullptr || held != wanted) UpdateGameField(key, wanted ? "1" : "0", true);
    };
    write("is_whale", whale, current_ != nullptr && current_->IsWhale(true));
    write("is_dolphin", dolphin, current_ != nullptr && current_->IsDolphin(true));
    write("is_payer", payer, current_ != nullptr && current_->IsPayer(true));
  } catch (const std::exception& e) {
    Logger::Exception(e);
  }
}

void DXLManagerMultipleIdentitiesSimplified::UpdateAllKnownParams() {
  struct Level {
    const char* key;
    PayingStatus from;  // the lowest status that counts
    const char* name;
  };
  PayingStatus stored = PayingStatus::nonPayer;
  try {
    stored = UserManager::Instance().payingStatus;
  } catch (const std::exception& e) {
    Logger::Exception(e);
  }
  for (const Level& level : {Level{"is_whale", PayingStatus::whale, "is_whale"}, Level{"is_dolphin", PayingStatus::dolphin, "is_dolphin"},
                             Level{"is_payer", PayingStatus::regular, "is_payer"}}) {
    try {
      if (stored >= level.from) {
        Logger::Info(std::string("overwrite server data (local dxl) with local device (") + level.name + " true)");
        UpdateGameField(level.key, "1", true);
      } else if (previousIdentity_ != nullptr && previousIdentity_->GetPayingStatus(false) >= level.from) {
        Logger::Info(std::string("overwrite server data (local dxl) with previous identity (") + level.name + " true)");
        UpdateGameField(level.key, "1", true);
      }
    } catch (const std::exception& e) {
      Logger::Exception(e);
    }
  }
  try {
    if (IUserPlayer* player = UserManager::HasInstance() ? UserManager::Instance().userPlayer() : nullptr) {
      UpdateGameField("ai_level", std::to_string(player->GetLevel(false)), true);
    }
  } catch (const std::exception& e) {
    Logger::Exception(e);
  }
}

void DXLManagerMultipleIdentitiesSimplified::OverrideDeviceFlags(DXLDocument& fromDocument, bool /*forceOverride*/) {
  try {
    const Json* references = ReplyMember(fromDocument.projectFields(), "references");
    if (references == nullptr || !references->is_array() || references->empty()) return;
    std::vector<std::string> texts;
    for (const Json& reference : *references) texts.push_back(ReplyText(&reference));
    QFPlayerPrefs::SetPref(kRefsKey, texts);
  } catch (const std::exception& e) {
    Logger::Exception(e);
  }
}

void DXLManagerMultipleIdentitiesSimplified::UpdateDocumentToServerSuccessResponse(const Json& /*resultSuccess*/,
                                                                                   bool /*expectingNewIdentity*/) {
  syncInProgress = false;
  EventBus::Instance().Publish(DxlEventChannel::SyncFinished(true, this));
}

void DXLManagerMultipleIdentitiesSimplified::UpdateDocumentToServerFailedResponse(const std::optional<Json>& resultFailed,
                                                                                  const Json& projectParamsCopy,
                                                                                  bool /*expectingNewIdentity*/) {
  syncInProgress = false;
  Logger::Info(resultFailed ? "RESPONSE FAILED: " + MaskedForLog(*resultFailed) : std::string("RESPONSE FAILED"));
  ReAddFailedParameters(projectParamsCopy);
  EventBus::Instance().Publish(DxlEventChannel::SyncFinished(false, this));
}

void DXLManagerMultipleIdentitiesSimplified::SendStep() {
  if (!isActive) {
    Logger::Info("sendUpdateThrottled skipped because DXL is not active!");
    return;
  }
  if (!canSendData) {
    Logger::Info("sendUpdateThrottled skipped because DXL cannot send data!");
    return;
  }
  if (identityChangeInProgress) {
    Logger::Info("sendUpdateThrottled skipped because DXL identity change in progress!");
    return;
  }
  if (current_ != nullptr) {
    try {
      QueueDerivedFields();
    } catch (const std::exception& e) {
      Logger::Exception(e);
    }
  }
  UpdateDXLDocumentToServer();
}

void DXLManagerMultipleIdentitiesSimplified::GetLatestDataFromDXLServer(std::function<void()> callback, bool showLoadingBlocker) {
  if (blankRequestRunning) {
    Logger::Info("Ignoring GetLatestDataFromDXLServer because blankRequestRunning");
    return;
  }
  if (!canSendData) {
    Logger::Info("Ignoring GetLatestDataFromDXLServer because canSendData = false");
    return;
  }
  if (dxlProvider == nullptr) return;
  if (showLoadingBlocker) EventBus::Instance().Publish(LoadingBlockerChannel::ShowLoadingBlocker());
  blankRequestRunning = true;
  Json blank = {{"last_login", kDateRoundedPlaceholder}, {"last_login_time", kDateAndTimePlaceholder}};
  dxlProvider->UpdateDocumentToServer(
      GetApiVersion(), GameId(), blank, queryParams,
      [this, callback](const Json& reply, bool) {
        blankRequestRunning = false;
        GetLatestDataFromDXLServerSuccess(reply, callback);
      },
      [this, callback](const std::optional<Json>&, const Json&, bool) {
        blankRequestRunning = false;
        GetLatestDataFromDXLServerFail(callback);
      },
      true,
      [this, callback] {
        blankRequestRunning = false;
        GetLatestDataFromDXLServerFail(callback);
      });
}

void DXLManagerMultipleIdentitiesSimplified::GetLatestDataFromDXLServerSuccess(const Json& result,
                                                                               const std::function<void()>& callback) {
  if (!canSendData) return;  // sending was forbidden meanwhile: the late reply is dropped
  DXLDocument fetched(result, GameId());
  DeleteBackupDocument();
  ResetAllDeviceFlags(fetched, false);
  SyncResultSuccess(result);
  connectionLostTimestamp = 0;
  EventBus::Instance().Publish(LoadingBlockerChannel::HideLoadingBlocker());
  if (callback) callback();
  if (std::optional<std::int64_t> now = ReplyInteger(ReplyMember(ReplyMember(&result, "data"), "now"))) {
    EventBus::Instance().Publish(PersistentConnectionChannel::ReceivedServerTimeStamp(*now));
  }
}

void DXLManagerMultipleIdentitiesSimplified::GetLatestDataFromDXLServerFail(const std::function<void()>& callback) {
  if (!canSendData) return;
  if (dxlProvider->DidNotExceedMaxRetries()) {
    GetLatestDataFromDXLServer(callback, false);
    return;
  }
  Logger::Error("DXL Failed in getting latest data from DXL");
  EventBus::Instance().Publish(LoadingBlockerChannel::HideLoadingBlocker());
  WaitForDXLDocumentInSplash(false);
  ReleaseStartBehindRetry();
  if (isActive && uniqueSessionModalShowing) return;
  RetryLater([this, callback] { GetLatestDataFromDXLServer(callback, false); });
}

void DXLManagerMultipleIdentitiesSimplified::ResetAllDeviceFlags(DXLDocument& fromDocument, bool isFromIdentitySwitch) {
  Logger::Info("ResetAllDeviceFlags");
  updateProjectParams = Json::object();
  EventBus::Instance().Publish(DxlEventChannel::ResetDeviceFlags(this, currentDocument, &fromDocument, isFromIdentitySwitch));
  updateProjectParams = Json::object();
}

void DXLManagerMultipleIdentitiesSimplified::QueueIdentityFields() {
  // As the send step, without the platforms.
  try {
    UpdateReferencesToServer();
    UpdateAllCurrenciesToServer();
    UpdateGamesPlayed();
  } catch (const std::exception& e) {
    Logger::Exception(e);
  }
}

void DXLManagerMultipleIdentitiesSimplified::UpdateCurrentIdentityToServer(int apiVersion, const std::string& gameID,
                                                                           std::function<void(const Json&)> successCallback,
                                                                           std::function<void(const Json&)> failedCallback) {
  Logger::Info("UpdateCurrentIdentityToServer");
  if (current_ != nullptr) QueueIdentityFields();
  dxlProvider->UpdateDocumentToServer(
      apiVersion, gameID, updateProjectParams, queryParams,
      [successCallback](const Json& reply, bool) {
        Logger::Info("UpdateCurrentIdentityToServer OK");
        if (successCallback) successCallback(reply);
      },
      [failedCallback](const std::optional<Json>&, const Json& sentCopy, bool) {
        Logger::Info("UpdateCurrentIdentityToServer FAIL");
        if (failedCallback) failedCallback(sentCopy);
      },
      true,
      [failedCallback] {
        Logger::Info("UpdateCurrentIdentityToServer FAIL before request");
        if (failedCallback) failedCallback(Json::object());
      });
}

// --- Identity switch ---

void DXLManagerMultipleIdentitiesSimplified::AtFacebookButtonPressed() {
  DXLManagerMultipleIdentitiesStatusHadler::SaveStatusOnStorage(DXLManagerMultipleIdentitiesStatus::InProgress);
  EventBus::Instance().Publish(
      NavigationChannel::Open(std::make_shared<Orlun::SinglePlayerNavigationChannel::MyAccountScreen>(Navigation::ScreenType::Modal)));
}

void DXLManagerMultipleIdentitiesSimplified::AddFacebookBusinessToken(const std::string& facebookID) {
  try {
    queryParams.Set("btoken", facebookID);
  } catch (const std::exception& e) {
    Logger::Exception(e);
  }
}

void DXLManagerMultipleIdentitiesSimplified::RemoveFacebookBusinessToken() {
  try {
    queryParams.Remove("btoken");
  } catch (const std::exception& e) {
    Logger::Exception(e);
  }
}

void DXLManagerMultipleIdentitiesSimplified::PointAtIdentityInUse(bool isLogin, const std::string& facebookID) {
  if (isLogin) {
    RemoveFacebookBusinessToken();
  } else {
    AddFacebookBusinessToken(facebookID);
  }
}

void DXLManagerMultipleIdentitiesSimplified::ChangeFacebookIdentity(MyAccountActionType type, const std::string& facebookBusinessToken,
                                                                    SwitchCallback successCallback,
                                                                    std::function<void()> failedCallback) {
  const bool isLogin = type == MyAccountActionType::Login;
  PointAtIdentityInUse(isLogin, facebookBusinessToken);
  UpdateCurrentIdentityToServer(
      GetApiVersion(), GameId(),
      [this, type, isLogin, facebookBusinessToken, successCallback, failedCallback](const Json&) {
        identityChangeInProgress = true;
        identityFetchFailures_ = 0;
        GetAllIdentities(
            isLogin, DeviceUtils::GetDeviceID(), facebookBusinessToken,
            [this, type, successCallback](std::shared_ptr<DXLDocumentWallet> wallet) {
              if (!wallet->showDocumentSelectionModal) {
                MergeIdentitiesAndUpdateDXLManager(wallet->oldDocument->GetServerResponse(),
                                                   wallet->newDocument->GetServerResponse());
              }
              if (successCallback) successCallback(type, std::move(wallet));
            },
            failedCallback);
      },
      [this, failedCallback](const Json& sentCopy) {
        // The values written to the identity being left go out again with the next write.
        ReAddFailedParameters(sentCopy);
        if (failedCallback) failedCallback();
      });
}

void DXLManagerMultipleIdentitiesSimplified::GetAllIdentities(bool isLogin, const std::string& deviceID,
                                                              const std::string& facebookID, WalletCallback successCallback,
                                                              std::function<void()> failedCallback) {
  Logger::Info("GetAllIdentities");
  identityChangeInProgress = true;
  // Every way out without a wallet leaves "btoken" on the identity in use, so no later send
  // reaches the other identity's document.
  auto fail = [this, isLogin, facebookID, failedCallback] {
    PointAtIdentityInUse(isLogin, facebookID);
    if (failedCallback) failedCallback();
  };
  auto failed = [this, isLogin, deviceID, facebookID, successCallback, fail](const char* which, const std::optional<Json>& result) {
    // The provider's count starts again with the first fetch's success, so a second fetch that
    // keeps failing is also counted over the restarts.
    const bool canRetry = dxlProvider->DidNotExceedMaxRetries() && ++identityFetchFailures_ < kMaxIdentityFetchFailures;
    Logger::Info(std::string(which) + " FAIL: " + (result ? MaskedForLog(*result) : std::string("null")) +
                 " canRetry? " + (canRetry ? "True" : "False"));
    if (canRetry) {
      GetAllIdentities(isLogin, deviceID, facebookID, successCallback, fail);
      return;
    }
    Logger::Info(std::string(which) + " show retry button...");
    fail();
  };
  PointAtIdentityInUse(isLogin, facebookID);
  dxlProvider->UpdateDocumentToServer(
      GetApiVersion(), GameId(), updateProjectParams, queryParams,
      [this, isLogin, facebookID, successCallback, fail, failed](const Json& firstReply, bool) {
        if (firstReply.is_null()) {
          Logger::Error("Server returned NULL for local DXL identity!");
          fail();
          return;
        }
        Logger::Info("LocalDocument OK: " + MaskedForLog(firstReply));
        auto oldDocument = std::make_shared<std::unique_ptr<DXLDocument>>(std::make_unique<DXLDocument>(firstReply, GameId()));
        if (isLogin) {
          AddFacebookBusinessToken(facebookID);
        } else {
          RemoveFacebookBusinessToken();
        }
        Json body = {{"last_login", kDateRoundedPlaceholder}, {"last_login_time", kDateAndTimePlaceholder}};
        dxlProvider->UpdateDocumentToServer(
            GetApiVersion(), GameId(), body, queryParams,
            [this, isLogin, facebookID, successCallback, fail, oldDocument](const Json& secondReply, bool) {
              if (secondReply.is_null()) {
                Logger::Error("Server returned NULL for other DXL identity!");
                fail();
                return;
              }
              Logger::Info("OtherDocument OK: " + MaskedForLog(secondReply));
              auto wallet = std::make_shared<DXLDocumentWallet>();
              wallet->oldDocument = std::move(*oldDocument);
              wallet->newDocument = std::make_unique<DXLDocument>(secondReply, GameId());
              wallet->isLoginTriggered = isLogin;
              try {
                wallet->showDocumentSelectionModal =
                    ShouldShowDocumentSelectionModal(isLogin, facebookID, *wallet->oldDocument, *wallet->newDocument);
              } catch (const std::exception& e) {
                // Documents that contradict the login state: nothing is adopted, the modal offers a retry.
                Logger::Exception(e);
                identityChangeInProgress = false;
                fail();
                return;
              }
              if (successCallback) successCallback(std::move(wallet));
            },
            [this, isLogin, facebookID, failed](const std::optional<Json>& result, const Json&, bool) {
              PointAtIdentityInUse(isLogin, facebookID);
              failed("OtherDocument", result);
            },
            true,
            [fail] {
              Logger::Info("OtherDocument FAIL before actual request!");
              fail();
            });
      },
      [failed](const std::optional<Json>& result, const Json&, bool) { failed("LocalDocument", result); }, true,
      [fail] {
        Logger::Info("LocalDocument FAIL before actual request!");
        fail();
      });
}

bool DXLManagerMultipleIdentitiesSimplified::ShouldShowDocumentSelectionModal(bool isLogin, const std::string& facebookID,
                                                                              const DXLDocument& oldDocument,
                                                                              const DXLDocument& newDocument) const {
  Logger::Info("ShouldShowDocumentSelectionModal ?");
  if (newDocument.isNewUser) {
    Logger::Info("ShouldShowDocumentSelectionModal FALSE : just a new identity...");
    return false;
  }
  if (oldDocument.dxlID == newDocument.dxlID) {
    Logger::Info("ShouldShowDocumentSelectionModal FALSE : same dxlID");
    return false;
  }
  if (isLogin) {
    if (!facebookID.empty() && newDocument.GetFacebookBusinessToken() == facebookID) {
      Logger::Info("ShouldShowDocumentSelectionModal TRUE: received an old doc at login!");
      return true;
    }
    throw InvalidOperationException("User is FB logged in and server returned a document with different or empty FB id!");
  }
  if (newDocument.IsGuest()) {
    Logger::Info("ShouldShowDocumentSelectionModal TRUE: received an old guest doc at logout!");
    return true;
  }
  throw InvalidOperationException("Server returned a document that has FB id even if user is logged out!");
}

void DXLManagerMultipleIdentitiesSimplified::MergeIdentitiesAndUpdateDXLManager(const Json& fromDocument, const Json& toDocument) {
  Logger::Info("MergeIdentitiesAndUpdateDXLManager");
  Json merged = toDocument;
  const std::string gameId = GameId();
  const std::vector<std::string>& resets = FieldsToResetFromDXL();
  for (const std::string& key : FieldsToCopyFromDXL()) {
    if (std::find(resets.begin(), resets.end(), key) != resets.end()) {
      JSONHelper::HelperCopyDXLDocDataAndReset(fromDocument, merged, gameId, key, Json(0));
    } else {
      JSONHelper::HelperCopyDXLDocData(fromDocument, merged, gameId, key);
    }
  }
  Logger::Info("MergeIdentitiesAndUpdateDXLManager merge complete");
  identityChangeInProgress = false;
  SyncResultSuccessAfterMergeIdentities(merged);
}

void DXLManagerMultipleIdentitiesSimplified::MergeIdentitiesAndUpdateDXLManager(const Json& fromDocument) {
  DXLDocument kept(fromDocument, GameId());
  ResetAllDeviceFlags(kept, true);
  SyncResultSuccessAfterMergeIdentities(fromDocument);
}

void DXLManagerMultipleIdentitiesSimplified::SyncResultSuccessAfterMergeIdentities(const Json& result) {
  try {
    Logger::Info("SyncResultSuccessAfterMergeIdentities: SyncResultSuccess");
    SyncResultSuccess(result);
    UpdateGameField("last_login", kDateRoundedPlaceholder, true);
    UpdateGameField("last_login_time", kDateAndTimePlaceholder, true);
    for (const std::string& key : FieldsToCopyFromDXL()) {
      JSONHelper::HelperCopyDXLDocDataToUpdateParams(result, updateProjectParams, GameId(), key);
    }
    Logger::Info("SyncResultSuccessAfterMergeIdentities: sendUpdateThrottled.Trigger");
    TriggerSendUpdate();
  } catch (const std::exception& e) {
    Logger::Exception(e);
  }
}

// --- Migration from service version 1 ---

bool DXLManagerMultipleIdentitiesSimplified::DidMigrateAccountToNewDXL() const {
  try {
    return QFPlayerPrefs::GetPref(kMigrateAccountToNewDXLKey, false);
  } catch (const std::exception& e) {
    Logger::Exception(e);
    Logger::Info("DidMigrateAccountToNewDXL: False");
    return false;
  }
}

void DXLManagerMultipleIdentitiesSimplified::SaveMigrationToNewDXLComplete() {
  Logger::Info("SaveMigrationToNewDXLComplete");
  try {
    QFPlayerPrefs::SetPref(kMigrateAccountToNewDXLKey, true);
  } catch (const std::exception& e) {
    Logger::Exception(e);
  }
}

void DXLManagerMultipleIdentitiesSimplified::DropDocuments() {
  SetCurrent(nullptr);
  SetPrevious(nullptr);
  DeleteBackupDocument();
}

void DXLManagerMultipleIdentitiesSimplified::MigrateUserToNewDXL() {
  Logger::Info("MigrateUserToNewDXL: started");
  UpdateLastLoginTimes();
  Logger::Info("MigrateUserToNewDXL: get v1 document");
  UpdateCurrentIdentityToServer(
      1, GameUtils::GetGameID(), [this](const Json& reply) { MigrationWithDocument(reply); },
      [this](const Json&) {
        Logger::Info("MigrateUserToNewDXL: failed to get v1 document");
        MigrationFailedShowRetryBLocker();
      });
}

void DXLManagerMultipleIdentitiesSimplified::MigrationWithDocument(const Json& responseDXLv1) {
  Logger::Info("MigrateUserToNewDXL: success to get v1 document");
  SetCurrent(std::make_unique<DXLDocument>(responseDXLv1, GameUtils::GetGameID()));
  auto markVersionOne = [this](std::function<void()> then) {
    UpdateCustomDataGameField("migration_to_v2", Json(true), false);
    UpdateCurrentIdentityToServer(
        1, GameUtils::GetGameID(),
        [then](const Json&) {
          Logger::Info("MigrateUserToNewDXL: success to get v1 document and update it with migration flag!");
          then();
        },
        [this](const Json&) {
          Logger::Info("MigrateUserToNewDXL: failed to update v1 document with migration_to_v2 flag!");
          MigrationFailedShowRetryBLocker();
        });
  };
  if (current_->isNewUser) {
    Logger::Info("MigrateUserToNewDXL: fresh install, the user does not have any data in v1");
    UpdateLastLoginTimes();
    markVersionOne([this] {
      SaveMigrationToNewDXLComplete();
      DropDocuments();
      Logger::Info("MigrateUserToNewDXL: send callback");
      MigrationFinishedWithSuccess();
    });
    return;
  }
  const Json* flag = ReplyMember(current_->projectCustomDataFields(), "migration_to_v2");
  // The service keeps scalars as text: the mark comes back as "true".
  if (flag != nullptr && ((flag->is_boolean() && flag->get<bool>()) || ReplyText(flag) == "true")) {
    Logger::Info("MigrateUserToNewDXL: was done before, is just a reinstall...");
    DropDocuments();
    SaveMigrationToNewDXLComplete();
    Logger::Info("MigrateUserToNewDXL: send callback and return");
    MigrationFinishedWithSuccess();
    return;
  }
  Logger::Info("MigrateUserToNewDXL: get v2 document");
  AddAllMissingParamsForDXLv2Migration(responseDXLv1);
  UpdateLastLoginTimes();
  UpdateCurrentIdentityToServer(
      GetApiVersion(), GameId(),
      [this, markVersionOne](const Json& responseDXLv2) {
        Logger::Info("MigrateUserToNewDXL: success to get v2 document");
        DropDocuments();
        Logger::Info("MigrateUserToNewDXL: SyncResultSuccess");
        SyncResultSuccess(responseDXLv2);
        markVersionOne([this] {
          SaveMigrationToNewDXLComplete();
          UpdateLastLoginTimes();
          Logger::Info("MigrateUserToNewDXL: send callback");
          MigrationFinishedWithSuccess();
        });
      },
      [this](const Json&) {
        Logger::Info("MigrateUserToNewDXL: failed to get v2 document");
        MigrationFailedShowRetryBLocker();
      });
}

void DXLManagerMultipleIdentitiesSimplified::AddAllMissingParamsForDXLv2Migration(const Json& responseDXLv1) {
  if (FacebookConnection() && LoggedInWithData()) {
    if (std::optional<std::string> token = TokenForBusiness()) AddFacebookBusinessToken(*token);
  }
  Logger::Info("MigrateUserToNewDXL: copy data from v1 to v2 server");
  for (const std::string& key : FieldsToCopyFromDXL()) {
    JSONHelper::HelperCopyDXLDocDataToUpdateParams(responseDXLv1, updateProjectParams, GameUtils::GetGameID(), key);
  }
}

void DXLManagerMultipleIdentitiesSimplified::MigrationFinishedWithSuccess() {
  Logger::Info("MigrateUserToNewDXL: migration job done");
  if (current_ != nullptr && current_->success) {
    DXLReady(true);
  } else {
    StartDxlIfCan();
  }
}

void DXLManagerMultipleIdentitiesSimplified::MigrationFailedShowRetryBLocker() {
  ReleaseStartBehindRetry();
  RetryLater([this] { MigrateUserToNewDXL(); });
}

}  // namespace Quenfold
