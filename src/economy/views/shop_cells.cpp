/*
 * Adapts the store cell to two products: a magic pack with an animated picture and a sale layout,
 * and the piggy bank with its stored amount. For the magic pack, SetUI picks the layout,
 * SetProductAnimationPrefab requests the picture and starts it after a delay, and AtPurchaseEnd
 * announces granted magic. SetUI and SetProductAnimationPrefab read the attached package, so
 * AttachPackage has to run before them.
 */
#include "economy/views/shop_cells.h"

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "economy/currency.h"
#include "economy/currency_package.h"
#include "economy/currency_texts.h"
#include "economy/iap_channel.h"
#include "economy/iap_product.h"
#include "economy/piggy_bank/piggy_bank_storage_base.h"
#include "economy/shop_channel.h"
#include "navigation/core/slot_channel.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text.h"
#include "ui/widgets/animation_helper.h"

namespace Quenfold {

namespace RAVazuruzud {

void OrlunCurrencyPackageVM::SetUI(int prefabIndex) {
  IAPProduct* product = package != nullptr ? package->GetFirstProduct() : nullptr;
  const int quantityNow = product != nullptr ? product->GetQuantity() : 0;
  if (quantitySale != nullptr) quantitySale->SetText(std::to_string(quantityNow));
  // A pack of 500 shows 250 as its earlier quantity; integer division drops the remainder, so 75
  // shows 37.
  if (quantityBeforeSale != nullptr) quantityBeforeSale->SetText(std::to_string(quantityNow / 2));
  // The first place never shows the sale layout.
  const bool sale = prefabIndex != 0 && package != nullptr && package->HasTag(CurrencyPackage::TagType::SpecialSale);
  if (saleContainer != nullptr) saleContainer->SetActive(sale);
  // The containers get opposite states, so the two layouts cannot show together.
  if (defaultContainer != nullptr) defaultContainer->SetActive(!sale);
}

void OrlunCurrencyPackageVM::SetProductAnimationPrefab(const std::string& prefabName) {
  const std::string animatedName = "ShopProductPrefab " + (package != nullptr ? package->GetSku() : std::string()) + "_animated";
  // The prefab may arrive after this cell is gone, so the callback holds a handle, not this.
  platform::Handle<OrlunCurrencyPackageVM> self(this);
  EventBus::Instance().Publish(SlotChannel::AttachPrefab(
      "ShopModals", prefabName, kAnimationSlot,
      [self, animatedName](platform::SceneObject* attached) {
        OrlunCurrencyPackageVM* cell = self.Get();
        if (cell == nullptr || attached == nullptr) return;
        attached->SetName(animatedName);
        attached->SetActive(true);
        // The picture can disappear during the 0.3 second delay, so it gets a handle of its own,
        // checked when the delay ends.
        platform::Handle<platform::SceneObject> picture(attached);
        cell->DelayedCall(kStartDelay, [picture] {
          if (platform::SceneObject* shown = picture.Get()) AnimationHelper::StartAllAnimatorAnimationsInChildren(shown, kStartTrigger);
        });
      },
      GetSceneObject(), false));
}

void OrlunCurrencyPackageVM::ReleaseObject() {
  // The animations stop and the prefab is detached while the cell still owns its object; the base
  // call then gives it to the pool.
  AnimationHelper::StopAllAnimatorAnimationsInChildren(GetSceneObject(), kStartTrigger);
  EventBus::Instance().Publish(SlotChannel::DetachPrefab(kAnimationSlot, GetSceneObject()));
  CurrencyPackageVM::ReleaseObject();
}

void OrlunCurrencyPackageVM::AtPurchaseEnd(IAPChannel& message) {
  CurrencyPackageVM::AtPurchaseEnd(message);
  auto& e = static_cast<IAPChannel::PurchaseEnd&>(message);
  // Purchases are matched by SKU, so one made through another cell is ignored. An empty SKU
  // matches nothing, or two packages without one would count as the same.
  if (e.package == nullptr || package == nullptr || e.package->GetSku().empty() || e.package->GetSku() != package->GetSku()) return;
  if (!IAPProduct::Grants(e.result)) return;
  // Without a slot for the picture, the magic flies from the cell itself.
  platform::SceneObject* from = animationSlot != nullptr ? animationSlot : GetSceneObject();
  EventBus::Instance().Publish(ShopChannel::CurrencyPackReceived<Currency::Magic>(from->GetTransform().Position()));
}

}  // namespace RAVazuruzud

void PiggyBankPackageVM::MySpecialInit() {
  CurrencyPackageVM::MySpecialInit();
  if (storage == nullptr) {
    using Provider = StickyChannel::ProviderRequestAsync<PiggyBankStorageBase>;
    // If the provider has not answered when this call returns, held is 0 below and the cell starts
    // out locked.
    EventBus::Instance().AddListener<Provider>(this, [this](Provider& e) { storage = e.Instance(); });
  }
  const int held = storage != nullptr ? storage->PiggyBankQuantity() : 0;
  // Set here because Update_UI_ProductInfo skips piggy-bank products.
  SetProductBasedOnQuantity(held);
  // The flag is false for exactly 1 and true for other amounts, 0 included.
  if (currencyName != nullptr) currencyName->SetText(CurrencyTexts::CurrencyLabel(CurrencyName::PiggyBank, held != 1));
}

}  // namespace Quenfold
