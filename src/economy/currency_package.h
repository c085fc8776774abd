#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/base/qf_model.h"
#include "core/util/exceptions.h"
#include "economy/currency.h"
#include "economy/iap_channel.h"
#include "economy/iap_product.h"
#include "economy/paying_status.h"
#include "economy/shop_type.h"

namespace Quenfold {

enum class OfferType { any = 0, none = 1, sale = 2, megasale = 3 };
inline const char* ToString(OfferType offer) {
  constexpr const char* kNames[] = {"any", "none", "sale", "megasale"};
  const auto index = static_cast<std::size_t>(offer);
  return index < std::size(kNames) ? kNames[index] : "Unknown";
}

enum class IFreePackageType { DailyFree = 0, AdsReward = 1 };

// One thing a shop offers. Its content is encoded in its sku and parsed into products when it is
// made; make packages with Create so the parse runs after the class is complete.
class CurrencyPackage : public QFModel {
 public:
  enum class TagType { BestValue = 0, MostPopular = 1, Smallest = 2, SpecialSale = 3, SaleSmall = 4, SaleMedium = 5, SaleLarge = 6 };
  using Targets = std::vector<std::pair<QFIAP::ShopType, std::vector<PayingStatus>>>;
  using Tags = std::optional<std::vector<TagType>>;

  static constexpr const char* noProductsMessage = "Package but contains no products.";

  CurrencyPackage() = default;
  // Constructor A: the same target list in each shop, in order; a shop listed twice is an error.
  CurrencyPackage(std::string sku, const std::vector<PayingStatus>& target, OfferType offer,
                  const std::vector<QFIAP::ShopType>& shops, bool isFree, const Tags& tags)
      : sku(std::move(sku)), offerType(offer), tags(tags), isFree(isFree) {
    for (const QFIAP::ShopType& shop : shops) {
      if (GetTargetUser(shop)) throw ArgumentException("An item with the same key has already been added. Key: " + shop.ToString());
      targetShopAndPayingStatus.emplace_back(shop, target);
    }
  }
  // Constructor B: the targets as given.
  CurrencyPackage(std::string sku, Targets targets, OfferType offer, bool isFree, const Tags& tags)
      : sku(std::move(sku)), offerType(offer), tags(tags), targetShopAndPayingStatus(std::move(targets)),
        isFree(isFree) {}
  ~CurrencyPackage() override = default;
  CurrencyPackage(const CurrencyPackage&) = delete;
  CurrencyPackage& operator=(const CurrencyPackage&) = delete;

  template <class T, class... A>
  static std::unique_ptr<T> Create(A&&... args) {
    std::unique_ptr<T> package(new T(std::forward<A>(args)...));
    package->Init();
    return package;
  }

  virtual std::string ToString() const { return "[CurrencyPackage: sku=" + sku + "]"; }
  virtual const std::string& GetSku() const { return sku; }
  virtual IAPProduct* GetFirstProduct() const { return products.empty() ? nullptr : products.front().get(); }
  // Each product decides from the result whether it grants.
  virtual void Consume(PurchaseResult result) {
    for (const auto& product : products) product->Consume(result);
  }
  virtual bool IsValid() { return true; }

  float GetPriceSku() const { return priceSku; }
  const std::vector<std::unique_ptr<IAPProduct>>& GetProducts() const { return products; }
  OfferType GetOfferType() const { return offerType; }
  const Tags& GetTags() const { return tags; }
  bool IsFree() const { return isFree; }
  bool IsStorePackage() const { return isStorePackage; }
  CurrencyName GetCurrencyType() const { return currencyType; }
  int GetPurchaseNumber() const { return purchaseNumber; }
  IAPProduct* GetSecondProduct() const { return products.size() < 2 ? nullptr : products[1].get(); }
  // The first product of exactly class T; subclasses do not count.
  template <class T>
  T* GetProduct() const {
    for (const auto& product : products) {
      const IAPProduct& held = *product;
      if (typeid(held) == typeid(T)) return static_cast<T*>(product.get());
    }
    return nullptr;
  }
  // The statuses offered the package in that shop, or none when it is not in that shop.
  const std::vector<PayingStatus>* GetTargetUser(const QFIAP::ShopType& shop) const {
    for (const auto& [type, statuses] : targetShopAndPayingStatus) {
      if (type == shop) return &statuses;
    }
    return nullptr;
  }
  std::vector<QFIAP::ShopType> GetShopType() const {
    std::vector<QFIAP::ShopType> shops;
    for (const auto& entry : targetShopAndPayingStatus) shops.push_back(entry.first);
    return shops;
  }
  bool HasTag(TagType tag) const { return tags && std::find(tags->begin(), tags->end(), tag) != tags->end(); }
  void AddTag(TagType tag) {
    if (!tags) tags.emplace();
    if (!HasTag(tag)) tags->push_back(tag);
  }

  std::string sku;
  // The price number of the sku: orders packages and rates payers; not a currency amount.
  float priceSku = 0.0f;
  std::string name;
  float price = 0.0f;
  std::string displayPrice;
  std::string currencyCode;
  int purchaseNumber = 0;
  CurrencyName currencyType = CurrencyName::None;
  std::vector<std::unique_ptr<IAPProduct>> products;
  OfferType offerType = OfferType::none;
  Tags tags;
  Targets targetShopAndPayingStatus;
  bool isFree = false;
  bool isStorePackage = true;

 protected:
  virtual void ParseSku() {}

 private:
  void Init() {
    ParseSku();
    if (products.empty() && sku.find("free") == std::string::npos) throw Exception(noProductsMessage + sku);
  }
};

}  // namespace Quenfold
