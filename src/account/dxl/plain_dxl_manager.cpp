/*
 * Keeps the player's cloud document in step with the game. Local changes gather in
 * updateProjectParams and are mirrored into current_; a debounced trigger leads to SendStep, which
 * adds derived fields and hands the delta to the provider. A reply becomes the new current_ if it
 * passes CheckResponseSanity, while a failure puts the sent values back into the delta. previous_
 * holds a copy for telling a new identity from the old one, and a backup file carries the document
 * over to a session without a reply. syncInProgress keeps delta syncs from overlapping.
 */
#include "account/dxl/plain_dxl_manager.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cctype>
#include <exception>
#include <optional>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "account/dxl/dxl_backup_file.h"
#include "account/dxl/dxl_document.h"
#include "account/dxl/dxl_manager_data_push.h"
#include "account/dxl/dxl_provider.h"
#include "account/dxl_event_channel.h"
#include "account/dxl_qf_module.h"
#include "account/facebook_channel.h"
#include "account/player_properties_channel.h"
#include "account/facebook_user_data.h"
#include "account/i_play_stats.h"
#include "account/i_social_login.h"
#include "account/i_user_player.h"
#include "account/user_manager.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/config/config_main.h"
#include "core/config/config_manager.h"
#include "core/config/game_utils.h"
#include "core/modules/module_registry.h"
#include "core/storage/device_utils.h"
#include "core/storage/latest_save_writer.h"
#include "core/storage/qf_player_prefs.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "economy/currencies_channel.h"
#include "economy/iap_channel.h"
#include "net/persistent_connection_channel.h"
#include "net/web/server_reply.h"
#include "ui/ftue_channel.h"
#include "ui/ftue_storage.h"

namespace Quenfold {
namespace {

const ModuleRegistration<DXLQFModule> plainDxlManagerRegistration;

// The engine's platform codes of ConfigMain.projectRuntimePlatform.
constexpr int kIPhonePlayer = 8;
constexpr int kAndroid = 11;

constexpr const char* kMask = "***";

// Walks the whole tree in place and overwrites the value under either key at any depth, whatever
// its type, so a device_id that holds an array becomes a single mask string. Because it writes,
// the caller hands in a copy.
void MaskCredentials(Json& node) {
  if (node.is_object()) {
    for (auto it = node.begin(); it != node.end(); ++it) {
      if (it.key() == "btoken" || it.key() == "device_id") {
        it.value() = kMask;
      } else {
        MaskCredentials(it.value());
      }
    }
  } else if (node.is_array()) {
    for (Json& item : node) MaskCredentials(item);
  }
}

std::string LowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Gives the local document a readable number where the delta keeps the placeholder. Both
// placeholders become the same seconds, and the search starts over after each replacement, so
// several in one text are handled.
std::string PlaceholdersReplaced(std::string text, std::int64_t unixSeconds) {
  const std::string now = std::to_string(unixSeconds);
  for (const std::string placeholder : {PlainDXLManager::kDateAndTimePlaceholder, PlainDXLManager::kDateRoundedPlaceholder}) {
    for (std::size_t at; (at = text.find(placeholder)) != std::string::npos;) text.replace(at, placeholder.size(), now);
  }
  return text;
}

}  // namespace

// Init runs inside this constructor, so onInitFinished can be called before the caller holds the
// new object.
PlainDXLManager::PlainDXLManager(std::function<void(bool)> onInitFinished, std::unique_ptr<IDXLProvider> provider)
    : dxlProvider(std::move(provider)), onInitFinished_(std::move(onInitFinished)) {
  Init();
}

// Skips Init: no module is looked up, and no timers or listeners exist until the start is made
// separately.
PlainDXLManager::PlainDXLManager(std::function<void(bool)> onInitFinished, std::unique_ptr<IDXLProvider> provider, DeferInit)
    : dxlProvider(std::move(provider)), onInitFinished_(std::move(onInitFinished)) {}

void PlainDXLManager::FireOnInitFinished(bool success) {
  // The member is emptied before the call, so the callback runs at most once even if it re-enters
  // this object, and later reports go nowhere.
  if (onInitFinished_) std::exchange(onInitFinished_, nullptr)(success);
}

PlainDXLManager::~PlainDXLManager() {
  // The bus listeners and the idle timer hold this object's address, so both go first; nothing can
  // then call in while the last backup is being written.
  EventBus::Instance().RemoveAllListeners(static_cast<QFModel*>(this));
  StopIdleTimer();
  // A backup still waiting is written now, while the document it is made from is here.
  if (backupWriter_) backupWriter_->Flush();
  backupWriter_.reset();
}

// isActive is raised at the end of AddListeners and dropped by StopAndDisable, so a document can
// be held and still not count as data.
bool PlainDXLManager::HasData() const { return isActive && current_ != nullptr && current_->success; }

PayingStatus PlainDXLManager::GetPayingStatus(bool onlyLocal) const {
  if (!HasData()) return PayingStatus::nonPayer;
  // Dolphin is asked before payer because AtPayingStatusUpdate keeps a dolphin flagged as payer
  // too; the other order would report it as regular. Whale is not among the answers.
  if (current_->IsDolphin(onlyLocal)) return PayingStatus::dolphin;
  if (current_->IsPayer(onlyLocal)) return PayingStatus::regular;
  return PayingStatus::nonPayer;
}

std::string PlainDXLManager::GameId() const { return GameUtils::GetGameID(); }

bool PlainDXLManager::FacebookConnection() const { return module != nullptr && module->facebook_connection.AsBool(); }

bool PlainDXLManager::LoggedInWithData() const { return socialLogin != nullptr && socialLogin->isLoggedInAndHasData(); }

// No login, no user data and an empty token all come back as nullopt, so an empty string is not
// mistaken for a token when it is compared with the document's.
std::optional<std::string> PlainDXLManager::TokenForBusiness() const {
  if (socialLogin == nullptr) return std::nullopt;
  std::shared_ptr<const FacebookUserData> user = socialLogin->GetUserData();
  if (user == nullptr || user->TokenForBusiness().empty()) return std::nullopt;
  return user->TokenForBusiness();
}

// Resets the state before the lookup, so that an early return leaves the manager inactive. A
// lookup that throws for want of a module manager is treated like a disabled module.
bool PlainDXLManager::ResetAndFindModule() {
  isActive = false;
  canSendData = true;
  try {
    TryGetQFModule(module);
  } catch (const InvalidOperationException&) {
    module = nullptr;
  }
  if (module == nullptr || !module->enabled.AsBool()) {
    Logger::Info("DXL module missing or disabled - staying inactive");
    return false;
  }
  return true;
}

// The order matters. The query parameters and the debounced send have to exist before
// StartDxlIfCan, which may check a restored guest document against device_id and registers
// listeners that trigger sends. SessionStart comes last because it queues the login times, which
// are also written into whatever document the backup gave. A provider passed to the constructor is
// kept; one is built here just when none was given.
void PlainDXLManager::Init() {
  if (!ResetAndFindModule()) return;
  if (!dxlProvider) dxlProvider = std::make_unique<DXLProvider>();
  dataPushManager = std::make_unique<DXLManagerDataPush>();
  InitSaveDocumentCallback();
  sendUpdateThrottled_ = std::make_unique<DebounceCallback>([this] { SendStep(); }, module->wait_after_update_sec.AsFloat(),
                                                            "dxl send update");
  queryParams.Set("device_id", DeviceUtils::GetDeviceID());
  queryParams.Set("skd_client", kSdkClientVersion);
  SubscribeProviders();
  try {
    StartDxlIfCan();
  } catch (const std::exception& e) {
    Logger::Exception(e);
    // Does nothing if the callback has already been used, for example when it threw while being
    // told of the success.
    FireOnInitFinished(false);
    return;
  }
  SessionStart();
}

// A backup passes two stages: the debounce gathers a burst of changes into one SaveBackup call,
// and the writer then holds file writes to its own interval. The write function turns a non-empty
// problem text into an exception, so that a failed write ends up in the error handler instead of
// passing for a saved one.
void PlainDXLManager::InitSaveDocumentCallback() {
  saveCurrentDocumentThrottled_ = std::make_unique<DebounceCallback>([this] { SaveBackup(); }, kBackupDelaySeconds, "dxl backup");
  backupWriter_ = std::make_unique<LatestSaveWriter>(
      "SaveDocumentBackup",
      [](const std::string& text, const LatestSaveWriter::PostFn&) {
        if (std::string problem = DXLBackupFile::Write(text); !problem.empty()) throw std::runtime_error(problem);
      },
      [](const std::string& error) { Logger::Error("The document backup was not saved: " + error); },
      kBackupWriteIntervalSeconds);
}

void PlainDXLManager::SubscribeProviders() {
  // The social login may be announced before or after us; it is read when needed.
  EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<ISocialLogin>>(
      static_cast<QFModel*>(this),
      [this](StickyChannel::ProviderRequestAsync<ISocialLogin>& e) { socialLogin = e.Instance(); });
  EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<IPlayStats>>(
      static_cast<QFModel*>(this), [this](StickyChannel::ProviderRequestAsync<IPlayStats>& e) {
        playStats = e.Instance();
        // The stats may be announced after the document was restored or received. The counts are
        // then queued at once without asking for a send, and leave with the next one.
        if (playStats != nullptr && current_ != nullptr) UpdateGamesPlayed();
      });
  EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<IFtueStorage>>(
      static_cast<QFModel*>(this),
      [this](StickyChannel::ProviderRequestAsync<IFtueStorage>& e) { ftueStorage = e.Instance(); });
}

// The backup is restored before AddListeners, so the manager becomes active with its document
// already in place. It is announced to the rest of the game after that, and the init callback
// hears of the success last.
void PlainDXLManager::StartDxlIfCan() {
  if (!UserManager::HasInstance()) throw InvalidOperationException("Missing userManager when starting DXL!");
  if (DXLBackupFile::Read()) RestoreDocumentFromBackup();
  AddListeners();
  EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<DXLManager>>(this));
  Logger::Info("DXL is live and kicking!!");
  FireOnInitFinished(true);
}

// Brings the btoken parameter in line with the login before the session's first send. Logged in
// with a token, it is set; otherwise it is removed, unless a guest document is in force, in which
// case the parameter stays as it is.
void PlainDXLManager::SessionStart() {
  if (FacebookConnection()) {
    std::optional<std::string> token = TokenForBusiness();
    if (LoggedInWithData() && token && !token->empty()) {
      queryParams.Set("btoken", *token);
    } else if (current_ == nullptr || !current_->IsGuest()) {
      queryParams.Remove("btoken");
    }
  }
  SessionLocalDataStep();
}

// Runs at the session start and after a change of login. Changes already queued are sent first,
// and the backup of the document so far is deleted. The first login field waits and the second
// triggers the debounced send, so both leave in one delta; last_login in it is what makes the
// provider report that a new identity is expected.
void PlainDXLManager::SessionLocalDataStep() {
  // A skipped send keeps the delta, so nothing queued is lost here.
  if (HasSyncInWaitingQueue()) SendStep();
  DeleteBackupDocument();
  UpdateGameField("last_login", kDateRoundedPlaceholder, false);
  UpdateGameField("last_login_time", kDateAndTimePlaceholder, true);
}

// Queues both login times without asking for a send, unlike SessionLocalDataStep.
void PlainDXLManager::UpdateLastLoginTimes() {
  UpdateGameField("last_login", kDateRoundedPlaceholder, false);
  UpdateGameField("last_login_time", kDateAndTimePlaceholder, false);
}

void PlainDXLManager::AddListeners() {
  IEventBus& bus = EventBus::Instance();
  QFModel* self = this;
  // The switch is read once, when the listeners are added; a later change of it does not add or
  // remove these three.
  if (FacebookConnection()) {
    bus.AddListener<FacebookChannel::Login>(self, [this](FacebookChannel::Login&) {
      std::optional<std::string> token = TokenForBusiness();
      if (token && !token->empty()) queryParams.Set("btoken", *token);
      Logger::Info("Logged with FB, change Identity");
      SessionLocalDataStep();
    });
    bus.AddListener<FacebookChannel::Logout>(self, [this](FacebookChannel::Logout&) {
      queryParams.Remove("btoken");
      Logger::Info("Logout FB, change Identity");
      SessionLocalDataStep();
    });
    bus.AddListener<FacebookChannel::LoginFailed>(self, [this](FacebookChannel::LoginFailed&) {
      Logger::Info("Logged failed FB, change Identity");
      // A failed login leaves a guest what they were, so the document stays and no new session
      // step is run.
      if (current_ != nullptr && current_->IsGuest()) return;
      queryParams.Remove("btoken");
      SessionLocalDataStep();
    });
  }
  // The one-active-session rule: a device another one took the session from sends nothing until
  // it joins its room again.
  bus.AddListener<DxlEventChannel::SetDXLCanSendData>(self, [this](DxlEventChannel::SetDXLCanSendData& e) {
    canSendData = e.enabled;
  });
  // Without the social login the session start alone queues the login times: queueing them here
  // too sent them twice, and the first reply (the only one saying "new_user") was dropped.
  auto currencyChanged = [this](CurrencyUpdateSource source) {
    // An update whose source is DXL does pass this test, so amounts that come from a document or a
    // grant can lead to a backup and a send as well.
    if (source == CurrencyUpdateSource::StartingAmount) return;
    TriggerBackupSave();
    // The amount itself is not queued here: SendStep asks the currency keepers when it sends, so a
    // burst of changes goes out as the latest amounts.
    TriggerSendUpdate();
  };
  bus.AddListener<CurrenciesChannel::CurrencyWasConverted<Currency::Diamonds, Currency::Magic>>(
      self, [this](auto&) {
        TriggerBackupSave();
        TriggerSendUpdate();
      });
  bus.AddListener<CurrenciesChannel::CurrencyQuantityHasBeenUpdated<Currency::Magic>>(
      self, [currencyChanged](auto& e) { currencyChanged(e.source); });
  bus.AddListener<CurrenciesChannel::CurrencyQuantityHasBeenUpdated<Currency::Diamonds>>(
      self, [currencyChanged](auto& e) { currencyChanged(e.source); });
  bus.AddListener<CurrenciesChannel::CurrencyQuantityHasBeenUpdated<Currency::PiggyBank>>(
      self, [currencyChanged](auto& e) { currencyChanged(e.source); });
  AddSharedListeners();
  listening_ = true;
  isActive = true;
}

// Turns game events into document fields. The last argument of each update decides whether it also
// asks for a send: a new ai_level waits in the delta for the next one, a purchase or a piggy bank
// change asks for one, and custom data follows the flag in its event.
void PlainDXLManager::AddSharedListeners() {
  IEventBus& bus = EventBus::Instance();
  QFModel* self = this;
  bus.AddListener<IAPChannel::PurchaseEnd>(self, [this](IAPChannel::PurchaseEnd& e) {
    // A purchase the store did not accept is no purchase.
    if (e.package != nullptr && e.result == PurchaseResult::success) UpdateGameField("last_purchase", kDateAndTimePlaceholder, true);
  });
  bus.AddListener<PlayerPropertiesChannel::AiLevelPropertyUpdate>(self, [this](PlayerPropertiesChannel::AiLevelPropertyUpdate& e) {
    Logger::Info("new ai_level");
    UpdateGameField("ai_level", std::to_string(e.level), false);
  });
  bus.AddListener<PlayerPropertiesChannel::OrlunServerDataUpdated>(
      self, [this](PlayerPropertiesChannel::OrlunServerDataUpdated& e) {
        if (!e.data.is_null()) UpdateGameArray(e.documentKey, e.data, e.multiplierChanged);
      });
  bus.AddListener<PlayerPropertiesChannel::PayingStatusPropertyUpdate>(
      self, [this](PlayerPropertiesChannel::PayingStatusPropertyUpdate& e) { AtPayingStatusUpdate(e.newValue); });
  bus.AddListener<PlayerPropertiesChannel::PiggyBankServerDataUpdated>(
      self, [this](PlayerPropertiesChannel::PiggyBankServerDataUpdated& e) {
        if (!e.data.is_null()) UpdateGameArray(e.documentKey, e.data, true);
      });
  bus.AddListener<DxlEventChannel::CustomDataUpdated>(self, [this](DxlEventChannel::CustomDataUpdated& e) {
    UpdateCustomDataGameField(e.key, e.data, e.triggerSendUpdate);
  });
  bus.AddListener<DxlEventChannel::SyncDXLNow>(self, [this](DxlEventChannel::SyncDXLNow&) { TriggerSendUpdate(); });
  // A step the cloud document set is already there.
  bus.AddListener<FtueChannel::FtueStepUpdated>(self, [this](FtueChannel::FtueStepUpdated& e) {
    if (!e.isFromOverwrite) TriggerSendUpdate();
  });
}

void PlainDXLManager::TriggerSendUpdate() {
  // The debounce exists from Init on. A trigger before that is dropped, while the values stay in
  // the delta.
  if (sendUpdateThrottled_) sendUpdateThrottled_->Trigger();
}

void PlainDXLManager::TriggerBackupSave() {
  if (saveCurrentDocumentThrottled_) saveCurrentDocumentThrottled_->Trigger();
}

// Writes the value to two places: into the delta as given, placeholders included, and into the
// current document with the placeholders replaced by that document's server time. With a server
// time of 1700000000, last_login_time reads "1700000000" locally while the service receives the
// placeholder. Without a document just the delta takes the value.
void PlainDXLManager::UpdateGameField(const std::string& key, const std::string& text, bool triggerSendUpdate) {
  updateProjectParams[key] = text;
  if (current_ != nullptr) {
    current_->UpdateLocalField(key, PlaceholdersReplaced(text, current_->currentServerUnixTime));
    TriggerBackupSave();
  }
  if (triggerSendUpdate) TriggerSendUpdate();
}

// Takes a JSON value of any kind, not just arrays; ReAddFailedParameters relies on that. A later
// value for the same key replaces the earlier one. Exceptions end here, so an event handler that
// calls this goes on.
void PlainDXLManager::UpdateGameArray(const std::string& key, const Json& node, bool triggerSendUpdate) {
  try {
    updateProjectParams[key] = node;
    if (current_ != nullptr) current_->UpdateLocalField(key, node);
    TriggerBackupSave();
    if (triggerSendUpdate) TriggerSendUpdate();
  } catch (const std::exception& e) {
    Logger::Exception(e);
  }
}

// custom_data is queued as one whole object, so the new key is merged into a copy of the
// document's object first. With {a:1} in the document, key b and value 2 queue {a:1, b:2};
// queueing the key alone would leave a out. The merged object is written back to the document, so
// a second call builds on the first. Without a document that has project fields there is no base
// to merge into, and the value is dropped.
void PlainDXLManager::UpdateCustomDataGameField(const std::string& key, const Json& node, bool triggerSendUpdate) {
  if (node.is_null()) {
    Logger::Error("Ignoring CustomDataUpdated because value is null!");
    return;
  }
  if (identityChangeInProgress) {
    Logger::Info("Ignored UpdateCustomDataGameField jsonClass because identity change in progress.");
    return;
  }
  if (current_ == nullptr || current_->projectFields() == nullptr) return;
  const Json* existing = current_->projectCustomDataFields();
  // Anything but an object is replaced by a fresh one, because indexing an array or a text by key
  // throws.
  Json customData = existing != nullptr && existing->is_object() ? *existing : Json::object();
  customData[key] = node;
  UpdateGameArray("custom_data", customData, triggerSendUpdate);
}

// The last gate before a request. Both checks come before the derived fields are gathered, so a
// skipped send does no work. If gathering throws, the error is logged and the send goes on with
// what was queued up to that point.
void PlainDXLManager::SendStep() {
  if (identityChangeInProgress) {
    Logger::Info("Ignored sendUpdateThrottled because identity change in progress.");
    return;
  }
  if (!canSendData) {
    Logger::Info("sendUpdateThrottled skipped because DXL cannot send data!");
    return;
  }
  if (current_ != nullptr) {
    try {
      QueueDerivedFields();
    } catch (const std::exception& e) {
      Logger::Exception(e);
    }
  } else {
    // No document yet, from backup or service. The mark lets OverrideDeviceFlags restore
    // currencies and play stats from the first accepted document of this session.
    isFreshInstallThisSession = true;
  }
  UpdateDXLDocumentToServer();
}

// Needs current_, which the first and last step read without a check. UpdatePlatformsPlayed throws
// on an unknown platform; since it runs last, the other fields are already queued by then.
void PlainDXLManager::QueueDerivedFields() {
  UpdateReferencesToServer();
  UpdateAllCurrenciesToServer();
  UpdateFtueDataToServer();
  UpdateGamesPlayed();
  UpdatePlatformsPlayed();
}

// Queues the union of the document's references and those stored on the device, in order of first
// appearance: [a, b] and [b, c] give [a, b, c]. With none on either side nothing is queued, so no
// empty list is sent.
void PlainDXLManager::UpdateReferencesToServer() {
  std::vector<std::string> references;
  auto add = [&](const std::string& reference) {
    if (std::find(references.begin(), references.end(), reference) == references.end()) references.push_back(reference);
  };
  if (const Json* own = ReplyMember(current_->projectFields(), "references"); own != nullptr && own->is_array()) {
    for (const Json& reference : *own) add(ReplyText(&reference));
  }
  for (const std::string& reference : QFPlayerPrefs::GetPrefArray(kRefsKey, std::vector<std::string>{})) add(reference);
  if (references.empty()) return;
  UpdateGameArray("references", Json(references), false);
}

// Builds the whole list anew from the storage, one object per flow, and does not merge it with the
// document's list. Without a storage the field is left alone instead of being sent empty.
void PlainDXLManager::UpdateFtueDataToServer() {
  if (ftueStorage == nullptr) return;
  Json flows = Json::array();
  for (const auto& [key, maxStep] : ftueStorage->GetMaxSteps()) {
    flows.push_back(
        {{"ftue_progress_key", key}, {"current_ftue_step", ftueStorage->GetStepFor(key)}, {"ftue_completed", ftueStorage->HasFinished(key)}});
  }
  UpdateGameArray("ftue", flows, false);
}

// Publishes one question per currency and collects the answers. The callbacks hold local variables
// by reference and the list is used right after the last question, so this relies on Publish
// running a callback before it returns.
void PlainDXLManager::UpdateAllCurrenciesToServer() {
  Json currencies = Json::array();
  auto ask = [&]<class C>(CurrencyName name) {
    EventBus::Instance().Publish(CurrenciesChannel::GetAvailableCurrency<C>([&](int quantity, std::int64_t timestamp) {
      currencies.push_back({{"n", LowerCase(ToString(name))}, {"q", quantity}, {"t", timestamp}});
    }));
  };
  // In the order of CurrencyName; only currencies whose keeper answers appear.
  ask.operator()<Currency::Magic>(CurrencyName::Magic);
  ask.operator()<Currency::TournamentWithoutCooldown>(CurrencyName::TournamentWithoutCooldown);
  ask.operator()<Currency::Diamonds>(CurrencyName::Diamonds);
  ask.operator()<Currency::PiggyBank>(CurrencyName::PiggyBank);
  ask.operator()<Currency::Multiplier>(CurrencyName::Multiplier);
  // With no keeper answering, an empty list would replace the amounts in the document, so nothing
  // is queued.
  if (currencies.empty()) return;
  UpdateGameArray("currency", currencies, false);
}

// Adds the running platform to the document's list unless it is there in some spelling of case: on
// Android ["Android"] stays as it is, on an iPhone it becomes ["Android", "ios"].
void PlainDXLManager::UpdatePlatformsPlayed() {
  const int platformCode = ConfigManager::ConfigMain().projectRuntimePlatform;
  std::string name;
  if (platformCode == kIPhonePlayer) {
    name = "ios";
  } else if (platformCode == kAndroid) {
    name = "android";
  } else {
    throw InvalidOperationException("Unknown platform for DXL : " + std::to_string(platformCode));
  }
  const Json* existing = ReplyMember(current_->projectFields(), "platforms");
  Json platforms = existing != nullptr && existing->is_array() ? *existing : Json::array();
  const bool known = std::any_of(platforms.begin(), platforms.end(), [&](const Json& p) { return LowerCase(ReplyText(&p)) == name; });
  if (!known) platforms.push_back(name);
  UpdateGameArray("platforms", platforms, false);
}

void PlainDXLManager::UpdateDXLDocumentToServer() {
  // Read again here because the provider returns without running a callback when the module is
  // off, and syncInProgress would then stay up.
  if (module == nullptr || !module->enabled.AsBool()) {
    StopAndDisable();
    return;
  }
  if (syncInProgress) {
    Logger::Info("Ignored UpdateDocument because one is already in progress.");
    return;
  }
  if (identityChangeInProgress) {
    Logger::Info("Ignored UpdateDocument because identity change in progress.");
    return;
  }
  std::string gameId;
  try {
    gameId = GameId();
  } catch (const std::exception& e) {
    // Nothing went out: the delta stays for the next send.
    Logger::Exception(e);
    StartIdleTimer();
    EventBus::Instance().Publish(DxlEventChannel::SyncFinished(false, this));
    return;
  }
  // Raised before the call, not after it: the provider publishes SyncStarted and may report a
  // request that never went out before it returns, and that report has to find the flag up in
  // order to lower it.
  syncInProgress = true;
  // The idle time counts from the end of a sync, so the timer rests while a request is out.
  StopIdleTimer();
  dxlProvider->UpdateDocumentToServer(
      GetApiVersion(), gameId, updateProjectParams, queryParams,
      [this](const Json& reply, bool expectingNewIdentity) { UpdateDocumentToServerSuccessResponse(reply, expectingNewIdentity); },
      [this](const std::optional<Json>& reply, const Json& sentCopy, bool expectingNewIdentity) {
        UpdateDocumentToServerFailedResponse(reply, sentCopy, expectingNewIdentity);
      },
      true,
      [this] {
        // The transport gave the delta back; it goes out with the next send like a failed one.
        syncInProgress = false;
        StartIdleTimer();
        EventBus::Instance().Publish(DxlEventChannel::SyncFinished(false, this));
      });
}

void PlainDXLManager::UpdateDocumentToServerSuccessResponse(const Json& resultSuccess, bool /*expectingNewIdentity*/) {
  // A reply dropped for newer changes is no first document: the send it made at once still is.
  if (SyncResultSuccess(resultSuccess)) isFreshInstallThisSession = false;
  // The server time is passed on even when the document was dropped or refused, because the
  // reading does not depend on whose document it is.
  const Json* now = ReplyMember(ReplyMember(&resultSuccess, "data"), "now");
  if (std::optional<std::int64_t> seconds = ReplyInteger(now)) {
    EventBus::Instance().Publish(PersistentConnectionChannel::ReceivedServerTimeStamp(*seconds));
  }
}

void PlainDXLManager::UpdateDocumentToServerFailedResponse(const std::optional<Json>& resultFailed,
                                                           const Json& projectParamsCopy, bool expectingNewIdentity) {
  // False means another send was started at once, and the fresh-install mark is kept for its
  // reply. If the failure stands and there is still no document, the next SendStep sets the mark
  // again.
  if (SyncResultFailed(resultFailed, projectParamsCopy, expectingNewIdentity)) isFreshInstallThisSession = false;
}

// Asks for the document with an empty delta of its own, so values waiting in updateProjectParams
// are not taken along. The reply takes the usual path: if changes are waiting by then, it is
// dropped and they are sent. On success the callback runs before the new document is put in force.
// blankRequestRunning keeps a second such request out and is separate from syncInProgress.
void PlainDXLManager::GetLatestDataFromDXLServer(std::function<void()> callback, bool /*showLoadingBlocker*/) {
  if (blankRequestRunning || dxlProvider == nullptr) return;
  std::string gameId;
  try {
    gameId = GameId();
  } catch (const std::exception& e) {
    Logger::Exception(e);
    return;
  }
  blankRequestRunning = true;
  // A local object is enough, since the provider copies the delta before it returns.
  Json blank = Json::object();
  dxlProvider->UpdateDocumentToServer(
      GetApiVersion(), gameId, blank, queryParams,
      [this, callback](const Json& reply, bool expectingNewIdentity) {
        blankRequestRunning = false;
        if (callback) callback();
        UpdateDocumentToServerSuccessResponse(reply, expectingNewIdentity);
      },
      [this](const std::optional<Json>& reply, const Json& sentCopy, bool expectingNewIdentity) {
        blankRequestRunning = false;
        UpdateDocumentToServerFailedResponse(reply, sentCopy, expectingNewIdentity);
      },
      true, [this] { blankRequestRunning = false; });
}

// A DXLDocument cannot be copied, so a second one is parsed from a copy of the same tree.
// UpdateLocalField writes into that tree, so the copy has the local changes made so far, and later
// ones to either document do not reach the other.
std::unique_ptr<DXLDocument> PlainDXLManager::CopyOf(const DXLDocument& document) const {
  return std::make_unique<DXLDocument>(document.GetServerResponse(), GameId());
}

// current_ owns the document and currentDocument is the plain pointer to it. Setting both in one
// place keeps the pointer from outliving its document; a pointer taken from an earlier event ends
// with this call.
void PlainDXLManager::SetCurrent(std::unique_ptr<DXLDocument> document) {
  current_ = std::move(document);
  currentDocument = current_.get();
}

void PlainDXLManager::SetPrevious(std::unique_ptr<DXLDocument> document) {
  previous_ = std::move(document);
  previousDocument = previous_.get();
}

void PlainDXLManager::PublishDocument(bool updateFromServer) {
  // Both events carry the same document, and the order is fixed: whoever listens for the second
  // can count on the first having gone out.
  EventBus::Instance().Publish(DxlEventChannel::DocumentUpdate(this, currentDocument, updateFromServer));
  EventBus::Instance().Publish(DxlEventChannel::AfterDocumentUpdate(this, currentDocument));
}

// Decides what becomes of a reply. It is made current_ and checked; a refused one gives way to a
// copy of previous_. An accepted one may first be announced as a new identity. After that a new
// user's document is filled from the device, while a known user's document is copied to the
// device. Then it is backed up, published and copied into previous_. False means the reply was
// dropped in favour of another send.
bool PlainDXLManager::SyncResultSuccess(const Json& result) {
  syncInProgress = false;
  // The reply answers a state older than these changes, and taking it over would undo them
  // locally. They are sent instead, and the reply to that send is the one that counts.
  if (HasSyncInWaitingQueue()) {
    Logger::Info("Ignoring response document - because another sync is in queue - will be made soon , current values : " +
                 updateProjectParams.dump());
    EventBus::Instance().Publish(DxlEventChannel::SyncFinished(false, this));
    SendStep();
    return false;
  }
  StartIdleTimer();
  // Set aside, not destroyed at once, because the identity test below asks whether a document was
  // in force before this reply.
  std::unique_ptr<DXLDocument> old = std::move(current_);
  SetCurrent(std::make_unique<DXLDocument>(result, GameId()));
  if (!CheckResponseSanity(true, true)) {
    // The refusal may already have shut the manager down. The last accepted document is put back
    // all the same, as a copy, so previous_ remains a separate object.
    SetCurrent(previous_ != nullptr ? CopyOf(*previous_) : nullptr);
    EventBus::Instance().Publish(DxlEventChannel::SyncFinished(false, this));
    // Announced only while a document is in force.
    if (current_ != nullptr) {
      PublishDocument(false);
      SetPrevious(CopyOf(*current_));
    }
    return true;
  }
  // The first document on a device is no new identity, as there is nothing it could differ from.
  // With previous_ holding id A, a reply with A changes nothing and one with B is announced. If
  // previous_ was cleared by a failed login send while a document was in force, the next accepted
  // reply is announced without comparing ids.
  if ((old != nullptr || previous_ != nullptr) && (previous_ == nullptr || current_->dxlID != previous_->dxlID)) {
    // The outgoing document is kept because UpdateAllKnownParams takes its payer flags over to a
    // new user, and GetBusinessTokenFromDocuments looks in it for a token. Moving it leaves
    // previousDocument pointing at it, so SetPrevious clears that pointer as well.
    previousIdentity_ = std::move(previous_);
    previousIdentity = previousIdentity_.get();
    SetPrevious(nullptr);
    Logger::Info("NEW DXL ID - new guy in town - alert all systems...");
    EventBus::Instance().Publish(DxlEventChannel::NewIdentity(currentDocument, this));
  }
  if (current_->isNewUser) {
    Logger::Info("This document is new - first time in DXL");
    UpdateAllKnownParams();
    EventBus::Instance().Publish(DxlEventChannel::Register(current_->projectCount == 1));
  } else {
    Logger::Info("OverrideDeviceFlags - not a new user");
    OverrideDeviceFlags(*current_, false);
  }
  TriggerBackupSave();
  if (dataPushManager) dataPushManager->CheckServer(current_->dxlID);
  EventBus::Instance().Publish(DxlEventChannel::SyncFinished(true, this));
  PublishDocument(true);
  // Also after a new identity, so the next sync does not report the same identity as new again.
  if (current_ != nullptr) SetPrevious(CopyOf(*current_));
  return true;
}

// Puts the sent values back, then chooses between sending again at once and waiting for the idle
// timer. With DXLProvider's maximum of 5, failures one to four in a row send again as long as
// something is queued, and the fifth starts the timer. The count is reset by a readable reply, so
// until then each further failure waits for the timer too.
bool PlainDXLManager::SyncResultFailed(const std::optional<Json>& result, const Json& projectParamsCopy,
                                       bool expectingNewIdentity) {
  syncInProgress = false;
  Logger::Info(result ? "RESPONSE FAILED: " + MaskedForLog(*result) : std::string("RESPONSE FAILED"));
  ReAddFailedParameters(projectParamsCopy);
  if (!dxlProvider->DidNotExceedMaxRetries()) {
    Logger::Info("Over max number of retries. Starting idle timer");
  } else if (HasSyncInWaitingQueue()) {
    Logger::Info("Ignoring failed response - because another sync is in queue - will be made soon");
    EventBus::Instance().Publish(DxlEventChannel::SyncFinished(false, this));
    SendStep();
    return false;
  }
  StartIdleTimer();
  // The login that went with this send may belong to another player, so the old comparison copy no
  // longer counts.
  if (expectingNewIdentity) SetPrevious(nullptr);
  if (current_ == nullptr) {
    WaitForBackup();
    if (DXLBackupFile::Read()) {
      RestoreDocumentFromBackup();
    } else {
      Logger::Info("OOps - no dxl response, and no previous document found on device");
    }
  }
  EventBus::Instance().Publish(DxlEventChannel::SyncFinished(false, this));
  return true;
}

void PlainDXLManager::ReAddFailedParameters(const Json& sentDataCopy) {
  // A request for the latest data sends an empty object, so its failure has nothing to bring back.
  if (!sentDataCopy.is_object() || sentDataCopy.empty()) return;
  for (auto it = sentDataCopy.begin(); it != sentDataCopy.end(); ++it) {
    // A key queued again meanwhile keeps its newer value.
    if (!updateProjectParams.contains(it.key())) UpdateGameArray(it.key(), it.value(), false);
  }
  Logger::Info("DXL sync failed , re-added params : " + updateProjectParams.dump());
}

// Judges current_, which the caller has set beforehand, and leaves it to the caller to take it
// back. reject logs the reason and, for a document from the service, shuts the manager down; a
// refused backup is just deleted by the restore. A missing social login answers false without a
// shutdown, since that login may be announced later.
bool PlainDXLManager::CheckResponseSanity(bool fromServer, bool checkFbLogin) {
  auto reject = [&](const char* first, const char* second) {
    Logger::Error(first);
    if (fromServer) {
      Logger::Error(second);
      StopAndDisable();
    }
    return false;
  };
  try {
    if (current_ == nullptr || !current_->success) return reject("Malformed json - DXL", "Json from server - disabling DXL");
    const std::string* deviceId = queryParams.Find("device_id");
    // A guest document belongs to devices instead of an account, so it has to list this one.
    // Without a device_id parameter no guest document can match.
    if (current_->IsGuest() && (deviceId == nullptr || !current_->ContainsDeviceId(*deviceId))) {
      return reject("DXL sent us a guest DXL document but with different device ID", "Document from server - disabling DXL");
    }
    if (FacebookConnection() && socialLogin == nullptr) {
      Logger::Error("DXL cannot CheckResponseSanity because no fbManager - facebook_connection");
      return false;
    }
    if (module != nullptr && module->multiple_identities.AsBool() && socialLogin == nullptr) {
      Logger::Error("DXL cannot CheckResponseSanity because no fbManager - multiple_identities_support");
      return false;
    }
    const bool loggedIn = LoggedInWithData();
    // A backup is read with checkFbLogin off, because at the start the login may not be known yet.
    // Such a document then passes the next test without its token being compared.
    if (checkFbLogin && !current_->IsGuest() && !loggedIn) {
      return reject("DXL sent us a FB DXL document but the local user is not logged in with FB",
                    "Document from server - disabling DXL");
    }
    if (current_->IsGuest() || !loggedIn) return true;
    if (TokenForBusiness() == current_->GetFacebookBusinessToken()) return true;
    return reject("DXL sent us a FB DXL document with different business token", "Document from server - disabling DXL");
  } catch (const std::exception& e) {
    Logger::Exception(e);
    return false;
  }
}

void PlainDXLManager::SaveBackup() {
  if (current_ == nullptr || !backupWriter_) return;
  // The document is encoded when the write is due: the changes of one interval cost one encoding.
  backupWriter_->Request([this]() -> std::optional<std::string> {
    // Asked again because the document may have been dropped between the request and the moment
    // the writer wants the text.
    if (current_ == nullptr) return std::nullopt;
    return current_->ToString();
  });
}

void PlainDXLManager::WaitForBackup() {
  if (backupWriter_) backupWriter_->Flush();
}

void PlainDXLManager::DeleteBackupDocument() {
  // A write still waiting or under way would bring the file back.
  if (backupWriter_) {
    backupWriter_->Discard();
    backupWriter_->WaitForWrites();
  }
  DXLBackupFile::Delete();
}

// Puts the backup in force if it passes the check. A file that cannot be parsed becomes an empty
// object, is refused and then deleted, so it is not tried again at the next start. An accepted
// document is published as not coming from the service and copied into previous_, so a first reply
// with the same id is not taken for a new identity.
void PlainDXLManager::RestoreDocumentFromBackup() {
  WaitForBackup();
  const std::string stored = DXLBackupFile::Read().value_or("{}");
  try {
    std::optional<Json> parsed;
    try {
      parsed = Json::parse(stored);
    } catch (const std::exception&) {
      parsed = Json::object();  // unreadable: refused below like any broken document
    }
    SetCurrent(std::make_unique<DXLDocument>(std::move(parsed), GameId()));
    if (!CheckResponseSanity(false, false)) {
      Logger::Error("Found broken DXL : " + MaskedTextForLog(stored));
      SetCurrent(nullptr);
      DeleteBackupDocument();
    }
  } catch (const std::exception& e) {
    Logger::Exception(e);
    Logger::Error("Found broken DXL : " + MaskedTextForLog(stored));
    SetCurrent(nullptr);
    DeleteBackupDocument();
  }
  if (current_ != nullptr && current_->success) {
    PublishDocument(false);
    SetPrevious(CopyOf(*current_));
  }
}

// Takes the manager out of play: without bus listeners no later event reaches it, and an idle
// timer started earlier in the same reply is stopped. The documents are kept, but HasData answers
// false from here on.
void PlainDXLManager::StopAndDisable() {
  Logger::Info("SHUT DOWN!");
  EventBus::Instance().RemoveAllListeners(static_cast<QFModel*>(this));
  listening_ = false;
  StopIdleTimer();
  isActive = false;
}

std::string PlainDXLManager::GetBusinessTokenFromDocuments() const {
  if (current_ == nullptr) throw InvalidOperationException("DXL currentDocument is null when trying to get FB business token!");
  // Searched from the newest to the oldest, so the current document's token wins, and the older
  // ones serve when the current one, such as a guest's, has none.
  for (const DXLDocument* document : {current_.get(), previous_.get(), previousIdentity_.get()}) {
    if (document == nullptr) continue;
    std::optional<std::string> token = document->GetFacebookBusinessToken();
    if (token && !token->empty()) return *token;
  }
  throw InvalidOperationException("DXL no FB business token found in any of the documents!");
}

void PlainDXLManager::StartIdleTimer() {
  StopIdleTimer();
  if (module == nullptr) return;
  const std::string minutes = module->idle_minutes_auto_sync.AsString();
  Logger::Info("Start Idle Timer - wait for " + minutes + " minutes");
  // The setting is in minutes and the delay in seconds: 5 becomes 300. Any earlier countdown was
  // stopped above, so two do not run side by side.
  idleSyncCountdown_ = DelayedCall(module->idle_minutes_auto_sync.AsFloat() * 60.0f, [this] {
    // This countdown is over; the handle is cleared first so that a later stop does not act on a
    // finished one.
    idleSyncCountdown_ = platform::Tween();
    // Values waiting in the delta are no reason to wait: after the retries ran out they are
    // exactly what this sync is for.
    if (!isActive || syncInProgress || identityChangeInProgress) {
      Logger::Info("IDLE timer finished - but didn't do anything (dxl busy)");
      return;
    }
    Logger::Info("IDLE timer finished - trigger an empty sync");
    // Goes through SendStep like any other trigger, so the derived fields are sent even when
    // nothing was queued.
    TriggerSendUpdate();
  }, true);
}

void PlainDXLManager::StopIdleTimer() {
  if (idleSyncCountdown_.IsActive()) idleSyncCountdown_.Kill();
  idleSyncCountdown_ = platform::Tween();
}

// Queues a flag just when it differs from the document's, which spares sends that carry nothing
// new. Whale counts as paying but not as dolphin: going from dolphin to whale queues is_dolphin
// "0" and leaves is_payer alone. Without a document there is nothing to compare with, so both
// flags are queued.
void PlainDXLManager::AtPayingStatusUpdate(PayingStatus newValue) {
  try {
    const bool paying = newValue == PayingStatus::regular || newValue == PayingStatus::dolphin || newValue == PayingStatus::whale;
    if (current_ != nullptr) {
      const bool dolphin = current_->IsDolphin(true);
      if (newValue == PayingStatus::dolphin && !dolphin) UpdateGameField("is_dolphin", "1", true);
      if (newValue != PayingStatus::dolphin && dolphin) UpdateGameField("is_dolphin", "0", true);
      const bool payer = current_->IsPayer(true);
      if (paying && !payer) UpdateGameField("is_payer", "1", true);
      if (!paying && payer) UpdateGameField("is_payer", "0", true);
    } else {
      UpdateGameField("is_dolphin", newValue == PayingStatus::dolphin ? "1" : "0", true);
      UpdateGameField("is_payer", paying ? "1" : "0", true);
    }
  } catch (const std::exception& e) {
    Logger::Exception(e);
  }
}

// Fills a new user's document with what is already known. The status stored on the device is asked
// first and the previous identity's document second; a stored dolphin gives "1" for both flags.
// Flags are raised here and not lowered. If the stored status cannot be read it counts as
// nonPayer, and the previous identity alone decides.
void PlainDXLManager::UpdateAllKnownParams() {
  PayingStatus stored = PayingStatus::nonPayer;
  try {
    stored = UserManager::Instance().UserPayingStatus();
  } catch (const std::exception& e) {
    Logger::Exception(e);
  }
  if (stored == PayingStatus::dolphin) {
    Logger::Info("overwrite server data (local dxl) with local device (is_dolphin true)");
    UpdateGameField("is_dolphin", "1", true);
  } else if (previousIdentity_ != nullptr && previousIdentity_->IsDolphin(false)) {
    Logger::Info("overwrite server data (local dxl) with previous identity (is_dolphin true)");
    UpdateGameField("is_dolphin", "1", true);
  }
  if (stored == PayingStatus::regular || stored == PayingStatus::dolphin) {
    Logger::Info("overwrite server data (local dxl) with local device (is_payer true)");
    UpdateGameField("is_payer", "1", true);
  } else if (previousIdentity_ != nullptr && previousIdentity_->IsPayer(false)) {
    Logger::Info("overwrite server data (local dxl) with previous identity (is_payer true)");
    UpdateGameField("is_payer", "1", true);
  }
  if (IUserPlayer* player = UserManager::HasInstance() ? UserManager::Instance().userPlayer() : nullptr) {
    UpdateGameField("ai_level", std::to_string(player->GetLevel(false)), false);
  }
}

void PlainDXLManager::UpdateGamesPlayed() {
  if (playStats == nullptr) return;
  UpdateCustomDataGameField("num_played_games", Json(playStats->GetNumPlayedGames()), false);
  UpdateCustomDataGameField("num_played_tournaments", Json(playStats->GetTournamentsPlayed()), false);
  UpdateCustomDataGameField("num_won_tournaments", Json(playStats->GetTournamentWins()), false);
}

void PlainDXLManager::RestorePlayStats(const DXLDocument& fromDocument) {
  if (playStats == nullptr) return;
  const Json* customData = fromDocument.projectCustomDataFields();
  // A count that is missing, unreadable or outside the range of int, such as 3000000000, gives
  // nullopt, and the device then keeps its own number.
  auto count = [customData](const char* key) -> std::optional<int> {
    std::optional<std::int64_t> value = ReplyInteger(ReplyMember(customData, key));
    if (!value || *value < INT32_MIN || *value > INT32_MAX) return std::nullopt;
    return static_cast<int>(*value);
  };
  if (std::optional<int> games = count("num_played_games")) playStats->OverrideNumPlayedGames(*games);
  if (std::optional<int> played = count("num_played_tournaments")) playStats->SetTournamentsPlayed(*played, true);
  if (std::optional<int> won = count("num_won_tournaments")) playStats->SetTournamentWins(*won, true);
}

// Copies the document's values to the device in separate try blocks, so one bad field does not
// hold back those after it. Level, paying status and references are applied each time. Currencies
// and play stats follow just in a session that began without a document, or when forced, because
// they replace what was earned on the device. The mark is cleared at the end, so that part does
// not repeat with the next reply.
void PlainDXLManager::OverrideDeviceFlags(DXLDocument& fromDocument, bool forceOverride) {
  try {
    const Json* level = ReplyMember(fromDocument.projectFields(), "ai_level");
    if (level == nullptr) {
      Logger::Info("Received document without ai_level!");
    } else if (std::optional<std::int64_t> value = ReplyInteger(level)) {
      IUserPlayer* player = UserManager::HasInstance() ? UserManager::Instance().userPlayer() : nullptr;
      if (player != nullptr && player->GetLevel(false) != *value) {
        Logger::Info("Promote current user ai level - found local default - to " + std::to_string(*value));
        player->SetLevel(static_cast<std::int32_t>(*value), true);
      }
    }
  } catch (const std::exception& e) {
    Logger::Exception(e);
  }
  try {
    // Reads current_ and not the parameter; SyncResultSuccess passes *current_, so both are the
    // same document there. The comparison further down relies on the enumerators rising with the
    // status.
    const PayingStatus status = GetPayingStatus(true);
    if (status == PayingStatus::nonPayer) {
      Logger::Info("ignore changing device paying status because has no data (.nonPayer)");
    } else if (UserManager::HasInstance() && status > UserManager::Instance().payingStatus) {
      // The document holds no whale: a lower status than the device's is never stored over it.
      Logger::Info(std::string("Change device paying status from DXL to ") + ToString(status));
      UserManager::Instance().SetUserPayingStatus(status);
    }
  } catch (const std::exception& e) {
    Logger::Exception(e);
  }
  try {
    const Json* references = ReplyMember(fromDocument.projectFields(), "references");
    // The stored list is replaced, not merged, so an absent or empty list in the document leaves
    // the device's own untouched.
    if (references != nullptr && references->is_array() && !references->empty()) {
      std::vector<std::string> texts;
      for (const Json& reference : *references) texts.push_back(ReplyText(&reference));
      QFPlayerPrefs::SetPref(kRefsKey, texts);
    }
  } catch (const std::exception& e) {
    Logger::Exception(e);
  }
  if (isFreshInstallThisSession || forceOverride) {
    try {
      const Json* entries = ReplyMember(fromDocument.projectFields(), "currency");
      if (entries != nullptr && entries->is_array()) {
        for (const Json& entry : *entries) {
          std::string name = ReplyText(ReplyMember(&entry, "n"));
          // Blanks are cut from both ends. In a name of nothing but blanks the first erase removes
          // all of it; the second search then finds nothing, and npos + 1 wraps to 0, a valid
          // position in an empty string.
          name.erase(0, name.find_first_not_of(" \t\r\n"));
          name.erase(name.find_last_not_of(" \t\r\n") + 1);
          // A name that matches no currency is passed over and the entries after it are still
          // restored, unlike in the data push, where it ends the reading.
          for (int i = static_cast<int>(CurrencyName::None); i <= static_cast<int>(CurrencyName::Candy); ++i) {
            const auto currency = static_cast<CurrencyName>(i);
            if (LowerCase(ToString(currency)) != LowerCase(name)) continue;
            const int quantity = static_cast<int>(ReplyInteger(ReplyMember(&entry, "q")).value_or(0));
            Logger::Info(std::string("DXL - restoring currency ") + ToString(currency) + " , quantity = " +
                         std::to_string(quantity) + " isFreshInstallThisSession=" + (isFreshInstallThisSession ? "true" : "false") +
                         " forceOverride=" + (forceOverride ? "true" : "false"));
            const std::int64_t timestamp = ReplyInteger(ReplyMember(&entry, "t")).value_or(0);
            EventBus::Instance().Publish(
                CurrenciesChannel::SetAvailableCurrencyByName(currency, quantity, timestamp, CurrencyUpdateSource::DXL));
          }
        }
      }
    } catch (const std::exception& e) {
      Logger::Exception(e);
    }
    try {
      RestorePlayStats(fromDocument);
    } catch (const std::exception& e) {
      Logger::Exception(e);
    }
  }
  isFreshInstallThisSession = false;
}

std::string PlainDXLManager::MaskedForLog(const Json& reply) {
  // Masking overwrites values, and the reply is still in use by the caller, so it is done on a
  // copy.
  Json masked = reply;
  MaskCredentials(masked);
  return masked.dump();
}

std::string PlainDXLManager::MaskedTextForLog(std::string_view text) {
  try {
    return MaskedForLog(Json::parse(text));
  } catch (const std::exception&) {
    // Text that does not read as JSON cannot be masked field by field: only its size is told.
    return "<unreadable, " + std::to_string(text.size()) + " bytes>";
  }
}

}  // namespace Quenfold
