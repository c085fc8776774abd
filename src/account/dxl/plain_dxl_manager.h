#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "account/dxl_manager.h"
#include "account/idxl_provider.h"
#include "core/base/qf_model.h"
#include "core/time/debounce_callback.h"
#include "core/util/json.h"
#include <nlohmann/json.hpp>
#include "core/util/string_dictionary.h"
#include "economy/paying_status.h"
#include "platform/tween/tween.h"

namespace Quenfold {

class DXLDocument;
class DXLManagerDataPush;
class DXLQFModule;
class IFtueStorage;
class IPlayStats;
class ISocialLogin;
class LatestSaveWriter;

// Keeps this device's copy of the cloud player document in step with the service: features'
// changes go into a pending delta, are applied to the local copy at once and sent after a short
// debounce; the merged reply comes back checked, is announced and kept as a backup.
class PlainDXLManager : public DXLManager, public QFModel {
 public:
  static constexpr const char* kSdkClientVersion = "1.0";
  static constexpr const char* kDateAndTimePlaceholder = "##datetime##";
  static constexpr const char* kDateRoundedPlaceholder = "##date##";
  static constexpr const char* kRefsKey = "dxl_refs";
  static constexpr float kBackupDelaySeconds = 0.2f;
  // Backups reach the disk at most this often by the disk's clock, on a worker thread: a sped-up
  // run changes its document many times a second, and each write waits for the disk.
  static constexpr double kBackupWriteIntervalSeconds = 1.0;

  // The transport defaults to the service's web endpoint.
  explicit PlainDXLManager(std::function<void(bool)> onInitFinished, std::unique_ptr<IDXLProvider> provider = nullptr);
  ~PlainDXLManager() override;
  PlainDXLManager(const PlainDXLManager&) = delete;
  PlainDXLManager& operator=(const PlainDXLManager&) = delete;

  bool HasData() const override;
  PayingStatus GetPayingStatus(bool onlyLocal) const override;

  void UpdateGameField(const std::string& key, const std::string& text, bool triggerSendUpdate);
  void UpdateGameArray(const std::string& key, const Json& node, bool triggerSendUpdate);
  void UpdateCustomDataGameField(const std::string& key, const Json& node, bool triggerSendUpdate);
  void UpdateLastLoginTimes();
  bool HasSyncInWaitingQueue() const { return updateProjectParams.is_object() && !updateProjectParams.empty(); }

  void ReAddFailedParameters(const Json& sentDataCopy);
  void RestoreDocumentFromBackup();
  void DeleteBackupDocument();
  // Writes a backup still waiting for its interval and waits until every backup is on the disk.
  void WaitForBackup();
  void StopAndDisable();
  // The first non-empty "btoken" of the current, previous and previous-identity documents.
  std::string GetBusinessTokenFromDocuments() const;

  // Rejects a reply of another device or another social-login user; a rejected reply from the
  // server stops the manager.
  bool CheckResponseSanity(bool fromServer, bool checkFbLogin);
  virtual void OverrideDeviceFlags(DXLDocument& fromDocument, bool forceOverride);
  virtual void UpdateAllKnownParams();
  // The paying flags of the document for a new paying status.
  virtual void AtPayingStatusUpdate(PayingStatus newValue);

  // What the transport's answers run: a reply taken as the new document (or dropped or refused),
  // and a failure that puts the sent values back.
  virtual void UpdateDocumentToServerSuccessResponse(const Json& resultSuccess, bool expectingNewIdentity);
  virtual void UpdateDocumentToServerFailedResponse(const std::optional<Json>& resultFailed, const Json& projectParamsCopy,
                                            bool expectingNewIdentity);

  // Fetches the document with an empty delta; the callback runs before a fetched document is
  // taken. One at a time.
  virtual void GetLatestDataFromDXLServer(std::function<void()> callback, bool showLoadingBlocker);

  // The debounced send step, and the backup save (0.2 s after the last trigger).
  void TriggerSendUpdate();
  void TriggerBackupSave();

  // Log text of a reply: the values of "btoken" and "device_id" masked wherever they stand.
  static std::string MaskedForLog(const Json& reply);
  static std::string MaskedTextForLog(std::string_view text);

  // The pending delta.
  Json updateProjectParams = Json::object();
  StringDictionary queryParams;
  bool isFreshInstallThisSession = false;
  bool blankRequestRunning = false;
  DXLQFModule* module = nullptr;
  std::unique_ptr<IDXLProvider> dxlProvider;
  std::unique_ptr<DXLManagerDataPush> dataPushManager;
  ISocialLogin* socialLogin = nullptr;
  IPlayStats* playStats = nullptr;
  IFtueStorage* ftueStorage = nullptr;

 protected:
  // For a variant that runs its own start-up once its fields are set.
  struct DeferInit {};
  PlainDXLManager(std::function<void(bool)> onInitFinished, std::unique_ptr<IDXLProvider> provider, DeferInit);

  virtual int GetApiVersion() const { return 1; }
  virtual std::string GameId() const;
  virtual void SendStep();
  virtual void StartIdleTimer();
  // The social login and the play counters, read when they are announced.
  void SubscribeProviders();
  // The backup save, 0.2 s after the last change.
  void InitSaveDocumentCallback();
  // The listeners both managers share: purchases, player properties, custom data, sync now.
  void AddSharedListeners();
  void QueueDerivedFields();
  void UpdateDXLDocumentToServer();
  // False when the reply was dropped because newer changes wait.
  bool SyncResultSuccess(const Json& result);
  void SetCurrent(std::unique_ptr<DXLDocument> document);
  void SetPrevious(std::unique_ptr<DXLDocument> document);
  bool FacebookConnection() const;
  bool LoggedInWithData() const;
  std::optional<std::string> TokenForBusiness() const;
  void UpdateReferencesToServer();
  // The tutorial's progress under "ftue": one entry a flow of the tutorial storage, none before
  // the storage is announced.
  void UpdateFtueDataToServer();
  void UpdateAllCurrenciesToServer();
  void UpdateGamesPlayed();
  void UpdatePlatformsPlayed();
  void FireOnInitFinished(bool success);
  // Whether the module has reported its start.
  bool InitReported() const { return !onInitFinished_; }
  // The start both managers share: inactive and allowed to send, with the module looked up.
  // False (logged) when the module is missing or off.
  bool ResetAndFindModule();

  std::unique_ptr<DXLDocument> current_;
  std::unique_ptr<DXLDocument> previous_;
  std::unique_ptr<DXLDocument> previousIdentity_;
  std::unique_ptr<DebounceCallback> sendUpdateThrottled_;

 private:
  void Init();
  void StartDxlIfCan();
  void SessionStart();
  void SessionLocalDataStep();
  void AddListeners();
  void RestorePlayStats(const DXLDocument& fromDocument);
  // False when the failure was followed by a new send at once.
  bool SyncResultFailed(const std::optional<Json>& result, const Json& projectParamsCopy, bool expectingNewIdentity);
  void StopIdleTimer();
  void SaveBackup();
  std::unique_ptr<DXLDocument> CopyOf(const DXLDocument& document) const;
  void PublishDocument(bool updateFromServer);

  std::function<void(bool)> onInitFinished_;
  std::unique_ptr<DebounceCallback> saveCurrentDocumentThrottled_;
  std::unique_ptr<LatestSaveWriter> backupWriter_;
  platform::Tween idleSyncCountdown_;
  bool listening_ = false;
};

}  // namespace Quenfold
