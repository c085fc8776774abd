/*
 * Sets up the default and zero-magic shops and builds the product cells of the Orlun list. Each
 * shop first runs the base set-up, then puts its own model in place, and fills the product list
 * once the modal has been shown. DefaultShop_ORL1 changes what follows a purchase: the purchase
 * result sets a flag, and the end of the magic animation acts on it.
 */
#include "economy/shop/default_shop.h"

#include <optional>
#include <string>

#include "account/user_manager.h"
#include "core/util/logger.h"
#include "economy/currency_package.h"
#include "economy/iap_channel.h"
#include "economy/iap_product.h"
#include "economy/shop/shop_model.h"
#include "economy/views/shop_cells.h"
#include "navigation/core/feature_inventory.h"
#include "platform/scene/scene_object.h"

namespace Quenfold {

namespace {
// Counts the player as a non-payer while there is no user manager.
PayingStatus UserStatus() {
  return UserManager::HasInstance() ? UserManager::Instance().UserPayingStatus() : PayingStatus::nonPayer;
}
}  // namespace

void DefaultShop::InitShop() {
  model = std::make_shared<QFIAP::ShopModel>(GetShopTypeObjectForShopType(QFIAP::ShopType::Type::defaultShop), OfferType::none,
                                             UserStatus(), std::nullopt, orderDescForDolphin);
}

void DefaultShop::InitShopModel() {
  ShopModal::InitShopModel();
  InitShop();
}

void DefaultShop::AfterModalShowIsDone() {
  ShopModal::AfterModalShowIsDone();
  FillProductList();
}

// The shop stays open after a purchase; closing is allowed again once the magic has flown in,
// and a close then finishes it as purchased.
void DefaultShop_ORL1::AtPurchaseEnd(IAPChannel& message) {
  // The cast is unchecked, so this handler must only be given PurchaseEnd messages.
  auto& e = static_cast<IAPChannel::PurchaseEnd&>(message);
  if (!IAPProduct::Grants(e.result)) {
    purchased = false;
    // Nothing was granted, so no magic animation is to be waited for and closing is allowed right
    // away.
    AllowClosing(true);
    return;
  }
  purchased = true;
}

void DefaultShop_ORL1::AtMagicAnimationFinished(bool /*closeModal*/) {
  // Ignores magic that arrives without a granted purchase.
  if (!purchased) return;
  if (!hasBalance && closeAtPurchase) {
    FinishModal(true);
    return;
  }
  AllowClosing(true);
}

void ZeroMagicShopModal::InitShopModel() {
  ShopModal::InitShopModel();
  model = std::make_shared<QFIAP::ShopModel>(GetShopTypeObjectForShopType(QFIAP::ShopType::Type::zeroShop), OfferType::none,
                                             UserStatus(), std::nullopt, orderDescForDolphin);
}

void ZeroMagicShopModal::AfterModalShowIsDone() {
  ShopModal::AfterModalShowIsDone();
  FillProductList();
}

namespace RAVazuruzud {

platform::SceneObject* OrlunShopViewModel::AddProductViewForPackage(CurrencyPackage* package, int packageIndex,
                                                                    int packageSpriteIndex) {
  platform::SceneObject* cell = TakeCell(kFeature, kProductTemplate, std::string(kProductTemplate) + " " + package->GetSku());
  auto* vm = cell->GetComponent<OrlunCurrencyPackageVM>();
  vm->AttachPackage(package);
  const int templates = static_cast<int>(shopProductAnimationPrefabs.size());
  if (model->OrderDescForDolphin() && model->GetUserPayingStatus() == PayingStatus::dolphin) {
    // Mirrors the picture order for dolphins when the model asks for it: with 6 prefabs, index 0
    // becomes 5 and index 4 becomes 1.
    packageSpriteIndex = templates - 1 - packageSpriteIndex;
  }
  // An index out of range falls back to the last prefab. With no prefabs at all that is -1, which
  // the check before SetProductAnimationPrefab catches.
  if (packageSpriteIndex < 0 || packageSpriteIndex >= templates) {
    Logger::Error(notEnoughAnimations);
    packageSpriteIndex = templates - 1;
  }
  vm->SetUI(packageSpriteIndex);
  if (packageSpriteIndex >= 0) vm->SetProductAnimationPrefab(shopProductAnimationPrefabs[packageSpriteIndex]);
  // True for the last package only: index 4 of 5.
  vm->HideSeparatorLine(packageIndex + 1 == model->GetNumberOfPackages());
  vm->EnableTagOnProduct(package->GetTags());
  cell->SetActive(false);
  return cell;
}

}  // namespace RAVazuruzud

}  // namespace Quenfold
