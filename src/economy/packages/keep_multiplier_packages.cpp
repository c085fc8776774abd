/*
 * Sells the restoring of a lost tournament score multiplier. A package parses its sku into a price
 * and one product, and consuming that product after a granting purchase calls RestoreMultiplier on
 * the tournament score. IsValid offers the package only once the current multiplier has dropped
 * and the earlier one was high enough. Packages and products reach the score through
 * ScoreModule(), which may give null.
 */
#include "economy/packages/keep_multiplier_packages.h"

#include <algorithm>
#include <exception>
#include <sstream>

#include "core/util/logger.h"
#include "leaderboards/leaderboard_tournament_score.h"

namespace Quenfold {

using QFIAP::ShopType;

namespace {

// Empty tokens between two separators are kept, but a trailing separator adds none and empty text
// gives no tokens. Split at '_', "keep_multiplier_3" becomes "keep", "multiplier" and "3".
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> tokens;
  std::string token;
  std::istringstream stream(text);
  while (std::getline(stream, token, separator)) tokens.push_back(token);
  return tokens;
}

// Any standard exception from the lookup is logged and turned into null, so callers have one case
// to handle.
LeaderboardTournamentScoreQFModule* ScoreModule() {
  try {
    LeaderboardTournamentScoreQFModule* module = nullptr;
    return QFModel::TryGetQFModule(module) ? module : nullptr;
  } catch (const std::exception& e) {
    Logger::Exception(e);
    return nullptr;
  }
}

}  // namespace

bool KeepMultiplierProduct::TryParse(const std::string& sku, const std::vector<std::string>& skuTokens,
                                     std::unique_ptr<KeepMultiplierProduct>& product) {
  // Whatever the caller held is released first, so a false return always leaves product null. The
  // tokens' contents are not examined; one token is enough.
  product.reset();
  if (skuTokens.empty()) return false;
  product = std::make_unique<KeepMultiplierProduct>(sku);
  return true;
}

void KeepMultiplierProduct::Consume(PurchaseResult result) {
  if (!Grants(result)) return;
  LeaderboardTournamentScoreQFModule* module = ScoreModule();
  // The module can be present without a score object, so both are checked before the restore.
  if (module == nullptr || module->ldbTournamentScore == nullptr) {
    Logger::Error("KeepMultiplierProduct: no tournament score to restore");
    return;
  }
  module->ldbTournamentScore->RestoreMultiplier();
}

KeepMultiplierPackage::KeepMultiplierPackage(std::string sku, const std::vector<PayingStatus>& target, OfferType offer,
                                             const std::vector<ShopType>& shops, bool isFree, const Tags& tags)
    : CurrencyPackage(std::move(sku), target, offer, shops, isFree, tags) {
  currencyType = CurrencyName::KeepMultiplier;
}

KeepMultiplierPackage::KeepMultiplierPackage(std::string sku, Targets targets, OfferType offer, bool isFree,
                                             const Tags& tags)
    : CurrencyPackage(std::move(sku), std::move(targets), offer, isFree, tags) {
  currencyType = CurrencyName::KeepMultiplier;
}

void KeepMultiplierPackage::ParseSku() {
  if (sku.empty()) return;
  const std::vector<std::string> tokens = Split(sku, SKU_SEPARATOR);
  // Guards the index below: a sku with too few tokens keeps the price it had.
  if (tokens.size() > SKU_INDEX_PRICE) {
    try {
      // std::stof throws on text that does not start with a number or is out of range. The price
      // then stays unchanged and the product is still created.
      priceSku = std::stof(tokens[SKU_INDEX_PRICE]);
    } catch (const std::exception& e) {
      Logger::Error("KeepMultiplierPackage: no price in " + sku + ": " + e.what());
    }
  }
  // Cleared first so that parsing again replaces the product instead of adding a second.
  products.clear();
  std::unique_ptr<KeepMultiplierProduct> product;
  if (KeepMultiplierProduct::TryParse(sku, tokens, product)) products.push_back(std::move(product));
}

bool KeepMultiplierPackage::IsValid() {
  LeaderboardTournamentScoreQFModule* module = ScoreModule();
  // The score is remembered once found, but the module is looked up on every call because its
  // limits are read below.
  if (tScore == nullptr && module != nullptr) tScore = module->ldbTournamentScore;
  if (tScore == nullptr || module == nullptr) return false;
  // With multiplier_base 1 and min_multiplier_for_iap 3, a current multiplier of 1 and a latest of
  // 5 is valid. A current 2 fails here, as nothing has been lost yet, and a latest of 2 fails on
  // the next line.
  if (tScore->scoreMultiplier > module->multiplier_base.AsInt()) return false;
  return tScore->latestScoreMultiplier >= module->min_multiplier_for_iap.AsInt();
}

DefaultKeepMultiplierPackages::DefaultKeepMultiplierPackages() {
  KeepMultiplierPackageFactory factory;
  const std::vector<ShopType> shops = {ShopType::keepMultiplierShop()};
  // One package for each of three paying statuses, told apart by the exact matching in
  // UserMatchShop below.
  DefaultCurrencyPackagesBase::AddPackage(factory, "keep_multiplier_3", PayingStatus::nonPayer, OfferType::none, shops, false);
  DefaultCurrencyPackagesBase::AddPackage(factory, "keep_multiplier_5", PayingStatus::regular, OfferType::none, shops, false);
  DefaultCurrencyPackagesBase::AddPackage(factory, "keep_multiplier_10", PayingStatus::dolphin, OfferType::none, shops, false);
}

bool DefaultKeepMultiplierPackages::UserMatchShop(PayingStatus userStatus, const std::vector<PayingStatus>* packageStatuses,
                                                  const ShopType&) {
  // Replaces the base rule that groups nonPayer with regular. Under that rule both would be
  // offered keep_multiplier_3 and keep_multiplier_5 together; here a regular payer gets only
  // keep_multiplier_5.
  return packageStatuses != nullptr &&
         std::find(packageStatuses->begin(), packageStatuses->end(), userStatus) != packageStatuses->end();
}

}  // namespace Quenfold
