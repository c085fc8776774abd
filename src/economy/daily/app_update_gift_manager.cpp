/*
 * Grants a one-time currency gift for a given app version and opens a modal to show it. The
 * constructor subscribes to the statistics and the DXL manager; a game start, or the manager's
 * arrival during a game, then leads through ShouldShowGiftModal to ShowModal, which claims first
 * and opens the screen second. A collected flag in the local settings stops a second grant. With
 * synchronisation on, the flag is also published as custom data and reconciled with the document.
 */
#include "economy/daily/app_update_gift_manager.h"

#include <exception>
#include <memory>
#include <string>

#include "account/dxl/dxl_document.h"
#include "account/dxl_event_channel.h"
#include "account/dxl_manager.h"
#include "account/i_play_stats.h"
#include "account/stats/stats_manager.h"
#include "core/bus/announced_provider.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/config/config_manager.h"
#include "core/storage/qf_player_prefs.h"
#include "core/storage/qf_session_id.h"
#include "core/util/json.h"
#include "core/util/logger.h"
#include "economy/currencies_channel.h"
#include "economy/daily/app_update_gift_manager_qf_module.h"
#include "economy/gifts/magic_balance.h"
#include "economy/shop_channel.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "round/game_channel.h"

namespace Quenfold {

namespace {
using StatsProvider = StickyChannel::ProviderRequestAsync<StatsManager>;
using DxlProvider = StickyChannel::ProviderRequestAsync<DXLManager>;
// DocumentSaysCollected compares with exactly "True", so the spelling here must stay in step with
// it.
const char* Text(bool value) { return value ? "True" : "False"; }
}  // namespace

AppUpdateGiftManager::AppUpdateGiftManager(AppUpdateGiftManagerQFModule* module)
    : module(module), appVersion([] { return ConfigManager::ConfigVersion().GetFullVersionParsed(); }) {
  // Key, Synced and the other methods use module without a null check. Returning before any
  // listener is attached keeps bus events from reaching them.
  if (module == nullptr || !module->enabled.AsBool()) return;
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<StatsProvider>(this, [this](StatsProvider& e) { stats = e.Instance(); });
  bus.AddListener<DxlProvider>(this, [this](DxlProvider& e) { AtDxlManager(e.Instance()); });
  bus.AddListener<DxlEventChannel::ResetDeviceFlags>(this, [this](DxlEventChannel::ResetDeviceFlags& e) {
    dxl = e.manager;
    // Written directly instead of through SetCollected, so the cleared value is not published. The
    // flag comes back below if the current document says the gift was collected.
    QFPlayerPrefs::SetPref(Key(), false);
    bool hasKey = false;
    if (Synced() && dxl != nullptr && DocumentSaysCollected(dxl->currentDocument, &hasKey) && !Collected()) SetCollected(true);
  });
  if (!Collected()) ListenToRounds();
  // Announced last, so whoever receives the manager from this message gets one whose listeners are
  // already attached.
  bus.Publish(std::make_shared<StickyChannel::ProviderRequestAsync<AppUpdateGiftManager>>(this));
}

AppUpdateGiftManager::~AppUpdateGiftManager() {
  // The listeners capture this, so they must not outlive the object.
  EventBus::Instance().RemoveAllListeners(this);
  // Whoever asks the bus later (the debug commands) must not be handed a manager that has gone.
  WithdrawProvider(this);
}

void AppUpdateGiftManager::ListenToRounds() {
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<GameChannel::StartGame>(this, [this](auto&) {
    // Set even when showing at game start is switched off, because AtDxlManager relies on it to
    // know that a game is on.
    gameRunning = true;
    if (module->show_at_game_start.AsBool() && ShouldShowGiftModal()) ShowModal();
  });
  bus.AddListener<GameChannel::BeforeStopGame>(this, [this](auto&) { gameRunning = false; });
  bus.AddListener<ShopChannel::GiftModalClaimed>(this, [](ShopChannel::GiftModalClaimed& e) {
    if (e.giftType != ShopChannel::GiftModalClaimed::GiftType::Update) return;
    if (e.currency != CurrencyName::Magic) {
      Logger::Error("App update gift claim: only magic is implemented");
      return;
    }
    // The credit was already requested by ClaimUpdateGiftReward before the modal opened, so this
    // publishes only the visual change. With a balance of 150 and a gift of 50, the display goes
    // from 100 to 150.
    const int balance = CurrentMagicBalance();
    EventBus::Instance().Publish(CurrenciesChannel::CurrencyQuantityVisualUpdate<Currency::Magic>(
        balance - e.currencyQuantity, balance, CurrencyUpdateSource::UpdateReward));
  });
}

// One key serves both the local settings and the document's custom data. It is built from the
// gift's version, not the app's.
std::string AppUpdateGiftManager::Key() const { return CollectedKey(module->valid_version.AsString()); }

bool AppUpdateGiftManager::Synced() const { return module->sync_with_dxl.AsBool(); }

bool AppUpdateGiftManager::Collected() const { return QFPlayerPrefs::GetPref(Key(), false); }

void AppUpdateGiftManager::SetCollected(bool value) {
  QFPlayerPrefs::SetPref(Key(), value);
  if (Synced()) EventBus::Instance().Publish(DxlEventChannel::CustomDataUpdated(Key(), std::string(Text(value)), true));
}

// Two answers come back: hasKey tells whether the document mentions the gift at all, so a false
// result with hasKey set is an explicit "not collected".
bool AppUpdateGiftManager::DocumentSaysCollected(const DXLDocument* document, bool* hasKey) const {
  *hasKey = false;
  if (document == nullptr || !document->success) return false;
  const Json* custom = document->projectCustomDataFields();
  if (custom == nullptr || !custom->is_object() || !custom->contains(Key())) return false;
  *hasKey = true;
  const Json& value = (*custom)[Key()];
  // Takes a JSON boolean or the text that SetCollected publishes; any other kind of value counts
  // as not collected.
  if (value.is_boolean()) return value.get<bool>();
  return value.is_string() && value.get<std::string>() == "True";
}

void AppUpdateGiftManager::AtDxlManager(DXLManager* manager) {
  dxl = manager;
  bool hasKey = false;
  const bool documentCollected = Synced() && dxl != nullptr && DocumentSaysCollected(dxl->currentDocument, &hasKey);
  // Collected wins from either side: a document that says yes sets the local flag, and a local yes
  // is published over a document that says no. Without the key neither side changes.
  if (hasKey) {
    if (documentCollected && !Collected()) {
      Logger::Info("DXL says we already collected, mark local Collected to true!");
      SetCollected(true);
    } else if (!documentCollected && Collected()) {
      EventBus::Instance().Publish(DxlEventChannel::CustomDataUpdated(Key(), std::string(Text(true)), true));
    }
  }
  // With synchronisation on, a check at game start fails while dxl is null; this repeats it once
  // the manager arrives mid-game.
  if (gameRunning && ShouldShowGiftModal()) ShowModal();
}

bool AppUpdateGiftManager::VersionMatches(const VersionNumber& app, const std::string& giftVersion) {
  try {
    const VersionNumber gift = ConfigVersion::ParseVersion(giftVersion);
    // Only major and minor count: app 3.4.9 matches gift 3.4.1, but 3.5.0 does not.
    return app.Major == gift.Major && app.Minor == gift.Minor;
  } catch (const std::exception& exception) {
    Logger::Error(std::string(kParseError) + exception.what());
    return false;
  }
}

bool AppUpdateGiftManager::VersionMatch() const {
  // appVersion() runs before VersionMatches enters its own try block, so an exception from it has
  // to be caught here.
  try {
    return VersionMatches(appVersion(), module->valid_version.AsString());
  } catch (const std::exception& exception) {
    Logger::Error(std::string(kParseError) + exception.what());
    return false;
  }
}

// More than a query: for a player judged new it also stores the collected flag, so call it only
// when that decision may be made.
bool AppUpdateGiftManager::ShouldShowGiftModal() {
  if (Synced() && dxl == nullptr) {
    Logger::Info("NOT showing modal because DXL is not ready!");
    return false;
  }
  // Without the statistics or, when synchronised, the document, the decision waits.
  if (stats == nullptr || (Synced() && dxl->currentDocument == nullptr)) return false;
  bool collected = Collected();
  const bool match = VersionMatch();
  const int lifetime = Synced() ? dxl->currentDocument->GetCurrentProjectLifetime() : QFSessionID::GetUserLifetime();
  // One played game with lifetime 0 is a new user; two games, or a lifetime of 1, is not.
  const bool aged = stats->GetNumPlayedGames() > 1 || lifetime > 0;
  if (!aged) {
    Logger::Info("Marking collected TRUE because we think this is a new user!");
    SetCollected(true);
    // Keeps the local copy in step with the stored flag for the log line and the result.
    collected = true;
  }
  Logger::Info(std::string("conditions for showing modal: Collected=") + Text(collected) + " VersionMatch=" + Text(match) +
               " Lifetime=" + Text(aged));
  return !collected && match && aged;
}

void AppUpdateGiftManager::ClaimUpdateGiftReward() {
  if (Collected()) return;
  // The keeper of the named currency applies this amount. The flag is set afterwards, so an
  // exception leaving Publish leaves the gift uncollected.
  EventBus::Instance().Publish(CurrenciesChannel::UpdateCurrencyByName{module->GetCurrencyName(), module->currency_quantity.AsInt(),
                                                                       CurrencyUpdateSource::UpdateReward});
  SetCollected(true);
}

// Claiming comes before opening, so the grant does not depend on what the player does in the
// modal. An exception from the claim is logged and the modal still opens.
void AppUpdateGiftManager::ShowModal() {
  Logger::Info("Showing App update gift modal, mark Collected to true");
  try {
    ClaimUpdateGiftReward();
  } catch (const std::exception& exception) {
    Logger::Exception(exception);
  }
  EventBus::Instance().Publish(NavigationChannel::Open(
      std::make_shared<RAVazuruzud::QFNavigationChannel::GiftScreen>(QFScreen::ScreenType::Modal, std::any())));
}

// Checks at once, regardless of gameRunning and show_at_game_start.
void AppUpdateGiftManager::CheckAndShowModal() {
  if (ShouldShowGiftModal()) ShowModal();
}

void AppUpdateGiftManager::Reset() {
  SetCollected(false);
  // Dropped first so that ListenToRounds does not add its handlers on top of those from the
  // constructor.
  EventBus::Instance().RemoveAllListeners(this);
  ListenToRounds();
}

}  // namespace Quenfold
