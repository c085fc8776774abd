#include "economy/store/store_iap_initializer.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "core/storage/key_value_settings.h"
#include "core/storage/qf_player_prefs.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "economy/currency_package.h"
#include "economy/packages/currency_assets.h"
#include "economy/store/iap_layer.h"
#include "economy/store/store_iap_purchase_event_data.h"
#include "platform/system/application.h"

namespace Quenfold::QFIAP::StoreIAP {

using platform::store::Product;
using platform::store::PurchaseProcessingResult;
using platform::store::PurchaseService;

namespace {
std::unique_ptr<StoreIAPInitializer>& instance() {
  static std::unique_ptr<StoreIAPInitializer> initializer;
  return initializer;
}
}  // namespace

StoreIAPInitializer& StoreIAPInitializer::Instance() {
  if (!instance()) instance().reset(new StoreIAPInitializer());
  return *instance();
}

void StoreIAPInitializer::ResetInstance() {
  if (instance()) PurchaseService::Instance().SetListener(nullptr);
  instance().reset();
}

StoreIAPInitializer::StoreIAPInitializer() {
  const std::vector<CurrencyPackage*> packages = CurrencyAssets::Instance().GetAllPackages();
  if (packages.empty()) throw Exception("StoreIAPInitializer is missing product providers");
  for (CurrencyPackage* package : packages) {
    const bool known = std::any_of(definitions_.begin(), definitions_.end(),
                                   [&](const auto& definition) { return definition.id == package->sku; });
    if (!known) definitions_.push_back({package->sku, platform::store::ProductType::Consumable, package->priceSku});
  }
}

void StoreIAPInitializer::Init(IAPLayer* layer) {
  iapLayer = layer;
  PurchaseService::Instance().Initialize(this, definitions_);
}

void StoreIAPInitializer::DoPurchase(const std::string& packageSku) { PurchaseService::Instance().InitiatePurchase(packageSku); }

void StoreIAPInitializer::RefreshPackages() {
  if (iapLayer == nullptr) return;
  for (const Product& product : PurchaseService::Instance().Products()) iapLayer->onIAPItemLoaded(product);
  iapLayer->SetState(IAPLayer::IAPState::packagesLoaded);
}

void StoreIAPInitializer::FetchNewPackages() {
  if (!instance()) return;
  StoreIAPInitializer& self = *instance();
  const bool started = PurchaseService::Instance().IsInitialized();
  for (CurrencyPackage* package : CurrencyAssets::Instance().GetAllPackages()) {
    const bool known = std::any_of(self.definitions_.begin(), self.definitions_.end(),
                                   [&](const auto& definition) { return definition.id == package->sku; });
    if (known) {
      // A sale package of an sku another catalog sells too: it takes the price the store gave.
      if (!started || self.iapLayer == nullptr || !package->displayPrice.empty()) continue;
      for (const Product& product : PurchaseService::Instance().Products()) {
        if (product.id == package->sku) self.iapLayer->onIAPItemLoaded(product);
      }
      continue;
    }
    self.definitions_.push_back({package->sku, platform::store::ProductType::Consumable, package->priceSku});
    if (self.iapLayer != nullptr) self.late_.push_back(self.definitions_.back());
  }
  // Before the store's start the new ones go with the rest; a store still starting hears of them
  // once it has.
  if (started) self.FetchLate();
}

void StoreIAPInitializer::FetchLate() {
  if (late_.empty() || iapLayer == nullptr) return;
  std::vector<platform::store::ProductDefinition> asked = std::exchange(late_, {});
  PurchaseService::Instance().FetchAdditionalProducts(asked, [this, asked, watch = liveness_.Watch()] {
    if (!platform::IsAlive(watch) || iapLayer == nullptr) return;
    for (const Product& product : PurchaseService::Instance().Products()) {
      const bool isNew = std::any_of(asked.begin(), asked.end(), [&](const auto& d) { return d.id == product.id; });
      if (isNew) iapLayer->onIAPItemLoaded(product);
    }
  });
}

void StoreIAPInitializer::RestorePurchases() {
  PurchaseService::Instance().RestoreTransactions([](bool success) {
    Logger::Info(success ? "Restore transactions success!" : "Restore transactions failed!");
  });
}

void StoreIAPInitializer::OnInitializeFailed(platform::store::InitializationFailureReason reason) {
  Logger::Error(std::string("Store initialisation failed: ") + platform::store::ToString(reason));
  if (iapLayer != nullptr) iapLayer->OnIAPItemsFailedToLoad();
}

void StoreIAPInitializer::OnInitialized() {
  RefreshPackages();
  FetchLate();
}

void StoreIAPInitializer::OnPurchaseFailed(const Product& product, platform::store::PurchaseFailureReason reason) {
  Logger::Error("Purchase of " + product.id + " failed: " + platform::store::ToString(reason));
  if (iapLayer == nullptr) return;
  const PurchaseResult result =
      reason == platform::store::PurchaseFailureReason::UserCancelled ? PurchaseResult::canceled : PurchaseResult::failed;
  iapLayer->onPurchaseFinishedAndValidated(product.id, result, std::nullopt);
}

bool StoreIAPInitializer::SkipValidation(const StoreIAPPurchaseEventData& data) {
  return data.IsFake() && platform::Application::IsDebugBuild();
}

PurchaseProcessingResult StoreIAPInitializer::ProcessPurchase(const Product& product) {
  const std::string& transaction = product.transactionID;
  if (!transaction.empty() && WasGranted(transaction)) {
    // Granted before (a store that completes twice, or a grant the disk did not take yet):
    // finished without a second grant, once the grant is on the disk.
    if (unstored_.contains(transaction)) {
      if (!KeyValueSettings::SaveDurably()) return PurchaseProcessingResult::Pending;
      unstored_.erase(transaction);
    }
    Logger::Warn("Purchase " + product.id + " was granted already; it is finished without a second grant");
    return PurchaseProcessingResult::Complete;
  }
  if (!transaction.empty() && !checking_.insert(transaction).second) return PurchaseProcessingResult::Pending;
  try {
    std::unique_ptr<StoreIAPPurchaseEventData> data = StoreIAPPurchaseEventData::Parse(product);
    if (transaction.empty()) {
      Logger::Error("Purchase " + product.id + " has an empty transaction id; refused");
      Finish(product, ReceiptCheck::refused);
    } else if (!failNextValidation && SkipValidation(*data)) {
      Logger::Info("Skipping validation!");
      Finish(product, ReceiptCheck::accepted);
    } else {
      // The product is copied: the check answers on a later frame.
      // An answer for an initializer that is gone (a restart in tests) is dropped.
      validator.ValidatePurchase(*data, [this, product, watch = liveness_.Watch()](ReceiptCheck check) {
        if (platform::IsAlive(watch)) Finish(product, check);
      });
    }
  } catch (const std::exception& e) {
    Logger::Exception(e);
    checking_.erase(transaction);
    if (iapLayer != nullptr) iapLayer->onPurchaseFinishedAndValidated(product.id, PurchaseResult::notValid, PurchaseResponse(transaction));
  }
  // Finished only through ConfirmPendingPurchase, once granted or refused.
  return PurchaseProcessingResult::Pending;
}

void StoreIAPInitializer::Finish(const Product& product, ReceiptCheck check) {
  const std::string& transaction = product.transactionID;
  checking_.erase(transaction);
  const PurchaseResponse response(transaction);
  if (iapLayer == nullptr) return;
  if (check == ReceiptCheck::accepted) {
    bool stored = false;
    {
      // The grant and its transaction id reach the disk in one write, or neither does: a stored
      // grant without its id would pay twice, an id without its grant not at all.
      KeyValueSettings::HoldSaves hold;
      const std::vector<std::string> before = GrantedTransactions();
      RememberGranted(transaction);
      try {
        iapLayer->onPurchaseFinished(product.id, PurchaseResult::success, response);
      } catch (const std::exception& e) {
        // Left open: the next start tries again.
        Logger::Exception(e);
        QFPlayerPrefs::SetPref(grantedTransactionsKey, before);
        iapLayer->onPurchaseFinishedAndValidated(product.id, PurchaseResult::notValid, response);
        return;
      }
      stored = KeyValueSettings::SaveDurably();
    }
    // Finished only once the grant is stored: until then the store delivers it again at the next
    // start, and the id stored with the grant keeps it from paying twice.
    if (stored) {
      PurchaseService::Instance().ConfirmPendingPurchase(product);
    } else {
      Logger::Error("Purchase " + product.id + " is granted but could not be stored; it stays open");
      unstored_.insert(transaction);
      // The next save of the settings tries again.
      QFPlayerPrefs::SetIsDirty(true);
    }
    iapLayer->onPurchaseFinishedAndValidated(product.id, PurchaseResult::success, response);
    return;
  }
  if (check == ReceiptCheck::refused) {
    iapLayer->onPurchaseFinished(product.id, PurchaseResult::notValid, response);
    PurchaseService::Instance().ConfirmPendingPurchase(product);
  }
  iapLayer->onPurchaseFinishedAndValidated(product.id, PurchaseResult::notValid, response);
}

std::vector<std::string> StoreIAPInitializer::GrantedTransactions() {
  return QFPlayerPrefs::GetPrefArray(grantedTransactionsKey, std::vector<std::string>{});
}

bool StoreIAPInitializer::WasGranted(const std::string& transactionId) const {
  const std::vector<std::string> granted = GrantedTransactions();
  return std::find(granted.begin(), granted.end(), transactionId) != granted.end();
}

void StoreIAPInitializer::RememberGranted(const std::string& transactionId) {
  if (transactionId.empty()) return;
  std::vector<std::string> granted = GrantedTransactions();
  granted.push_back(transactionId);
  if (granted.size() > grantedTransactionsKept) granted.erase(granted.begin(), granted.end() - grantedTransactionsKept);
  QFPlayerPrefs::SetPref(grantedTransactionsKey, granted);
}

}  // namespace Quenfold::QFIAP::StoreIAP
