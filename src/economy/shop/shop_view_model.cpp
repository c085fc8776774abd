/*
 * Turns a shop model into a list of cells and keeps the right ones visible. Attaching a model
 * subscribes to purchase, claim and balance events, then starts a routine that takes the cells
 * from the pool. Cells are created inactive, and RefreshPackageVisiblity decides which of them
 * show, once the routine is through and again when a purchase ends. The routine and the event
 * handlers share the package-to-cell list, whose handles can come back empty, so a cell is checked
 * before use. Currency flights are only announced on the bus, starting at the cell that paid.
 */
#include "economy/shop/shop_view_model.h"

#include <exception>
#include <optional>
#include <string>

#include "core/bus/event_bus.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "crosspromo/rewarded_ad_cooldown_diamonds.h"
#include "economy/currencies_channel.h"
#include "economy/currency_package.h"
#include "economy/diamonds/free_diamonds_cooldown.h"
#include "economy/iap_channel.h"
#include "economy/irewarded_ad_package.h"
#include "economy/magic/free_magic_cooldown.h"
#include "economy/packages/packages.h"
#include "economy/piggy_bank/piggy_bank_qf_module.h"
#include "economy/daily/daily_free_view_model.h"
#include "economy/iap_product.h"
#include "economy/shop/shop_model.h"
#include "economy/shop_channel.h"
#include "economy/views/shop_cells.h"
#include "navigation/core/resource_loader.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/templates.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"

namespace Quenfold {

using platform::SceneObject;

ShopViewModel::~ShopViewModel() = default;

// A module that is switched off counts as absent, as the balances and the shop's preload treat it.
bool ShopViewModel::PiggyBankInBuild() const { return piggyBankModule != nullptr && piggyBankModule->enabled.AsBool(); }

void ShopViewModel::AttachModel(std::shared_ptr<QFIAP::ShopModel> shopModel) {
  model = std::move(shopModel);
  // The lookup is kept once it succeeds. While it has found nothing, the next AttachModel tries
  // again.
  if (piggyBankModule == nullptr) {
    // Before the modules are up the list counts as one without the piggy bank.
    try {
      PiggyBankQFModule* module = nullptr;
      if (TryGetQFModule(module)) piggyBankModule = module;
    } catch (const InvalidOperationException&) {
      piggyBankModule = nullptr;
    }
  }
  IEventBus& bus = EventBus::Instance();
  // The listeners go in before the cells exist, so a handler can run while the list is still
  // partly built. Each one works on the cells made so far and ignores a package that has none.
  bus.AddListener<IAPChannel::PurchaseEnd>(this, [this](IAPChannel::PurchaseEnd& e) { AtPurchaseEnd(e); });
  // The flag passed to ClaimedFree picks the currency that flies: false for magic, true for
  // diamonds.
  bus.AddListener<CurrenciesChannel::RewardWasClaimed<FreeMagicCooldown>>(this, [this](auto& e) { ClaimedFree(e.package, false); });
  bus.AddListener<CurrenciesChannel::RewardWasClaimed<FreeDiamondsCooldown>>(this, [this](auto& e) { ClaimedFree(e.package, true); });
  bus.AddListener<CurrenciesChannel::RewardWasClaimed<RewardedAdCooldownDiamonds>>(this, [this](auto& e) { ClaimedFree(e.package, true); });
  bus.AddListener<CurrenciesChannel::CurrencyQuantityHasBeenUpdated<Currency::PiggyBank>>(this, [this](auto& e) {
    // The handle stays empty until the routine has made the piggy-bank cell. A balance change
    // before that has nothing to update here.
    SceneObject* cell = skuPiggyBankStorePackageGO.Get();
    if (cell == nullptr) return;
    if (auto* vm = cell->GetComponent<PiggyBankPackageVM>()) vm->SetProductBasedOnQuantity(e.newValue);
  });
  StartRoutine(MakeCells());
}

// Works on its own copy of the package list, because it is suspended for a frame after each
// package. The special packages are looked up before the loop, since the loop compares each SKU
// with theirs to choose a cell type and to remember the two special cells.
platform::Routine ShopViewModel::MakeCells() {
  allPackagesGO.clear();
  freePackagesGO.clear();
  cellsDone = false;
  if (model == nullptr) co_return;
  const std::vector<CurrencyPackage*> packages = model->GetPackages();
  allPackagesGO.reserve(packages.size());
  skuSmallestStorePackage = model->GetLowestPricePackage();
  if (skuSmallestStorePackage != nullptr) {
    Log("skuSmallestStorePackage is " + skuSmallestStorePackage->ToString());
  } else {
    Logger::Error("GetLowestPricePackage is null for " + model->ToString());
  }
  skuPiggyBankStorePackage = model->GetPiggyBankPackage();
  if (skuPiggyBankStorePackage != nullptr) {
    Log("skuPiggyBankStorePackage is " + skuPiggyBankStorePackage->ToString());
  } else if (PiggyBankInBuild()) {
    Logger::Error("GetPiggyBankPackage is null for " + model->ToString());
  }
  // Counts only ordinary paid cells, so free and piggy-bank cells use up no picture. With the
  // order free, piggy bank, A, B, the packages A and B sit at indexes 2 and 3 but take pictures 0
  // and 1.
  int pictureIndex = 0;
  for (int index = 0; index < static_cast<int>(packages.size()); ++index) {
    CurrencyPackage* package = packages[index];
    try {
      // The free test comes first, so a free package gets the daily-free cell whatever its SKU is.
      if (package->IsFree()) {
        SceneObject* cell = AddDailyFreeViewForPackage(package, index);
        allPackagesGO.emplace_back(package, cell);
        freePackagesGO.emplace_back(package, cell);
      } else if (skuPiggyBankStorePackage != nullptr && package->GetSku() == skuPiggyBankStorePackage->GetSku()) {
        SceneObject* cell = AddPiggyBankViewForPackage(package, index);
        allPackagesGO.emplace_back(package, cell);
        skuPiggyBankStorePackageGO = cell;
      } else {
        SceneObject* cell = AddProductViewForPackage(package, index, pictureIndex);
        allPackagesGO.emplace_back(package, cell);
        if (skuSmallestStorePackage != nullptr && package->GetSku() == skuSmallestStorePackage->GetSku()) {
          skuSmallestStorePackageGO = cell;
        }
        ++pictureIndex;
      }
    } catch (const std::exception& exception) {
      Logger::Exception(exception);
    }
    co_await platform::NextFrame();
  }
  if (skuSmallestStorePackageGO.Get() == nullptr) Logger::Error("Cannot find the smallest package GO");
  if (PiggyBankInBuild() && skuPiggyBankStorePackageGO.Get() == nullptr) Logger::Error("Cannot find the piggy bank package GO");
  cellsDone = true;
  RefreshPackageVisiblity();
  if (buyInNextShop) {
    // The flag is static and shared by all lists, so it is cleared before buying to keep a later
    // list from buying again.
    buyInNextShop = false;
    BuyFirstPaidCellWhenReady();
  }
}

void ShopViewModel::BuyFirstPaidCellWhenReady() {
  for (const auto& [package, handle] : allPackagesGO) {
    SceneObject* cell = handle.Get();
    // Only an active cell counts, which is why this runs after the visibility refresh. A cell
    // hidden by the current offer is passed over even if its SKU is the one asked for.
    auto* vm = cell != nullptr && cell->ActiveSelf() && !package->IsFree() ? cell->GetComponent<CurrencyPackageVM>() : nullptr;
    if (vm == nullptr) continue;
    if (!buyInNextShopSku.empty() && package->GetSku() != buyInNextShopSku) continue;
    if (vm->stillLoading) {
      // The store's prices are not in yet; try again shortly.
      DelayedCall(0.2f, [this] { BuyFirstPaidCellWhenReady(); });
      return;
    }
    Logger::Info("Shop debug: buying " + package->GetSku());
    vm->BuyProduct();
    return;
  }
  if (!buyInNextShopSku.empty()) Logger::Warn("Shop debug: this shop shows no package " + buyInNextShopSku);
}

// Never returns null: a prefab that cannot be loaded or spawned throws, and MakeCells catches it
// for that package. Name, position, scale and rotation are set each time because a pooled cell may
// still carry those of its last use.
SceneObject* ShopViewModel::TakeCell(const char* feature, const char* templateName, const std::string& name) {
  const auto asset = ResourceLoader::LoadPrefab(std::string(feature), std::string(templateName), std::nullopt);
  SceneObject* cell = asset ? platform::ObjectPool::Instance().Spawn(asset->Name(), GetSceneObject()) : nullptr;
  if (cell == nullptr) throw InvalidOperationException(std::string("Cannot load prefab with slugs ") + feature + "-" + templateName);
  cell->SetName(name);
  platform::Transform& transform = cell->GetTransform();
  transform.SetLocalPosition({0.0f, 0.0f, 0.0f});
  transform.SetLocalScale({1.0f, 1.0f, 1.0f});
  transform.SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
  return cell;
}

SceneObject* ShopViewModel::AddProductViewForPackage(CurrencyPackage* package, int packageIndex, int packageSpriteIndex) {
  SceneObject* cell = TakeCell(kFeature, productTemplate.c_str(), std::string(kProductTemplate) + " " + package->GetSku());
  auto* vm = cell->GetComponent<CurrencyPackageVM>();
  vm->AttachPackage(package);
  const int images = static_cast<int>(shopProductImages.size());
  // For this paying status the pictures run backwards when the model asks for it. With 6 images,
  // index 0 becomes 5 and index 1 becomes 4.
  if (model->OrderDescForDolphin() && model->GetUserPayingStatus() == PayingStatus::dolphin) {
    packageSpriteIndex = images - 1 - packageSpriteIndex;
  }
  // An index outside the pictures falls back to the last one. With 6 images a seventh cell, index
  // 6, gets picture 5. With no images the index becomes -1 and the sprite is left as it is.
  if (packageSpriteIndex < 0 || packageSpriteIndex >= images) {
    Logger::Error(notEnoughImages);
    packageSpriteIndex = images - 1;
  }
  if (packageSpriteIndex >= 0) vm->SetProductImageSprite(shopProductImages[packageSpriteIndex]);
  // The last package of the model hides its separator. The test uses the place among all packages,
  // not the picture index, so free and piggy-bank cells count too.
  vm->HideSeparatorLine(packageIndex + 1 == model->GetNumberOfPackages());
  vm->EnableTagOnProduct(package->GetTags());
  cell->SetActive(false);
  return cell;
}

SceneObject* ShopViewModel::AddDailyFreeViewForPackage(CurrencyPackage* package, int packageIndex) {
  // The package's runtime type picks the template: a rewarded-ad diamond package gets the ad cell,
  // any other free package the daily one. Both are driven through DailyFreeViewModel.
  const bool ads = dynamic_cast<RewardedAdDiamondPackage*>(package) != nullptr;
  const char* templateName = ads ? kAdsFreeTemplate : kDailyFreeTemplate;
  SceneObject* cell = TakeCell(kFreeFeature, templateName, "FreePackage " + package->GetSku());
  auto* vm = cell->GetComponent<DailyFreeViewModel>();
  vm->AttachPackage(package);
  vm->HideSeparatorLine(packageIndex + 1 == model->GetNumberOfPackages());
  cell->SetActive(false);
  return cell;
}

SceneObject* ShopViewModel::AddPiggyBankViewForPackage(CurrencyPackage* package, int packageIndex) {
  SceneObject* cell = TakeCell(kFeature, kPiggyBankTemplate, std::string(kPiggyBankTemplate) + " " + package->GetSku());
  auto* vm = cell->GetComponent<PiggyBankPackageVM>();
  vm->AttachPackage(package);
  if (piggyBankImage) vm->SetProductImageSprite(piggyBankImage);
  vm->HideSeparatorLine(packageIndex + 1 == model->GetNumberOfPackages());
  vm->EnableTagOnProduct(package->GetTags());
  cell->SetActive(false);
  return cell;
}

SceneObject* ShopViewModel::CellFor(CurrencyPackage* package) const {
  for (const auto& [held, cell] : allPackagesGO) {
    if (held == package) return cell.Get();
  }
  return nullptr;
}

template <class C>
void ShopViewModel::SetCurrencyAnimationPositionForItem(SceneObject* cell, bool isDailyFree) {
  EventBus::Instance().Publish(ShopChannel::CurrencyPackReceived<C>(cell->GetTransform().Position(), isDailyFree));
}

// Purchased magic passes through this virtual step, so a subclass can change where it starts.
// Magic claimed for free is announced directly by ClaimedFree and does not come here.
void ShopViewModel::SetMagicAnimationPosition(SceneObject* cell, bool isDailyFree) {
  SetCurrencyAnimationPositionForItem<Currency::Magic>(cell, isDailyFree);
}

void ShopViewModel::AtPurchaseEnd(IAPChannel& message) {
  // The cast holds because the listener in AttachModel passes nothing but PurchaseEnd messages.
  auto& e = static_cast<IAPChannel::PurchaseEnd&>(message);
  CurrencyPackage* package = e.package;
  // Only what was granted flies in: a refused receipt or an ad without reward paid nothing.
  if (!IAPProduct::Grants(e.result)) {
    RefreshPackageVisiblity();
    return;
  }
  // Must be set before the refresh below, which compares it with the free packages to see that the
  // free offer has been used.
  purchasedPackage = package;
  SceneObject* cell = CellFor(package);
  if (cell == nullptr) return;
  // The currency is a template argument of the published event, so the runtime value has to be
  // mapped to a type here.
  switch (package->GetCurrencyType()) {
    case CurrencyName::PiggyBank: SetCurrencyAnimationPositionForItem<Currency::PiggyBank>(cell, false); break;
    case CurrencyName::Diamonds: SetCurrencyAnimationPositionForItem<Currency::Diamonds>(cell, false); break;
    case CurrencyName::Magic: SetMagicAnimationPosition(cell, false); break;
    default: Logger::Error("Currency not implemented in ShopViewModel!"); break;
  }
  RefreshPackageVisiblity();
}

void ShopViewModel::ClaimedFree(CurrencyPackage* package, bool diamonds) {
  for (const auto& [held, cell] : freePackagesGO) {
    if (held != package || cell.Get() == nullptr) continue;
    if (diamonds) {
      SetCurrencyAnimationPositionForItem<Currency::Diamonds>(cell.Get(), true);
    } else {
      SetCurrencyAnimationPositionForItem<Currency::Magic>(cell.Get(), true);
    }
    return;
  }
}

// Decides every cell's state from the model and the purchase remembered last. With the piggy bank
// on, a free package F, piggy bank P, cheapest S and another valid package A, the list first shows
// F and A. Once F has ended as a granted purchase it shows P and A, and S stays hidden.
void ShopViewModel::RefreshPackageVisiblity() {
  if (model == nullptr) return;
  CurrencyPackage* free = nullptr;
  // Only the front free package can be shown; cells of other free packages stay hidden.
  const std::vector<CurrencyPackage*> frees = model->GetFreePackages(false);
  if (frees.empty()) {
    Log("RefreshPackageVisiblity - no free");
  } else {
    free = frees.front();
    if (auto* ad = dynamic_cast<IRewardedAdPackage*>(free)) ad->ProductWasViewedInShop(model->GetShopType());
    Log("RefreshPackageVisiblity - found free " + free->ToString());
  }
  const bool piggyInBuild = PiggyBankInBuild();
  bool again = true;
  while (again) {
    again = false;
    for (const auto& [package, handle] : allPackagesGO) {
      SceneObject* cell = handle.Get();
      if (cell == nullptr) continue;
      bool active = false;
      if (package->IsFree()) {
        if (piggyInBuild) {
          active = package == free && !dailyFreeAlreadySeenForModelOpen;
          if (!dailyFreeAlreadySeenForModelOpen && package == purchasedPackage) {
            // Using up the free offer also changes the piggy-bank cell, which may already have
            // been handled in this pass, so the loop starts over. The flag now set keeps this
            // branch from running again, so there are at most two passes.
            dailyFreeAlreadySeenForModelOpen = true;
            again = true;
            break;
          }
        } else {
          active = package == free;
        }
      } else if (piggyInBuild && package == skuPiggyBankStorePackage) {
        active = free == nullptr || dailyFreeAlreadySeenForModelOpen;
      } else if (package == skuSmallestStorePackage) {
        active = piggyInBuild ? (free == nullptr && skuPiggyBankStorePackage == nullptr) : free == nullptr;
      } else {
        active = package->IsValid();
      }
      cell->SetActive(active);
    }
  }
}

void ShopViewModel::ReleaseCells() {
  for (const auto& [package, handle] : allPackagesGO) {
    SceneObject* cell = handle.Get();
    // A cell going down with the list cannot go back to the pool.
    if (cell == nullptr || cell->BeingDestroyed()) continue;
    // Each cell is returned through its own view model, so the component found decides which
    // ReleaseObject runs.
    if (auto* free = cell->GetComponent<DailyFreeViewModel>()) {
      free->ReleaseObject();
    } else if (auto* vm = cell->GetComponent<CurrencyPackageVM>()) {
      vm->ReleaseObject();
    }
  }
}

// Gives the cells back while this object lives on; the model and the listeners stay until
// OnDestroy.
void ShopViewModel::Release() {
  if (!allPackagesGO.empty()) ReleaseCells();
}

void ShopViewModel::OnDestroy() {
  // The listeners capture this, so they go first, before the model and the lists they read are
  // emptied.
  EventBus::Instance().RemoveAllListeners(this);
  model.reset();
  ReleaseCells();
  allPackagesGO.clear();
  freePackagesGO.clear();
  QFBehaviour::OnDestroy();
}

}  // namespace Quenfold
