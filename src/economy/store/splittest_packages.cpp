/*
 * Keeps two groups of magic packages side by side in one catalog and lets a split-test value
 * decide which of them the shops show. The constructor adds the packages of both groups, records
 * each sku under its group, then links bought packages to the sale packages offered for them.
 * Split-test data reaches UpdateResource through two event listeners and changes only the name of
 * the current group; no package is added or removed. GetValidPackages reads that name on each
 * call, so a change shows at the next request.
 */
#include "economy/store/splittest_packages.h"

#include <algorithm>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/modules/split_test_resource.h"
#include "core/modules/split_test_server_data.h"
#include "core/util/logger.h"
#include "net/split_test_channel.h"
#include "net/split_tests/split_tests_manager.h"

namespace Quenfold {

using QFIAP::ShopType;
using Tag = CurrencyPackage::TagType;

void SplittestPackagesBase::AddListeners() {
  EventBus::Instance().AddListener<SplitTestChannel::SplitTestDataUpdate>(this, [this](SplitTestChannel::SplitTestDataUpdate& e) {
    if (e.data) UpdateResource(*e.data);
  });
  // The listener above hears of new data as it is sent; this one takes what the manager already
  // holds when it is provided. A null manager, or one without data, leaves the groups as they are.
  EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<SplitTests::SplitTestsManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<SplitTests::SplitTestsManager>& e) {
        SplitTests::SplitTestsManager* manager = e.Instance();
        if (manager == nullptr || !manager->HasData()) return;
        if (std::shared_ptr<SplitTestServerData> data = manager->GetCurrentData()) UpdateResource(*data);
      });
}

// The name is copied into the first list and then moved into the second, so the two lines cannot
// be swapped. A resource is registered before its skus are recorded: RecordInGroup drops a sku
// whose resource is not in the list.
void SplittestPackagesBase::RegisterResource(std::string name, std::string defaultGroup) {
  currentResourceValues.emplace_back(name, std::move(defaultGroup));
  skusPerResourceValue.emplace_back(std::move(name), std::vector<std::pair<std::string, std::vector<std::string>>>{});
}

void SplittestPackagesBase::RecordInGroup(const std::string& resource, const std::string& group, const std::string& sku) {
  for (auto& [name, groups] : skusPerResourceValue) {
    if (name != resource) continue;
    auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& entry) { return entry.first == group; });
    // The insertion may move the whole vector, so the iterator it returns replaces the old one
    // before the sku is added.
    if (it == groups.end()) it = groups.insert(groups.end(), {group, {}});
    it->second.push_back(sku);
  }
}

const std::string& SplittestPackagesBase::CurrentGroup(const std::string& resource) const {
  // Static because the method returns a reference: an unknown resource gets an empty string that
  // outlives the call, and GetValidPackages reads an empty name as no group.
  static const std::string none;
  for (const auto& [name, group] : currentResourceValues) {
    if (name == resource) return group;
  }
  return none;
}

void SplittestPackagesBase::UpdateResource(SplitTestServerData& data) {
  // Holds the address of each group to change with its new value. The addresses stay good because
  // nothing is added to currentResourceValues between the two loops.
  std::vector<std::pair<std::string*, std::string>> changes;
  for (auto& [name, group] : currentResourceValues) {
    SplitTestResource* resource = data.GetValueFor(name);
    const std::string value = resource != nullptr ? resource->AsString() : std::string();
    // A missing resource or an empty value keeps the group in use, and an equal value is no
    // change. With orl1_magic_shop_v2 current, orl1_magic_shop_v3 is queued; a second delivery of
    // it is not, so it is logged once.
    if (!value.empty() && value != group) changes.emplace_back(&group, value);
  }
  for (auto& [group, value] : changes) {
    *group = value;
    // A change knows only the address of its group, so the resource name for the log is found by
    // comparing addresses.
    for (const auto& [name, current] : currentResourceValues) {
      if (&current == group) Logger::Info("Received " + value + " package group for " + name);
    }
  }
}

std::vector<CurrencyPackage*> SplittestPackagesBase::GetValidPackages(const ShopType& type, PayingStatus target, OfferType offer) {
  std::vector<CurrencyPackage*> valid = GetPackages(type, target, offer);
  // A package stays when the current group of at least one resource lists its sku and the package
  // itself is valid. With v2 current, a non-payer's default shop can show 10_magic_5 but not
  // 10_magic_10_v3, though the catalog holds both.
  std::erase_if(valid, [this](CurrencyPackage* package) {
    bool inGroup = false;
    for (const auto& [name, groups] : skusPerResourceValue) {
      const std::string& current = CurrentGroup(name);
      if (current.empty()) continue;
      for (const auto& [group, skus] : groups) {
        if (group == current && std::find(skus.begin(), skus.end(), package->sku) != skus.end()) inGroup = true;
      }
    }
    return !inGroup || !package->IsValid();
  });
  return valid;
}

namespace {
const std::vector<PayingStatus> kNonPayerRegular = {PayingStatus::nonPayer, PayingStatus::regular};
const std::vector<PayingStatus> kDolphin = {PayingStatus::dolphin};
const std::vector<PayingStatus> kWhale = {PayingStatus::whale};
const std::vector<PayingStatus> kAll = {PayingStatus::nonPayer, PayingStatus::regular, PayingStatus::dolphin, PayingStatus::whale};
}  // namespace

MagicSplittestPackages::MagicSplittestPackages() {
  RegisterResource(resourceName, groupV2);
  const std::vector<ShopType> def = {ShopType::defaultShop()}, sale = {ShopType::specialSaleEventShop()},
                              both = {ShopType::defaultShop(), ShopType::specialSaleEventShop()},
                              newGame = {ShopType::newGameShop()}, menu = {ShopType::menuShop()};
  const CurrencyPackage::Tags special = std::vector<Tag>{Tag::SpecialSale}, noTags;
  // One status list serves all shops of a row: 2_magic_2 is for non-payers and regular payers in
  // the default and the sale shop alike. The members are references to the constants and locals
  // above, so a row must not be kept beyond the constructor.
  struct V2 {
    const char* sku;
    const std::vector<PayingStatus>& statuses;
    const std::vector<ShopType>& shops;
    const CurrencyPackage::Tags& tags;
  };
  const V2 v2[] = {
      {"20_magic_10", kDolphin, def, noTags},          {"22_magic_10", kNonPayerRegular, def, noTags},
      {"40_magic_10", kDolphin, sale, special},        {"44_magic_10", kNonPayerRegular, sale, special},
      {"2_magic_2", kNonPayerRegular, both, noTags},   {"10_magic_5", kNonPayerRegular, def, noTags},
      {"1_magic_1", kNonPayerRegular, newGame, noTags}, {"20_magic_5", kNonPayerRegular, sale, special},
      {"4_magic_4", kDolphin, both, noTags},           {"44_magic_20", kDolphin, def, noTags},
      {"2_magic_2_new", kDolphin, newGame, noTags},    {"88_magic_20", kDolphin, sale, special},
      {"10_magic_10", kWhale, both, noTags},           {"50_magic_25", kWhale, def, noTags},
      {"110_magic_50", kWhale, def, noTags},           {"5_magic_5", kWhale, newGame, noTags},
      {"100_magic_25", kWhale, sale, special},         {"220_magic_50", kWhale, sale, special},
  };
  for (const V2& p : v2) {
    AddPackage(packageFactory, p.sku, p.statuses, OfferType::none, p.shops, false, p.tags);
    // An added package has to be recorded too, or GetValidPackages would filter it out under
    // either group.
    RecordInGroup(resourceName, groupV2, p.sku);
  }
  AddPackage(magicAndMultiplierPackageFactory, "60_magic_30_multiplier_40", kAll, OfferType::none, menu, false);
  RecordInGroup(resourceName, groupV2, "60_magic_30_multiplier_40");

  using P = PayingStatus;
  const ShopType& d = ShopType::defaultShop();
  const ShopType& s = ShopType::specialSaleEventShop();
  const ShopType& n = ShopType::newGameShop();
  // Here each shop carries its own statuses, which a V2 row cannot express: 4_magic_5_v3 is for
  // non-payers and dolphins in the default shop, but only for dolphins in the sale shop.
  struct V3 {
    const char* sku;
    CurrencyPackage::Targets targets;
    const CurrencyPackage::Tags& tags;
  };
  const std::vector<V3> v3 = {
      {"1_magic_2_v3", {{n, {P::nonPayer, P::regular, P::dolphin}}, {d, {P::nonPayer, P::regular}}, {s, {P::nonPayer, P::regular}}}, noTags},
      {"2_magic_5_v3", {{n, {P::whale}}}, noTags},
      {"4_magic_5_v3", {{d, {P::nonPayer, P::dolphin}}, {s, {P::dolphin}}}, noTags},
      {"5_magic_10_v3", {{d, {P::whale}}, {s, {P::whale}}}, noTags},
      {"10_magic_10_v3", {{d, {P::nonPayer, P::regular}}}, noTags},
      {"25_magic_20_v3", {{d, {P::regular, P::dolphin}}}, noTags},
      {"28_magic_30_v3", {{d, {P::whale}}}, noTags},
      {"65_magic_40_v3", {{d, {P::dolphin}}}, noTags},
      {"75_magic_60_v3", {{d, {P::whale}}}, noTags},
      {"8_magic_5_v3", {{s, {P::nonPayer}}}, special},
      {"20_magic_10_v3", {{s, {P::nonPayer, P::regular}}}, special},
      {"50_magic_20_v3", {{s, {P::regular, P::dolphin}}}, special},
      {"56_magic_30_v3", {{s, {P::whale}}}, special},
      {"130_magic_40_v3", {{s, {P::dolphin}}}, special},
      {"150_magic_60_v3", {{s, {P::whale}}}, special},
  };
  for (const V3& p : v3) {
    AddPackage(packageFactory, p.sku, p.targets, OfferType::none, false, p.tags);
    RecordInGroup(resourceName, groupV3, p.sku);
  }
  AddPackage(magicAndMultiplierPackageFactory, "40_magic_30_multiplier_40_v3", kAll, OfferType::none, menu, false);
  RecordInGroup(resourceName, groupV3, "40_magic_30_multiplier_40_v3");

  if (!upsalePackages.empty()) return;
  // Each row is the bought sku, the payer's status and the sku offered. Each offered sku is one
  // that the tables above put in the special-sale shop for that same status, so a new row should
  // keep to this. The lookup below goes by sku, so the packages must have been added before.
  const std::pair<const char*, std::pair<P, const char*>> upsales[] = {
      {"10_magic_5", {P::nonPayer, "20_magic_5"}},          {"10_magic_5", {P::regular, "20_magic_5"}},
      {"20_magic_10", {P::dolphin, "40_magic_10"}},         {"50_magic_25", {P::whale, "100_magic_25"}},
      {"22_magic_10", {P::nonPayer, "44_magic_10"}},        {"22_magic_10", {P::regular, "44_magic_10"}},
      {"44_magic_20", {P::dolphin, "88_magic_20"}},         {"110_magic_50", {P::whale, "220_magic_50"}},
      {"4_magic_5_v3", {P::nonPayer, "8_magic_5_v3"}},      {"10_magic_10_v3", {P::regular, "20_magic_10_v3"}},
      {"25_magic_20_v3", {P::dolphin, "50_magic_20_v3"}},   {"28_magic_30_v3", {P::whale, "56_magic_30_v3"}},
      {"10_magic_10_v3", {P::nonPayer, "20_magic_10_v3"}},  {"25_magic_20_v3", {P::regular, "50_magic_20_v3"}},
      {"65_magic_40_v3", {P::dolphin, "130_magic_40_v3"}},  {"75_magic_60_v3", {P::whale, "150_magic_60_v3"}},
  };
  for (const auto& [bought, offer] : upsales) {
    upsalePackages.push_back({UpsaleCondition{d, offer.first, GetPackage(bought)}, GetPackage(offer.second)});
  }
}

// A null list matches nobody, and the shop plays no part in the answer.
bool MagicSplittestPackages::UserMatchShop(PayingStatus uStatus, const std::vector<PayingStatus>* other, const ShopType&) {
  return other != nullptr && std::find(other->begin(), other->end(), uStatus) != other->end();
}

CurrencyPackage* MagicSplittestPackages::GetUpsalePackage(CurrencyPackage* currencyPackage, const ShopType& shopType,
                                                          PayingStatus payingStatus) {
  // Packages are compared by address, not by sku, so the caller must pass the object this
  // catalog's GetPackage returned. Status counts as well: 4_magic_5_v3 from the default shop leads
  // a non-payer to 8_magic_5_v3, while a dolphin gets null.
  for (const auto& [condition, offered] : upsalePackages) {
    if (condition.shopType == shopType && condition.payingStatus == payingStatus && condition.package == currencyPackage) {
      return offered;
    }
  }
  return nullptr;
}

}  // namespace Quenfold
