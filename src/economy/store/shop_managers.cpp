/*
 * Decides which shop opens and makes the deciding manager known on the event bus. A manager
 * listens for opened shops to remember the last one, and is announced through a sticky event that
 * is withdrawn when it is destroyed. The choice rests on the Magic balance and paying status in
 * one manager, on nothing in the simple one, and on a running special sale in the one derived from
 * it.
 */
#include "economy/store/shop_managers.h"

#include <memory>
#include <string>

#include "account/user_manager.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/storage/qf_player_prefs.h"
#include "core/storage/qf_session_id.h"
#include "core/util/exceptions.h"
#include "economy/currencies_channel.h"
#include "economy/currency.h"
#include "economy/shop_channel.h"
#include "economy/store/special_sale.h"
#include "economy/store/welcome_shop_flag.h"

namespace Quenfold {

using QFIAP::ShopType;

bool WelcomeShopFlag::WasShown() { return QFPlayerPrefs::GetPref(kKey, false); }

void WelcomeShopFlag::SetShown(bool shown) { QFPlayerPrefs::SetPref(kKey, shown); }

// Both must hold: with a lifetime of 1 and no earlier showing it may show, at 2 it no longer can.
bool WelcomeShopFlag::CanShow() { return !WasShown() && QFSessionID::GetUserLifetime() < 2; }

namespace {

// Being noreturn, it lets the GetShopForType functions end in this call without returning a value.
[[noreturn]] void NotImplemented(ShopType::Type type) {
  throw Exception(std::string(ShopType::TypeName(type)) + " shop type not implemented in GetShopForType!");
}

template <class Manager>
void AttachShopListeners(Manager* manager) {
  EventBus::Instance().AddListener<ShopChannel::ShopModalOpened>(
      manager, [manager](ShopChannel::ShopModalOpened& e) { manager->lastOpenedShop = e.shopModel; });
}

template <class Manager>
void AnnounceShopManager(Manager* manager) {
  EventBus::Instance().Publish(
      std::make_shared<StickyChannel::ProviderRequestAsync<RAVazuruzud::IShopManager>>(static_cast<RAVazuruzud::IShopManager*>(manager)));
}

// Removes the sticky events of this type, whoever published them, so only a manager that announced
// itself should call it.
void WithdrawShopManager() { EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<RAVazuruzud::IShopManager>>(); }

}  // namespace

namespace RAVazuruzud {

MagicShopManager::MagicShopManager() {
  AttachShopListeners(this);
  AnnounceShopManager(this);
}

MagicShopManager::~MagicShopManager() { WithdrawShopManager(); }

ShopType MagicShopManager::GetValidShopToOpen() {
  // -1 stands for no answer and leads to the default shop like any balance other than 0. The
  // callback writes to this local, so it counts only if it runs during Publish.
  int magic = -1;
  EventBus::Instance().Publish(CurrenciesChannel::GetAvailableCurrency<Currency::Magic>(
      [&magic](int quantity, std::int64_t) { magic = quantity; }));
  if (magic != 0) return ShopType::defaultShop();
  // Without a UserManager the player is taken for a nonPayer, so the welcome shop remains
  // possible.
  const PayingStatus status = UserManager::HasInstance() ? UserManager::Instance().UserPayingStatus() : PayingStatus::nonPayer;
  if (WelcomeShopFlag::CanShow() && status == PayingStatus::nonPayer) return ShopType::welcomeShop();
  return ShopType::zeroShop();
}

ShopType MagicShopManager::GetShopForType(ShopType::Type type) {
  switch (type) {
    case ShopType::Type::defaultShop: return ShopType::defaultShop();
    case ShopType::Type::zeroShop: return ShopType::zeroShop();
    case ShopType::Type::welcomeShop: return ShopType::welcomeShop();
    default: NotImplemented(type);
  }
}

}  // namespace RAVazuruzud

MagicSimpleShopManager::~MagicSimpleShopManager() {
  // A manager that never announced itself must not withdraw another's announcement.
  if (announced_) WithdrawShopManager();
}

void MagicSimpleShopManager::Announce() {
  // Listeners are attached before the announcement, so the manager is already listening when
  // others receive it.
  AttachListeners();
  AnnounceShopManager(this);
  announced_ = true;
}

void MagicSimpleShopManager::AttachListeners() { AttachShopListeners(this); }

ShopType MagicSimpleShopManager::GetValidShopToOpen() { return ShopType::defaultShop(); }

ShopType MagicSimpleShopManager::GetShopForType(ShopType::Type type) {
  if (type == ShopType::Type::defaultShop) return ShopType::defaultShop();
  NotImplemented(type);
}

void OrlunMagicShopManager::AttachListeners() {
  // The base call keeps lastOpenedShop up to date; the listener below only adds the source for the
  // sale check.
  MagicSimpleShopManager::AttachListeners();
  EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<DashboardEventsManager>& e) { dashboardEventsManager = e.Instance(); });
}

bool OrlunMagicShopManager::IsSpecialSaleEventActive() const { return IsSpecialSaleActive(dashboardEventsManager); }

// Asked anew at each call, so the answer follows the sale as it starts and ends.
ShopType OrlunMagicShopManager::GetValidShopToOpen() {
  return IsSpecialSaleEventActive() ? ShopType::specialSaleEventShop() : ShopType::defaultShop();
}

}  // namespace Quenfold
