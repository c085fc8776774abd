#include "economy/debug/debug_shops.h"

#include <any>
#include <memory>

#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "economy/shop_type.h"
#include "economy/store/store_iap_initializer.h"
#include "economy/shop/welcome_package_shop.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "platform/system/application.h"

namespace Quenfold {

namespace {

using QF = RAVazuruzud::QFNavigationChannel;
using QFIAP::ShopType;

template <class Screen>
void Open(std::any args) {
  EventBus::Instance().Publish(NavigationChannel::Open(std::make_shared<Screen>(QFScreen::ScreenType::Modal), std::move(args)));
}

}  // namespace

void DebugShops::Start() {
  if (!platform::Application::IsDebugBuild()) return;
  QFBehaviour::Start();
  using Add = DebugChannel::AddDebugFunction;
  eventBus->Publish(Add("Shops/Set WelcomeShop Not Shown", [] { WelcomePackageShop::SetWelcomeShopModalShown(false); }));
  // The Orlun rounds have no opponent to lose to, so the offer is forced open.
  eventBus->Publish(Add("Shops/Open narrow loss shop", [] { Open<QF::NarrowLossShopScreen>(std::any(true)); }));
  eventBus->Publish(Add("Shops/Open default shop", [] { Open<QF::MagicShopScreen>(ShopType::defaultShop()); }));
  eventBus->Publish(Add("Shops/Open zero shop", [] { Open<QF::MagicShopScreen>(ShopType::zeroShop()); }));
  eventBus->Publish(Add("Shops/Open welcome shop", [] { Open<QF::MagicShopScreen>(ShopType::welcomeShop()); }));
  eventBus->Publish(Add("Shops/Next validation fail", [] { QFIAP::StoreIAP::StoreIAPInitializer::failNextValidation = true; }));
  eventBus->Publish(Add("Shops/Open shop", [] { Open<QF::MagicShopScreen>(ShopType::defaultShop()); }));
  eventBus->Publish(Add("Shops/Open new game shop", [] { Open<QF::NewGameShopScreen>(ShopType::newGameShop()); }));
  eventBus->Publish(Add("Shops/Open upsale shop", [] { Open<QF::UpsaleShopScreen>(ShopType::upsaleShop()); }));
  eventBus->Publish(Add("Update Gift/Open Modal", [] {
    EventBus::Instance().Publish(NavigationChannel::Open(std::make_shared<QF::GiftScreen>(QFScreen::ScreenType::Modal, std::any())));
  }));
}

}  // namespace Quenfold
