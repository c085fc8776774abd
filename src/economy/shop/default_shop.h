#pragma once

#include <vector>

#include "economy/shop/shop_modal.h"
#include "economy/shop/shop_view_model.h"

namespace Quenfold {

class RuntimeFeatureBundle;

// The list of currency packages the shop manager answers for the default shop type.
class DefaultShop : public ShopModal {
 public:
  virtual void InitShop();

 protected:
  void InitShopModel() override;
  void AfterModalShowIsDone() override;
};

// The Orlun game's default shop: it stays open after a purchase until the magic has flown in.
class DefaultShop_ORL1 : public DefaultShop {
 protected:
  void AtPurchaseEnd(IAPChannel& e) override;
  void AtMagicAnimationFinished(bool closeModal) override;
};

// The magic shop shown when the player runs out of magic.
class ZeroMagicShopModal : public ShopModal {
 protected:
  void InitShopModel() override;
  void AfterModalShowIsDone() override;
};

namespace RAVazuruzud {

// The Orlun product list: every paid cell gets an animated picture by its position.
class OrlunShopViewModel : public ShopViewModel {
 public:
  static constexpr const char* notEnoughAnimations = "Not enough product animation prefabs!";

  platform::SceneObject* AddProductViewForPackage(CurrencyPackage* package, int packageIndex, int packageSpriteIndex) override;

  std::vector<std::string> shopProductAnimationPrefabs;

 protected:
  // The cell sends its own start position from its picture.
  void SetMagicAnimationPosition(platform::SceneObject* /*cell*/, bool /*isDailyFree*/) override {}
};

}  // namespace RAVazuruzud

// The templates of the default, zero-magic and diamond shops, their lists and cells, built in code.
namespace ShopTemplates {
void Register(RuntimeFeatureBundle& bundle);
// An Orlun shop's content under parent with the modal addModal puts on it; the sale shop reuses
// the default shop's look, or the diamond shop's with diamonds. The title shows titleKey's text,
// or the English title while no language is loaded.
platform::SceneObject* BuildOrlunShopFrame(platform::SceneObject* parent, const char* name, const char* titleKey,
                                           const char* title, ShopModal*& modalOut,
                                           ShopModal* (*addModal)(platform::SceneObject*), bool diamonds = false);
}  // namespace ShopTemplates

}  // namespace Quenfold
