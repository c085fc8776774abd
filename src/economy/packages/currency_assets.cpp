/*
 * Puts several catalogs behind one provider interface and keeps the single registry instance. List
 * queries go to each provider in turn and join the answers, a sku lookup stops at the first hit,
 * and an upsale lookup insists on a single answer. The instance is either set from outside or made
 * on first use by the registered maker. The registry does not own its providers, so they have to
 * outlive it.
 */
#include "economy/packages/currency_assets.h"

#include "core/util/exceptions.h"

namespace Quenfold {
namespace {

// A static inside a function, as in maker(), is constructed on first call, so other files can
// register a maker during their own static initialisation whatever the order.
std::unique_ptr<CurrencyAssets>& instance() {
  static std::unique_ptr<CurrencyAssets> assets;
  return assets;
}

CurrencyAssets::Maker& maker() {
  static CurrencyAssets::Maker make;
  return make;
}

template <class F>
std::vector<CurrencyPackage*> Appended(const std::vector<IProductProvider*>& providers, F&& ask) {
  // Nothing is merged: a sku held by two providers appears twice in the result.
  std::vector<CurrencyPackage*> all;
  for (IProductProvider* provider : providers) {
    std::vector<CurrencyPackage*> answer = ask(*provider);
    all.insert(all.end(), answer.begin(), answer.end());
  }
  return all;
}

}  // namespace

CurrencyAssets& CurrencyAssets::Instance() {
  if (!instance()) {
    // A missing maker and a maker that returns null both lead to an empty registry. That one is
    // kept, so a maker registered afterwards has no effect until the instance is reset.
    instance() = maker() ? maker()() : nullptr;
    if (!instance()) instance() = std::make_unique<CurrencyAssets>(std::vector<IProductProvider*>{});
  }
  return *instance();
}

void CurrencyAssets::SetMakerAtFirstUse(Maker make) { maker() = std::move(make); }

// Destroys the previous registry, which ends any reference obtained from Instance(). Passing null
// makes the next Instance() call run the maker again.
void CurrencyAssets::SetInstance(std::unique_ptr<CurrencyAssets> assets) { instance() = std::move(assets); }

CurrencyPackage* CurrencyAssets::GetPackage(const std::string& sku, bool addIosSuffix) {
  for (IProductProvider* provider : productProviders) {
    if (CurrencyPackage* package = provider->GetPackage(sku, addIosSuffix)) return package;
  }
  return nullptr;
}

std::vector<CurrencyPackage*> CurrencyAssets::GetPackages(const QFIAP::ShopType& type, PayingStatus target, OfferType offer) {
  return Appended(productProviders, [&](IProductProvider& p) { return p.GetPackages(type, target, offer); });
}

std::vector<CurrencyPackage*> CurrencyAssets::GetAllPackages() {
  return Appended(productProviders, [](IProductProvider& p) { return p.GetAllPackages(); });
}

std::vector<CurrencyPackage*> CurrencyAssets::GetValidPackages(const QFIAP::ShopType& type, PayingStatus target,
                                                               OfferType offer) {
  return Appended(productProviders, [&](IProductProvider& p) { return p.GetValidPackages(type, target, offer); });
}

CurrencyPackage* CurrencyAssets::GetUpsalePackage(CurrencyPackage* currencyPackage, const QFIAP::ShopType& shopType,
                                                  PayingStatus payingStatus) {
  CurrencyPackage* found = nullptr;
  // Goes on after the first answer in order to notice a second one. The package's sku is read only
  // for that error message.
  for (IProductProvider* provider : productProviders) {
    CurrencyPackage* answer = provider->GetUpsalePackage(currencyPackage, shopType, payingStatus);
    if (!answer) continue;
    if (found) throw Exception(multipleUpsalesMessage + currencyPackage->GetSku());
    found = answer;
  }
  return found;
}

}  // namespace Quenfold
