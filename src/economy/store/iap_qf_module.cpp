/*
 * Turns the shop_manager_type setting into product catalogs and a shop manager, and ties their
 * lifetime to the app's start and close. AtStartApp builds the managers, puts a registry made from
 * this module in CurrencyAssets and then starts IAPLayer, whose one callback reports the module as
 * loaded. The layer gets a bare pointer to the purchase manager, so AtCloseApp has to take the
 * layer down first. GetProductProviders and AddXpromoSalePackage read the same setting but make
 * nothing of their own: they work on the shared catalog instances.
 */
#include "economy/store/iap_qf_module.h"

#include <algorithm>
#include <memory>
#include <string>

#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "core/modules/module_registry.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "basement/basement_qf_module.h"
#include "basement/default_power_packages.h"
#include "economy/diamonds/diamonds_qf_module.h"
#include "economy/packages/catalogs.h"
#include "economy/packages/currency_assets.h"
#include "economy/packages/keep_multiplier_packages.h"
#include "economy/store/diamond_shop_manager.h"
#include "economy/shop_type.h"
#include "economy/store/iap_layer.h"
#include "economy/store/store_iap_currency_assets.h"
#include "economy/store/order_data_manager.h"
#include "economy/store/order_id_history_manager.h"
#include "economy/store/purchase_manager.h"
#include "economy/store/shop_managers.h"
#include "economy/store/splittest_packages.h"
#include "economy/store/store_iap_initializer.h"
#include "economy/store/upsale_shop_manager.h"
#include "platform/system/application.h"

namespace Quenfold::QFIAP {

namespace {
const ModuleRegistration<IAPQFModule> iapQfModuleRegistration;
}  // namespace

IAPQFModule::IAPQFModule() = default;
// Closing may already have happened, and repeating it is expected: the owned pointers are null by
// then and the Flush sits behind a null test.
IAPQFModule::~IAPQFModule() { AtCloseApp(); }

// The welcome-package module lives in a later layer; the diamond shop manager looks it up by name
// when a shop is chosen, so its start order does not matter here.
std::vector<ModuleClass> IAPQFModule::GetOptionalDependencies() const {
  return {ModuleClassOf<BasementQFModule>(), ModuleClassOf<DiamondsQFModule>()};
}

// The returned pointers lead to shared catalog instances, so the caller must not delete them. The
// type must match exactly, case included. A new type needs a branch both here and in AtStartApp,
// or it throws here and gets no shop manager there.
std::vector<IProductProvider*> IAPQFModule::GetProductProviders() const {
  const std::string type = shop_manager_type.AsString();
  if (type == "magic") return {&DefaultMagicPackages::Instance()};
  if (type == "magic_and_diamonds") {
    return {&DefaultDiamondPackages::Instance(), &WelcomeDiamondPackages::Instance(), &NarrowLossShopPackage::Instance(),
            &DefaultPiggyBankPackages::Instance()};
  }
  if (type == "sdr1_magic_and_diamonds") {
    return {&WelcomeMagicPackages::Instance(), &DefaultDiamondPackages::Instance(), &NarrowLossShopPackage::Instance(),
            &DefaultPiggyBankPackages::Instance(), &DefaultKeepMultiplierPackages::Instance()};
  }
  if (type == "magic_orlun") {
    return {&WelcomeMagicPackages::Instance(), &OrlunSplittestPackages::Instance(), &PowerCatalogSlot::Instance(),
            &DefaultMagicOrlunPackages::Instance()};
  }
  if (type == "magic_cravel") {
    return {&WelcomeMagicPackages::Instance(), &CravelSplitTestPackages::Instance(), &DefaultMagicOrlunPackages::Instance()};
  }
  if (type == "versus") throw Exception(versusMessage);
  throw Exception(unknownTypeMessage);
}

// A null module gives an empty type, which takes the same branch as "magic".
void IAPQFModule::AddXpromoSalePackage(const IAPQFModule* module, const std::string& sku, PayingStatus payingStatus) {
  const std::string type = module != nullptr ? module->shop_manager_type.AsString() : std::string();
  const std::vector<ShopType> saleShop = {ShopType::sale()};
  if (type == "magic_orlun" || type == "magic_cravel") {
    DefaultMagicOrlunPackages& catalog = DefaultMagicOrlunPackages::Instance();
    // A sku the catalog already has ends the call here, so repeating a campaign neither replaces
    // its package nor asks the store to fetch again.
    if (catalog.GetPackage(sku) != nullptr) return;
    catalog.AddXpromoPackage(sku, payingStatus, OfferType::sale, saleShop);
  } else {
    DefaultMagicPackages& catalog = DefaultMagicPackages::Instance();
    if (catalog.GetPackage(sku) != nullptr) return;
    catalog.AddXpromoPackage(sku, payingStatus, OfferType::sale, saleShop);
  }
  StoreIAP::StoreIAPInitializer::FetchNewPackages();
}

void IAPQFModule::AtStartApp() {
  const std::string type = shop_manager_type.AsString();
  if (type == "versus") throw Exception(versusMessage);
  if (type == "magic") {
    shopManager = std::make_unique<RAVazuruzud::MagicShopManager>();
  } else if (type == "magic_orlun" || type == "magic_cravel") {
    auto orlun = std::make_unique<OrlunMagicShopManager>();
    // Announce has to come before the move, which leaves orlun null.
    orlun->Announce();
    shopManager = std::move(orlun);
  } else if (type == "magic_and_diamonds" || type == "sdr1_magic_and_diamonds") {
    shopManager = std::make_unique<Diamonds::DiamondShopManager>(has_convert_during_round.AsBool());
  } else if (!shopManager) {
    // An unknown type is only logged here, and GetShopManager() then returns null.
    Logger::Error(noShopManagerMessage);
  }
  purchaseManager = std::make_unique<PurchaseManager>();
  // When an upsale manager already exists elsewhere, none is made and GetUpsaleShopManager()
  // returns null for this module.
  if (has_upsale_shop.AsBool() && UpsaleShopManager::Instance() == nullptr) upsaleShopManager = std::make_unique<UpsaleShopManager>(this);
  orderIdHistory = std::make_unique<OrderIDHistoryManager>();
  orderDataManager = std::make_unique<OrderDataManager>();
  // The registry lists the catalogs before the store layer restores a purchase from it.
  CurrencyAssets::SetInstance(std::make_unique<QFIAP::StoreIAP::StoreIAPCurrencyAssets>(*this));
  if (platform::Application::IsDebugBuild()) {
    DebugChannel::AddDebugFunctionWithParam buy;
    buy.name = buyCommand;
    // The command line repeats its commands at every round start; a purchase is made once a run.
    buy.functionWithParam = [bought = std::make_shared<std::vector<std::string>>()](const std::string& sku) {
      // The list sits behind a shared_ptr so that copies of this function share it; with a list of
      // its own, each copy would buy again. The sku is noted before the package is looked up, so
      // an unknown one is logged once and later calls with it do nothing.
      if (std::find(bought->begin(), bought->end(), sku) != bought->end()) return;
      bought->push_back(sku);
      CurrencyPackage* package = CurrencyAssets::Instance().GetPackage(sku);
      if (package == nullptr) {
        Logger::Error("Store/Buy: no package " + sku);
        return;
      }
      EventBus::Instance().Publish(IAPChannel::PurchaseStart(package));
    };
    EventBus::Instance().Publish(buy);
  }
  // Loaded whatever the store says: a store that never starts must not hold up the game.
  IAPLayer::Instance().Init(purchaseManager.get(), init_countdown_duration.AsInt(), [this](bool) { ModuleLoaded(true); });
}

// Takes things down from user to used: the layer holds the purchase manager's raw pointer and a
// callback that captures this module, so it goes before either can vanish.
void IAPQFModule::AtCloseApp() {
  IAPLayer::ResetInstance();
  StoreIAP::StoreIAPInitializer::ResetInstance();
  purchaseManager.reset();
  shopManager.reset();
  upsaleShopManager.reset();
  OrderIDHistoryManager::ResetInstance();
  // Null when the module never started, for example after the "versus" exception, or when it was
  // closed before.
  if (orderIdHistory) orderIdHistory->Flush();
  orderIdHistory.reset();
  OrderDataManager::ResetInstance();
  orderDataManager.reset();
}

}  // namespace Quenfold::QFIAP
