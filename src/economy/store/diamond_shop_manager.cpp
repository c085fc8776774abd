/*
 * Decides which shop the diamonds game opens and remembers the shops now open. Bus events feed it:
 * opened and finished events change the list of shops, and other messages deliver the converter
 * and the dashboard manager. Each decision reads the balances afresh over the bus rather than
 * keeping them. The constructor offers the manager to others through a sticky event, which the
 * destructor takes back.
 */
#include "economy/store/diamond_shop_manager.h"

#include <algorithm>
#include <string>

#include "account/user_manager.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/exceptions.h"
#include "economy/converters/currency_converter.h"
#include "economy/currencies_channel.h"
#include "economy/shop_channel.h"
#include "economy/store/special_sale.h"
#include "economy/store/welcome_shop_flag.h"
#include "economy/welcome_package_switch.h"

namespace Quenfold::Diamonds {

using QFIAP::ShopType;
using Converter = CurrencyConverter<Currency::Diamonds, Currency::Magic>;

bool DiamondShopManager::IsSpecialSaleEventActive() const { return IsSpecialSaleActive(dashboardEventsManager); }

DiamondShopManager::DiamondShopManager(bool hasConvertMagicDuringRound) : hasConvertMagicDuringRound(hasConvertMagicDuringRound) {
  IEventBus& bus = EventBus::Instance();
  // Shop modals and the convert modal share one list, so the last opened shop can be of either
  // kind.
  bus.AddListener<ShopChannel::ShopModalOpened>(this, [this](ShopChannel::ShopModalOpened& e) { Push(e.shopModel); });
  bus.AddListener<ShopChannel::ConvertDuringRoundOpened>(this, [this](ShopChannel::ConvertDuringRoundOpened& e) { Push(e.shopModel); });
  bus.AddListener<ShopChannel::ShopModalFinished>(this, [this](ShopChannel::ShopModalFinished& e) { Pop(e.shopModel); });
  bus.AddListener<ShopChannel::ConvertDuringRoundFinished>(this, [this](ShopChannel::ConvertDuringRoundFinished& e) { Pop(e.shopModel); });
  // The converter stays null until it is announced; until then Read reports that diamonds buy no
  // magic.
  bus.AddListener<Converter::Announcement>(this, [this](Converter::Announcement& e) { converter = e.Instance(); });
  bus.AddListener<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<DashboardEventsManager>& e) { dashboardEventsManager = e.Instance(); });
  // Published last, so that whoever receives the manager gets one that already listens.
  bus.Publish(std::make_shared<StickyChannel::ProviderRequestAsync<RAVazuruzud::IShopManager>>(this));
}

DiamondShopManager::~DiamondShopManager() {
  // A sticky event outlives its publishing, and this one carries a pointer to the manager being
  // destroyed.
  EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<RAVazuruzud::IShopManager>>();
}

// Compares pointers, not contents. A shop already listed keeps its place: with A and B open,
// opening A again still leaves B as the last one.
void DiamondShopManager::Push(const std::shared_ptr<QFIAP::ShopModel>& shop) {
  if (std::find(lastOpenedShops.begin(), lastOpenedShops.end(), shop) == lastOpenedShops.end()) lastOpenedShops.push_back(shop);
}

// Removes the shop wherever it stands, since modals need not finish in reverse order: with A and B
// open, the end of A leaves B. An unlisted shop is ignored.
void DiamondShopManager::Pop(const std::shared_ptr<QFIAP::ShopModel>& shop) {
  auto it = std::find(lastOpenedShops.begin(), lastOpenedShops.end(), shop);
  if (it != lastOpenedShops.end()) lastOpenedShops.erase(it);
}

std::shared_ptr<QFIAP::ShopModel> DiamondShopManager::GetLastOpenedShop() {
  return lastOpenedShops.empty() ? nullptr : lastOpenedShops.back();
}

// The callbacks write into a local, so the answers must come while Publish runs; a balance nobody
// answers stays 0. The conversion check needs the diamonds count and therefore follows.
DiamondShopManager::Balances DiamondShopManager::Read() const {
  Balances balances;
  EventBus::Instance().Publish(CurrenciesChannel::GetAvailableCurrency<Currency::Diamonds>(
      [&balances](int quantity, std::int64_t) { balances.diamonds = quantity; }));
  EventBus::Instance().Publish(CurrenciesChannel::GetAvailableCurrency<Currency::Magic>(
      [&balances](int quantity, std::int64_t) { balances.magic = quantity; }));
  balances.diamondsBuyMagic = converter != nullptr && converter->CanConvertAtLeastOne(balances.diamonds);
  return balances;
}

bool DiamondShopManager::CanOpenConvertShopDuringRound() {
  if (!hasConvertMagicDuringRound) return false;
  const Balances balances = Read();
  // Offered only when magic is used up and the diamonds pay for at least one conversion: with 1
  // magic left the answer is no.
  return balances.diamondsBuyMagic && balances.magic < 1;
}

bool DiamondShopManager::WelcomePackageOn() {
  try {
    return WelcomePackageSwitch::IsOn(ModuleManager());
  } catch (const InvalidOperationException&) {
    // Counts as switched off, which leaves the welcome shop possible.
    return false;  // before the modules are up
  }
}

// A player who can still play, with magic left or diamonds to convert, gets the regular or the
// sale shop. With 0 magic and too few diamonds, a non-payer whose welcome shop may still be shown
// gets that one, even during a sale, because the sale is looked at only afterwards.
ShopType DiamondShopManager::GetValidShopToOpen() {
  const Balances balances = Read();
  if (balances.magic > 0 || balances.diamondsBuyMagic) {
    return IsSpecialSaleEventActive() ? ShopType::specialSaleEventShop() : ShopType::defaultDiamondsShop();
  }
  // A switched-on welcome package is the new player's offer: the welcome shop gives way to it.
  const PayingStatus status = UserManager::HasInstance() ? UserManager::Instance().UserPayingStatus() : PayingStatus::nonPayer;
  if (!WelcomePackageOn() && WelcomeShopFlag::CanShow() && status == PayingStatus::nonPayer) {
    return ShopType::welcomeDiamondsShop();
  }
  return IsSpecialSaleEventActive() ? ShopType::specialSaleEventZeroShop() : ShopType::zeroDiamondsShop();
}

// Turns a bare type into this game's shop, so defaultShop becomes the diamonds one. Types without
// a case, such as upsell, throw, and callers must be ready for that.
ShopType DiamondShopManager::GetShopForType(ShopType::Type type) {
  switch (type) {
    case ShopType::Type::defaultShop: return ShopType::defaultDiamondsShop();
    case ShopType::Type::zeroShop: return ShopType::zeroDiamondsShop();
    case ShopType::Type::welcomeShop: return ShopType::welcomeDiamondsShop();
    case ShopType::Type::specialSaleEventShop: return ShopType::specialSaleEventShop();
    case ShopType::Type::specialSaleEventZeroShop: return ShopType::specialSaleEventZeroShop();
    case ShopType::Type::currencyInfoShop: return ShopType::diamondsPiggyBankCurrencyInfoShop();
    default: throw Exception(std::string(ShopType::TypeName(type)) + " shop type not implemented in GetShopForType!");
  }
}

}  // namespace Quenfold::Diamonds
