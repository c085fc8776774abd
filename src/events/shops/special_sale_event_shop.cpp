#include "events/shops/special_sale_event_shop.h"

#include <optional>

#include "account/user_manager.h"
#include "economy/currency_texts.h"
#include "economy/shop/shop_model.h"
#include "navigation/core/feature_inventory.h"
#include "platform/scene/scene_object.h"

namespace Quenfold {

void SpecialSaleEventShop::InitShop() {
  const PayingStatus status = UserManager::HasInstance() ? UserManager::Instance().UserPayingStatus() : PayingStatus::nonPayer;
  model = std::make_shared<QFIAP::ShopModel>(QFIAP::ShopType::specialSaleEventShop(), OfferType::none, status, std::nullopt,
                                             orderDescForDolphin);
}

namespace {
constexpr LocalizationKey kSaleTitle = "SHOP_MAGIC_SALE_TITLE";

[[maybe_unused]] const bool specialSaleEventShopRegistered = [] {
  RuntimeFeatureBundle::InBuild()->AddTemplate(
      "ShopModals", "default", SpecialSaleEventShop::kResourceSlug, [](platform::SceneObject* parent) {
        ShopModal* modal = nullptr;
        return ShopTemplates::BuildOrlunShopFrame(parent, SpecialSaleEventShop::kResourceSlug, kSaleTitle, "Magic sale", modal,
                                                  [](platform::SceneObject* content) -> ShopModal* {
                                                    return content->AddComponent<SpecialSaleEventShop>();
                                                  });
      });
  return true;
}();
}  // namespace

}  // namespace Quenfold
