#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/dxl/plain_dxl_manager.h"
#include "account/identities/dxl_manager_multiple_identities_status.h"
#include "account/my_account_channel.h"
#include "platform/tween/tween.h"

namespace Quenfold {

// The document manager of a player who may hold a guest and a social identity, each with its
// own document on version 2 of the service: it migrates a version-1 account once, fetches the
// merged document at start and after long absences, resets the features' device state from each
// fetched document, and switches identity on a login or logout.
class DXLManagerMultipleIdentitiesSimplified : public PlainDXLManager {
 public:
  using WalletCallback = std::function<void(std::shared_ptr<DXLDocumentWallet>)>;
  using SwitchCallback = std::function<void(MyAccountActionType, std::shared_ptr<DXLDocumentWallet>)>;

  static constexpr const char* kMigrateAccountToNewDXLKey = "migrateAccountToNewDXLKey";
  static constexpr std::int64_t kRefreshAfterSeconds = 30;
  // The longest a start waits for the service, as long as any outside service may hold the
  // splash; the start then goes on without the cloud document. Counted on the wall clock, so a
  // simulated run waits as a real one does.
  static constexpr std::int64_t kStartWaitMilliseconds = 1000;
  // Once the start went on without the service, a failed start step is tried again after this
  // long instead of blocking the game with the retry offer.
  static constexpr float kRetryWithoutServiceSeconds = 30.0f;
  // The progress of a player, and of those the paying fields that a merge resets.
  static const std::vector<std::string>& FieldsToCopyFromDXL();
  static const std::vector<std::string>& FieldsToResetFromDXL();

  explicit DXLManagerMultipleIdentitiesSimplified(std::function<void(bool)> onInitFinished,
                                                  std::unique_ptr<IDXLProvider> provider = nullptr);
  ~DXLManagerMultipleIdentitiesSimplified() override;

  PayingStatus GetPayingStatus(bool onlyLocal) const override;
  void AtPayingStatusUpdate(PayingStatus newValue) override;
  void UpdateAllKnownParams() override;
  void OverrideDeviceFlags(DXLDocument& fromDocument, bool forceOverride) override;
  void UpdateDocumentToServerSuccessResponse(const Json& resultSuccess, bool expectingNewIdentity) override;
  void UpdateDocumentToServerFailedResponse(const std::optional<Json>& resultFailed, const Json& projectParamsCopy,
                                            bool expectingNewIdentity) override;
  void GetLatestDataFromDXLServer(std::function<void()> callback, bool showLoadingBlocker) override;

  // Every feature takes its device state from the document about to be adopted; what they
  // queue meanwhile is not sent.
  void ResetAllDeviceFlags(DXLDocument& fromDocument, bool isFromIdentitySwitch);
  // Sends the pending delta under the identity the query parameters name; the response is not
  // adopted. failedCallback gets the values that went out (empty when nothing was sent).
  void UpdateCurrentIdentityToServer(int apiVersion, const std::string& gameID, std::function<void(const Json&)> successCallback,
                                     std::function<void(const Json& sentCopy)> failedCallback);

  // The identity switch, asked for by the account modal after the social login or logout.
  void ChangeFacebookIdentity(MyAccountActionType type, const std::string& facebookBusinessToken, SwitchCallback successCallback,
                              std::function<void()> failedCallback);
  void GetAllIdentities(bool isLogin, const std::string& deviceID, const std::string& facebookID, WalletCallback successCallback,
                        std::function<void()> failedCallback);
  // Raises on documents that contradict the login state.
  bool ShouldShowDocumentSelectionModal(bool isLogin, const std::string& facebookID, const DXLDocument& oldDocument,
                                        const DXLDocument& newDocument) const;
  // Keeps the progress of fromDocument in the other identity's document, or adopts fromDocument.
  void MergeIdentitiesAndUpdateDXLManager(const Json& fromDocument, const Json& toDocument);
  void MergeIdentitiesAndUpdateDXLManager(const Json& fromDocument);
  void AddFacebookBusinessToken(const std::string& facebookID);
  void RemoveFacebookBusinessToken();

  // The move from service version 1 to 2, once per device.
  bool DidMigrateAccountToNewDXL() const;
  void MigrateUserToNewDXL();

  bool splashFinished = false;
  std::int64_t connectionLostTimestamp = 0;
  // The other-device pop-up is showing: no retry offer over it.
  bool uniqueSessionModalShowing = false;

 protected:
  int GetApiVersion() const override { return 2; }
  std::string GameId() const override;
  void SendStep() override;
  void StartIdleTimer() override {}

 private:
  void Init();
  // Whether the configuration names a document service at all.
  static bool HasDocumentService();
  void ReleaseStartBehindRetry();
  void InitRequiredManagers();
  void SessionStart();
  void StartDxlIfCan();
  void StartInitCountdown();
  void StartWaitBound();
  void CheckStartWait();
  // The retry offer, or once the start went on without the service a quiet retry later; one
  // pending at a time.
  void RetryLater(std::function<void()> retry);
  void WaitForDXLDocumentInSplash(bool waitForDXL);
  void AddDefaultListeners();
  void DXLReady(bool isReadyToSendData);
  void GetLatestDataFromDXLServerSuccess(const Json& result, const std::function<void()>& callback);
  void GetLatestDataFromDXLServerFail(const std::function<void()>& callback);
  void AtApplicationResumed(int secondsPaused);
  void AtConnectRequestFinished(bool connected);
  void AtCanSendData(bool enabled);
  void AtFacebookButtonPressed();
  void AtRemoveCustomData(const std::string& key, bool triggerSendUpdate);
  void QueueIdentityFields();
  // "btoken" names the identity in use before the switch.
  void PointAtIdentityInUse(bool isLogin, const std::string& facebookID);
  void SyncResultSuccessAfterMergeIdentities(const Json& result);
  void AddAllMissingParamsForDXLv2Migration(const Json& responseDXLv1);
  void MigrationWithDocument(const Json& responseDXLv1);
  void SaveMigrationToNewDXLComplete();
  void MigrationFinishedWithSuccess();
  void MigrationFailedShowRetryBLocker();
  void DropDocuments();
  static std::int64_t Now();

  static constexpr int kMaxIdentityFetchFailures = 5;
  static constexpr float kStartWaitCheckSeconds = 0.05f;

  platform::Tween initCountdown_;
  platform::Tween startWait_;
  std::int64_t startWaitFromMs_ = 0;
  platform::Tween quietRetry_;
  // The start went on without waiting any longer for the service.
  bool startWentOn_ = false;
  // The splash counts waits and finishes: each is announced once.
  bool splashHeld_ = false;
  int identityFetchFailures_ = 0;
  bool live_ = false;
};

}  // namespace Quenfold
