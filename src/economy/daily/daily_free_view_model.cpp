/*
 * Shows the first product of a currency package in a shop cell and passes a tap on to the purchase
 * flow. AttachPackage stores the package before it calls Init, because MySpecialInit fills nothing
 * without one. The click lock is read again at each tap, so a change since the cell was filled
 * still counts.
 */
#include "economy/daily/daily_free_view_model.h"

#include <exception>

#include "core/util/logger.h"
#include "economy/currency_package.h"
#include "economy/currency_texts.h"
#include "economy/iap_product.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text.h"

namespace Quenfold {

void DailyFreeViewModel::AttachPackage(CurrencyPackage* model) {
  package = model;
  Init();
}

void DailyFreeViewModel::MySpecialInit() {
  if (quantity == nullptr || package == nullptr) return;
  IAPProduct* product = package->GetFirstProduct();
  if (product == nullptr) return;
  packageQunatity = product->GetQuantity();
  quantity->SetText(std::to_string(packageQunatity));
  SetClickLock(clickLock());
  if (currency_name == nullptr) return;
  // A failed currency lookup is logged and costs only the label, as quantity and lock are already
  // set. Quantity 1 passes false to CurrencyLabel, 2 passes true.
  try {
    currency_name->SetText(CurrencyTexts::CurrencyLabel(product->GetCurrencyName(), packageQunatity > 1));
  } catch (const std::exception& exception) {
    Logger::Exception(exception);
  }
}

void DailyFreeViewModel::BuyProduct() {
  if (package == nullptr) return;
  if (!clickLock().empty()) {
    Logger::Info(ignoreClickText + clickLock());
    return;
  }
  TriggerPurchase("ClaimDailyFreeMagic");
}

void DailyFreeViewModel::ReleaseObject() {
  // Shown again first, so the cell enters the pool with its separator on.
  if (packSeperator != nullptr) packSeperator->SetActive(true);
  ReleaseBase();
  platform::ObjectPool::Instance().Release(GetSceneObject());
}

}  // namespace Quenfold
