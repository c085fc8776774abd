/*
 * Brings a user manager into service and keeps its paying status and AI level in step with
 * received documents. Run settles the status first, taking it from the old file if the preferences
 * hold none, and then sets the instance and subscribes, so the listeners work on a loaded status.
 * Document contents are reached through one registered function pointer; while it is null, a
 * document changes neither level nor status.
 */
#include "account/user/user_manager_setup.h"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "account/dxl_event_channel.h"
#include "account/facebook_channel.h"
#include "account/user/user_helper_file.h"
#include "account/user_manager.h"
#include "core/bus/sticky_channel.h"
#include "core/storage/durable_file.h"
#include "economy/iap_channel.h"
#include "platform/system/application.h"

namespace Quenfold::UserManagerSetup {

namespace {

// Marks a missing preference, so it must stay outside the values of PayingStatus, or a real status
// would read as absent.
constexpr int kNotStored = -1;
constexpr const char* kKey = UserManager::userPayingStatusKey;
// Initialised with a constant, so it is null before any dynamic initialiser runs, and a reader
// registered by another file's static initialiser is not overwritten.
DocumentFactsReader documentFacts = nullptr;

bool IsStatus(int value) {
  return value >= static_cast<int>(PayingStatus::any) && value <= static_cast<int>(PayingStatus::whale);
}

void MigrateLegacyFile() {
  const std::filesystem::path path = platform::Application::PersistentDataPath() / UserHelperFile::kFileName;
  std::error_code error;
  // The error_code overload reports a failed lookup as false instead of throwing. A path without a
  // directory is skipped, as it would resolve against the working directory.
  if (path.parent_path().empty() || !std::filesystem::is_regular_file(path, error)) return;
  try {
    const std::optional<std::string> bytes = DurableFile::Read(path);
    if (!bytes) return;
    std::string why;
    const std::optional<PayingStatus> status = UserHelperFile::Read(*bytes, &why);
    if (!status) {
      // Unreadable reads as absent: the file stays, the settings decide.
      Logger::Error("UserModel : old userHelper save file is unreadable (" + why + ")");
      return;
    }
    // A status already in the preferences wins over the file, which then stays on disk.
    if (QFPlayerPrefs::GetPref(kKey, kNotStored) != kNotStored) {
      Logger::Warn("UserModel : Found old payingstatus save file, tried to save to playerprefs but value already present!");
      return;
    }
    QFPlayerPrefs::SetPref(kKey, static_cast<int>(*status));
    Logger::Warn("UserModel : Found old userHelper save file, moved to player prefs!");
    // Removed only after the status is stored. If the removal fails, the next start finds the
    // preference present and keeps it.
    std::filesystem::remove(path, error);
  } catch (const std::exception& ex) {
    Logger::Exception(ex);
  }
}

}  // namespace

void SetDocumentFactsReader(DocumentFactsReader reader) { documentFacts = reader; }

void Run(UserManager& manager) {
  // Set directly, without saving or announcing. The nonPayer stored further down then equals the
  // old value, so SetUserPayingStatus writes it but publishes nothing.
  manager.payingStatus = PayingStatus::nonPayer;
  MigrateLegacyFile();
  const int stored = QFPlayerPrefs::GetPref(kKey, kNotStored);
  if (stored == kNotStored) {
    manager.SetUserPayingStatus(PayingStatus::nonPayer);
  } else if (!IsStatus(stored)) {
    Logger::Error("UserModel : stored paying status " + std::to_string(stored) + " is no status, stored nonPayer");
    manager.SetUserPayingStatus(PayingStatus::nonPayer);
  } else {
    // Already in the preferences, so it is neither written again nor announced.
    manager.payingStatus = static_cast<PayingStatus>(stored);
  }
  UserManager::SetInstance(&manager);

  IEventBus& bus = EventBus::Instance();
  UserManager* self = &manager;
  bus.AddListener<FacebookChannel::Logout>(self, [self](FacebookChannel::Logout&) {
    if (IUserPlayer* player = self->userPlayer()) player->SetDefaultName();
  });
  bus.AddListener<StickyChannel::ProviderRequestAsync<DXLManager>>(
      self, [self](StickyChannel::ProviderRequestAsync<DXLManager>& e) { self->dxlManager = e.Instance(); });
  bus.AddListener<IAPChannel::PurchaseEnd>(self, [self](IAPChannel::PurchaseEnd& e) {
    if (e.result == PurchaseResult::success && e.package != nullptr) self->UpdatePlayerStatus(*e.package);
  });
  bus.AddListener<DxlEventChannel::ResetDeviceFlags>(self, [self](DxlEventChannel::ResetDeviceFlags& e) {
    AtResetDeviceFlags(*self, e.manager, e.newDxlDocument, e.isFromIdentitySwitch);
  });
}

void AtResetDeviceFlags(UserManager& manager, DXLManager* documentManager, const DXLDocument* newDocument,
                        bool isFromIdentitySwitch) {
  // The effective status, taken before dxlManager may be filled in, because from then on the
  // current document can raise the result.
  const PayingStatus old = manager.UserPayingStatus();
  if (manager.dxlManager == nullptr) manager.dxlManager = documentManager;
  if (newDocument == nullptr || documentFacts == nullptr) return;
  const std::optional<DocumentFacts> facts = documentFacts(*newDocument);
  if (!facts) return;

  if (!facts->aiLevel) {
    // A missing level does not end the update; the paying status below is still handled.
    manager.LogWithClassName("Received document without ai_level!");
  } else if (IUserPlayer* player = manager.userPlayer()) {
    const int level = *facts->aiLevel;
    if (player->GetLevel(false) != level) {
      manager.LogWithClassName("Promote current user ai level - found local default - to " + std::to_string(level));
      player->SetLevel(level, true);
    }
  }

  const PayingStatus document = facts->payingStatus;
  if (isFromIdentitySwitch) {
    // A switch takes the document's status even when it is lower: a device at dolphin goes down to
    // regular if the new document says so.
    manager.payingStatus = document;
  } else {
    if (document == PayingStatus::nonPayer) {
      manager.LogWithClassName("ignore changing device paying status because has no data (.nonPayer)");
      return;
    }
    // Compares with the effective status, so a match through the current document also ends here,
    // and the stored status stays as it is.
    if (manager.UserPayingStatus() == document) return;
    // Outside a switch a document only ever raises the status.
    if (document < manager.payingStatus) return;
    manager.payingStatus = document;
  }
  manager.LogWithClassName(std::string("Change device paying status from DXL to ") + ToString(manager.payingStatus));
  // Stored and published here and not through SetUserPayingStatus, because the message must carry
  // false as its last argument and the effective status as the old one.
  QFPlayerPrefs::SetPref(kKey, static_cast<int>(manager.payingStatus));
  EventBus::Instance().Publish(PlayerPropertiesChannel::PayingStatusPropertyUpdate(old, manager.payingStatus, false));
}

}  // namespace Quenfold::UserManagerSetup
