/*
 * Decides whether a follow-up shop can be offered after a purchase in the default shop, and builds
 * its model. Bus listeners record the last package bought, the type of the last shop closed and
 * the paying status from before the purchase. IsUpsaleShopValid combines these records into a
 * model, and ClearUpsaleData drops them so that an old purchase cannot lead to another offer.
 */
#include "economy/store/upsale_shop_manager.h"

#include <memory>

#include "account/user_manager.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "economy/iap_channel.h"
#include "economy/shop/shop_model.h"
#include "economy/shop_channel.h"
#include "economy/store/iap_qf_module.h"
#include "events/dashboard_events_manager.h"
#include "platform/system/application.h"

namespace Quenfold::QFIAP {

namespace {
using EventsProvider = StickyChannel::ProviderRequestAsync<DashboardEventsManager>;
using UpsaleManagerProvider = StickyChannel::ProviderRequestAsync<UpsaleShopManager>;
}  // namespace

UpsaleShopManager::UpsaleShopManager(IAPQFModule* module) : module(module) {
  instance_ = this;
  AttachListeners();
}

UpsaleShopManager::~UpsaleShopManager() {
  EventBus::Instance().RemoveAllListeners(this);
  // Cleared only if it still points here, so destroying an older manager does not unregister a
  // newer one.
  if (instance_ == this) instance_ = nullptr;
}

void UpsaleShopManager::AttachListeners() {
  if (listenersAttached) return;
  listenersAttached = true;
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<IAPChannel::PurchaseEnd>(this, [this](IAPChannel::PurchaseEnd& e) {
    if (e.result == PurchaseResult::success) lastPurchasePackage = e.package;
  });
  bus.AddListener<ShopChannel::ShopModalOpened>(this, [this](ShopChannel::ShopModalOpened& e) {
    // Only the default shop starts a new record; opening another type leaves the earlier one
    // untouched.
    if (e.shopModel == nullptr || e.shopModel->GetShopType().type != ShopType::Type::defaultShop) return;
    userPurchasedInLastShop = false;
    // Taken at opening because a purchase may change the status, and the upsale model is built
    // with the one from before. Without a user manager the user counts as a non-payer.
    payingStatusBeforePurchase = UserManager::HasInstance() ? UserManager::Instance().UserPayingStatus() : PayingStatus::nonPayer;
  });
  bus.AddListener<ShopChannel::ShopModalFinished>(this, [this](ShopChannel::ShopModalFinished& e) {
    if (e.shopModel == nullptr) return;
    lastClosedShopType = e.shopModel->GetShopType();
    userPurchasedInLastShop = e.userPurchased;
  });
  bus.AddListener<EventsProvider>(this, [this](EventsProvider& e) { eventsManager = e.Instance(); });
  // The store may answer after this manager is gone.
  bus.Publish(IAPChannel::PackagesStatus(this, [this, alive = std::weak_ptr<bool>(alive)] {
    if (!alive.expired()) packagesLoaded = true;
  }));
  bus.Publish(std::make_shared<UpsaleManagerProvider>(this));
}

bool UpsaleShopManager::ModuleHasUpsaleShop() const { return module != nullptr && module->has_upsale_shop.AsBool(); }

// Not a plain query: once the checks pass, it replaces upsaleShopModel. The model is stored even
// if it has no package to sell and the answer is false, so use it only after true.
bool UpsaleShopManager::IsUpsaleShopValid() {
  if (!packagesLoaded || !lastClosedShopType || lastClosedShopType->type != ShopType::Type::defaultShop) return false;
  if (lastPurchasePackage == nullptr || !userPurchasedInLastShop || !ModuleHasUpsaleShop()) return false;
  // A running sale event rules the offer out. While no events manager has been provided, this
  // check is skipped.
  if (eventsManager != nullptr) {
    const DashboardEvent* active = eventsManager->GetActiveEvent();
    if (active != nullptr && active->IsSaleEvent()) return false;
  }
  upsaleShopModel = std::make_shared<ShopModel>(ShopType::upsaleShop(), OfferType::none, payingStatusBeforePurchase,
                                                *lastClosedShopType, lastPurchasePackage);
  // Read without a refetch: an empty upsale list would ask the registry for the shop's packages.
  return upsaleShopModel->GetLowestPricePackage() != nullptr;
}

// Treats each default-shop package in turn as the one just bought and keeps the first offer that
// has something to sell. If none does, upsaleShopModel is left as it was.
bool UpsaleShopManager::PrepareDebugOffer() {
  if (!platform::Application::IsDebugBuild()) return false;
  const PayingStatus status = UserManager::HasInstance() ? UserManager::Instance().UserPayingStatus() : PayingStatus::nonPayer;
  ShopModel defaultShop(ShopType::defaultShop(), OfferType::none, status, std::nullopt, true);
  for (CurrencyPackage* package : defaultShop.GetPackages()) {
    auto offer = std::make_shared<ShopModel>(ShopType::upsaleShop(), OfferType::none, status, ShopType::defaultShop(), package);
    if (offer->GetLowestPricePackage() == nullptr) continue;
    upsaleShopModel = offer;
    return true;
  }
  return false;
}

// With the package and the closed shop type gone, IsUpsaleShopValid returns false until another
// purchase succeeds and another default shop closes.
void UpsaleShopManager::ClearUpsaleData() {
  upsaleShopModel.reset();
  lastPurchasePackage = nullptr;
  lastClosedShopType.reset();
}

}  // namespace Quenfold::QFIAP
