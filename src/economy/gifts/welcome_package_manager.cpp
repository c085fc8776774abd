/*
 * Decides whether a one-time offer may be shown and records its first showing and its claim as
 * flags in the cloud document. The manager waits on the bus for the tutorial storage and an active
 * document, then announces itself once. Facts gathers the conditions and IsWelcomePackageValid
 * judges them. Changes are made on a copy of the stored object, which is published as a custom
 * data update. A debug switch shared by the whole process stands apart from these checks.
 */
#include "economy/gifts/welcome_package_manager.h"

#include <memory>
#include <string>

#include "account/dxl/dxl_document.h"
#include "account/dxl_event_channel.h"
#include "account/dxl_manager.h"
#include "core/bus/announced_provider.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/json.h"
#include "economy/currencies_channel.h"
#include "economy/gifts/magic_balance.h"
#include "economy/shop_channel.h"
#include "platform/system/application.h"
#include "ui/ftue_storage.h"

namespace Quenfold {

bool IsWelcomePackageValid(const WelcomePackageSettings& settings, const WelcomePackageFacts& facts,
                           bool ignoreRegisterDate) {
  if (!facts.ready || !settings.enabled) return false;
  // ignoreRegisterDate lifts only the age limit; all the other conditions still apply. With the
  // default 72, exactly 72.0 hours passes.
  if (!ignoreRegisterDate && facts.hoursSinceRegister > settings.maxHoursAfterRegister) return false;
  if (facts.magicBalance != 0) return false;
  // Either claim record is enough to refuse. The document must be present because
  // claimedInDocument is false merely by default without one.
  if (!facts.hasDocument || facts.claimedInSession || facts.claimedInDocument) return false;
  if (facts.payingStatus != PayingStatus::nonPayer) return false;
  // The welcome gift needs this same flow to be unfinished, so the two offers are not valid at the
  // same time.
  return facts.welcomeGiftFinished;
}

namespace {
bool welcomeOfferForced = false;

using FtueProvider = StickyChannel::ProviderRequestAsync<IFtueStorage>;
using DxlProvider = StickyChannel::ProviderRequestAsync<DXLManager>;
using PackageProvider = StickyChannel::ProviderRequestAsync<WelcomePackageManager>;

// The stored "welcomePackage" object, or a new one when absent or not an object.
Json StoredState(const DXLDocument& document) {
  const Json* custom = document.projectCustomDataFields();
  if (custom == nullptr || !custom->is_object() || !custom->contains(WelcomePackageManager::kDataKey)) return Json::object();
  const Json& state = (*custom)[WelcomePackageManager::kDataKey];
  // Returned by value, so callers edit a copy and the document in memory is not touched by their
  // changes.
  return state.is_object() ? state : Json::object();
}

// The type is checked before the conversion, so a missing key or a flag stored as the number 1
// counts as false instead of raising.
bool Flag(const Json& state, const char* key) {
  return state.contains(key) && state[key].is_boolean() && state[key].get<bool>();
}

// Sends the whole object under its key, which is why AlertIconShown and Claim start from
// StoredState: keys they do not set are carried over.
void Publish(const Json& state) {
  EventBus::Instance().Publish(DxlEventChannel::CustomDataUpdated(WelcomePackageManager::kDataKey, state, true));
}
}  // namespace

WelcomePackageManager::WelcomePackageManager(WelcomePackageSettings settings) : settings(settings) {
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<DxlProvider>(this, [this](DxlProvider& e) {
    dxl = e.Instance();
    TryBecomeReady();
  });
  bus.AddListener<FtueProvider>(this, [this](FtueProvider& e) {
    ftue = e.Instance();
    TryBecomeReady();
  });
  // The document can arrive after both providers have been announced, so its updates have to retry
  // as well.
  bus.AddListener<DxlEventChannel::DocumentUpdate>(this, [this](auto&) { TryBecomeReady(); });
}

WelcomePackageManager::~WelcomePackageManager() {
  EventBus::Instance().RemoveAllListeners(this);
  // The badge and the shop hold the manager from its announcement.
  WithdrawProvider(this);
}

bool WelcomePackageManager::HasDocument() const { return dxl != nullptr && dxl->currentDocument != nullptr; }

void WelcomePackageManager::TryBecomeReady() {
  if (isReady || ftue == nullptr || !HasDocument() || !dxl->isActive) return;
  // Set before publishing, so a call made during the announcement cannot send a second one.
  isReady = true;
  EventBus::Instance().Publish(std::make_shared<PackageProvider>(this));
}

WelcomePackageFacts WelcomePackageManager::Facts() const {
  WelcomePackageFacts facts;
  facts.ready = isReady;
  facts.claimedInSession = claimedInThisSession;
  // Until the manager is ready, dxl and ftue may still be null, so the reads below must not run.
  // The session flag needs neither and is filled in before.
  if (!isReady) return facts;
  // Readiness is not taken back when the document goes away, so its presence is tested again for
  // each snapshot.
  facts.hasDocument = HasDocument();
  if (facts.hasDocument) {
    const DXLDocument& document = *dxl->currentDocument;
    facts.hoursSinceRegister = (document.GetResponseDate() - document.GetRegisterDate()) / 3600.0;
    facts.claimedInDocument = Flag(StoredState(document), kClaimedKey);
  }
  facts.magicBalance = CurrentMagicBalance();
  facts.payingStatus = dxl->GetPayingStatus(false);
  facts.welcomeGiftFinished = ftue->HasFinished(kWelcomeGiftKey);
  return facts;
}

bool WelcomePackageManager::IsValid(bool ignoreRegisterDate) { return IsWelcomePackageValid(settings, Facts(), ignoreRegisterDate); }

void WelcomePackageManager::AlertIconShown() {
  if (!HasDocument()) return;
  Json state = StoredState(*dxl->currentDocument);
  if (Flag(state, kShownKey)) return;
  EventBus::Instance().Publish(ShopChannel::WelcomePackageAvailable{});
  state[kShownKey] = true;
  Publish(state);
}

void WelcomePackageManager::Claim() {
  if (!HasDocument()) return;
  // Set before the update is published, so a listener that asks for validity is already refused,
  // even if the document still holds the old flag.
  claimedInThisSession = true;
  Json state = StoredState(*dxl->currentDocument);
  // Shown is set together with claimed, so a package bought before its badge appeared is not
  // announced as available afterwards.
  state[kShownKey] = true;
  state[kClaimedKey] = true;
  Publish(state);
}

void WelcomePackageManager::ForceOffer(bool forced) { welcomeOfferForced = forced; }

// ForceOffer stores its value in any build; the restriction to debug builds is applied here, when
// it is read.
bool WelcomePackageManager::OfferForced() { return welcomeOfferForced && platform::Application::IsDebugBuild(); }

void WelcomePackageManager::Reset() {
  if (!platform::Application::IsDebugBuild()) return;
  // Starts from an empty object instead of the stored one, so only the two flags are sent, each
  // written as false.
  Json state = Json::object();
  state[kShownKey] = false;
  state[kClaimedKey] = false;
  Publish(state);
}

}  // namespace Quenfold
