#include "economy/store/store_iap_currency_assets.h"

#include <exception>
#include <memory>
#include <vector>

#include "core/base/qf_model.h"
#include "core/util/logger.h"
#include "economy/store/iap_qf_module.h"

namespace Quenfold::QFIAP::StoreIAP {

namespace {

std::vector<IProductProvider*> ProvidersOf(const IAPQFModule* module) {
  if (module == nullptr) return {};
  try {
    return module->GetProductProviders();
  } catch (const std::exception& error) {
    // A registry without catalogs sells nothing; the shop kind's error is the module's to report.
    Logger::Exception(error);
    return {};
  }
}

// None before the module manager has started: the purchase module sets the registry again when
// the game starts.
const IAPQFModule* BuildModule() {
  IAPQFModule* module = nullptr;
  try {
    QFModel::TryGetQFModule(module);
  } catch (const std::exception&) {
    return nullptr;
  }
  return module;
}

// The registry the game makes at first use is this one.
[[maybe_unused]] const bool storeIapCurrencyAssetsRegistered = [] {
  CurrencyAssets::SetMakerAtFirstUse([] { return std::make_unique<StoreIAPCurrencyAssets>(); });
  return true;
}();

}  // namespace

StoreIAPCurrencyAssets::StoreIAPCurrencyAssets() : CurrencyAssets(ProvidersOf(BuildModule())) {}

StoreIAPCurrencyAssets::StoreIAPCurrencyAssets(const IAPQFModule& module) : CurrencyAssets(ProvidersOf(&module)) {}

}  // namespace Quenfold::QFIAP::StoreIAP
