#pragma once

#include <algorithm>
#include <exception>
#include <memory>

#include "account/i_user_player.h"
#include "account/player_properties_channel.h"
#include "core/base/qf_model.h"
#include "core/bus/event_bus.h"
#include "core/storage/qf_player_prefs.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "economy/currency_package.h"
#include "economy/paying_status.h"

namespace Quenfold {

class DXLManager;

// The person holding the device: the local player, and the paying status kept in the settings and
// raised by purchases. Its module builds it in two steps (construction, then UserManagerSetup::Run,
// which loads the stored status and listens), so the overrides of OrlunUserManager are in place
// when the first status is stored. A bare one is what tests and the lower layers' stand-ins use.
class UserManager : public QFModel {
 public:
  static constexpr const char* kNotReadyMessage = "Wait for instance init!";
  static constexpr const char* userPayingStatusKey = "ppKeyUserPayingStatus";
  // How the round layer makes the local player, which the account cannot name.
  using PlayerFactory = std::shared_ptr<IUserPlayer> (*)();
  // The paying status of the document manager's current document (all games counted).
  using DocumentStatusReader = PayingStatus (*)(const DXLManager& manager);

  ~UserManager() override {
    if (instance_ == this) instance_ = nullptr;
  }
  // Raises before a user manager exists.
  static UserManager& Instance() {
    if (instance_ == nullptr) throw InvalidOperationException(kNotReadyMessage);
    return *instance_;
  }
  static bool HasInstance() { return instance_ != nullptr; }
  static void SetInstance(UserManager* manager) { instance_ = manager; }

  // The effective status: the higher of the stored one and the current document's.
  virtual PayingStatus UserPayingStatus() const {
    const PayingStatus document =
        dxlManager != nullptr && documentStatus_ != nullptr ? documentStatus_(*dxlManager) : PayingStatus::nonPayer;
    return std::max(payingStatus, document);
  }
  // Stores the status (always); a change is announced with triggerDXLSync.
  virtual void SetUserPayingStatus(PayingStatus value) {
    const PayingStatus old = payingStatus;
    payingStatus = value;
    QFPlayerPrefs::SetPref(userPayingStatusKey, static_cast<int>(value));
    if (old == value) return;
    try {
      EventBus::Instance().Publish(PlayerPropertiesChannel::PayingStatusPropertyUpdate(old, value));
    } catch (const std::exception& ex) {
      Logger::Exception(ex);
    }
  }
  // A successful purchase moves the stored status up one step at most: a non-payer becomes
  // regular, a regular buying for 10 or more a dolphin.
  virtual void UpdatePlayerStatus(const CurrencyPackage& package) {
    if (payingStatus == PayingStatus::nonPayer) {
      SetUserPayingStatus(PayingStatus::regular);
    } else if (payingStatus == PayingStatus::regular && package.priceSku >= 10.0f) {
      SetUserPayingStatus(PayingStatus::dolphin);
    }
  }

  // The local player, made on first use with the default name; none before the round layer is
  // linked in (the account's own tests).
  IUserPlayer* userPlayer() {
    if (!userPlayer_ && playerFactory_ != nullptr) userPlayer_ = playerFactory_();
    return userPlayer_.get();
  }
  std::shared_ptr<IUserPlayer>& userPlayerSlot() { return userPlayer_; }
  static void SetPlayerFactory(PlayerFactory factory) { playerFactory_ = factory; }
  // The code that knows the document fills it at start-up.
  static void SetDocumentStatusReader(DocumentStatusReader status) { documentStatus_ = status; }

  // The stored (device) status.
  PayingStatus payingStatus = PayingStatus::nonPayer;
  // The document manager once it announced itself.
  DXLManager* dxlManager = nullptr;

 private:
  std::shared_ptr<IUserPlayer> userPlayer_;
  static inline UserManager* instance_ = nullptr;
  static inline PlayerFactory playerFactory_ = nullptr;
  static inline DocumentStatusReader documentStatus_ = nullptr;
};

// The Orlun game's manager: a dolphin buying for 20 or more becomes a whale.
class OrlunUserManager : public UserManager {
 public:
  PayingStatus UserPayingStatus() const override { return UserManager::UserPayingStatus(); }
  void SetUserPayingStatus(PayingStatus value) override { UserManager::SetUserPayingStatus(value); }
  void UpdatePlayerStatus(const CurrencyPackage& package) override {
    if (payingStatus == PayingStatus::dolphin && package.priceSku >= 20.0f) {
      SetUserPayingStatus(PayingStatus::whale);
      return;
    }
    UserManager::UpdatePlayerStatus(package);
  }
};

}  // namespace Quenfold
