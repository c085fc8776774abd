/*
 * Answers whether a placement zone has something to show, and makes the weighted random choices of
 * a banner or a type. The queries read the campaign map without changing it and count a banner
 * only when its type matches by address and CanShow accepts the orientation. A type is chosen in
 * two steps: GetGroupWeights collects the zone's candidates with running sums of their chances,
 * then GetRandomTypeByWeight draws a number and takes the first entry whose sum reaches it.
 * GetRandomBanner draws the same way over a plain list, and GetRandomBanners repeats that on a
 * shrinking copy.
 */
#include <algorithm>
#include <random>

#include "core/util/logger.h"
#include "crosspromo/xpromo/banner_manager.h"

namespace Quenfold {

namespace {
using T = QFxPromo::Type;

bool selectionTypeIn(const std::vector<const QFxPromo::Type*>& types, const QFxPromo::Type* type) {
  return type != nullptr && std::find(types.begin(), types.end(), type) != types.end();
}
}  // namespace

const std::vector<const QFxPromo::Type*>& BannerManager::InterstitialTypes() {
  static const std::vector<const QFxPromo::Type*> types = {
      &T::INTERSTITIAL,       &T::TRIPPLE_INTERSTITIAL, &T::APPLOVIN_INTERSTITIAL, &T::MOBILE_SALE,
      &T::ADMOB_INTERSTITIAL, &T::ADMOB_REWARDED,       &T::FAN_INTERSTITIAL,      &T::EMPTY_SLOT};
  return types;
}

const std::vector<const QFxPromo::Type*>& BannerManager::BannerTypes() {
  static const std::vector<const QFxPromo::Type*> types = {&T::ADMOB_BANNER, &T::BANNER, &T::FAN_BANNER,
                                                           &T::FLOATING_BANNER};
  return types;
}

// Wider than InterstitialTypes by DIRECT_BUTTON, ADMOB_BANNER and FAN_NATIVE_BUTTON, so
// HasAnyValidInterstitial can be true for a zone where the weighted interstitial choice finds no
// type.
const std::vector<const QFxPromo::Type*>& BannerManager::AnyInterstitialTypes() {
  static const std::vector<const QFxPromo::Type*> types = {
      &T::INTERSTITIAL,       &T::TRIPPLE_INTERSTITIAL, &T::APPLOVIN_INTERSTITIAL, &T::MOBILE_SALE,
      &T::DIRECT_BUTTON,      &T::ADMOB_BANNER,         &T::ADMOB_INTERSTITIAL,    &T::ADMOB_REWARDED,
      &T::FAN_INTERSTITIAL,   &T::FAN_NATIVE_BUTTON,    &T::EMPTY_SLOT};
  return types;
}

QFBannerVersion::Orientation BannerManager::GetOrientation() const {
  if (orientationForTests) return *orientationForTests;
  // The game runs on desktop screens only: no portrait or landscape to tell.
  Logger::Warn("GetOrientation works only on mobile.");
  return QFBannerVersion::Orientation::ANY;
}

std::int32_t BannerManager::DrawInclusive(std::int32_t low, std::int32_t high) const {
  if (drawForTests) return drawForTests(low, high);
  // A new generator per call, seeded from a sequence started once: seeding from the system's
  // entropy on every query would cost more than the query.
  static std::uint64_t seeds = std::random_device{}();
  // The product wraps modulo 2^64 and the shift keeps its top 31 bits, which spreads neighbouring
  // counts over the seed range. The counter is shared by all calls without a lock, so it relies on
  // the main-thread rule.
  std::minstd_rand generator(static_cast<std::uint_fast32_t>(++seeds * 0x9E3779B97F4A7C15ull >> 33));
  return std::uniform_int_distribution<std::int32_t>(low, high)(generator);
}

// Stops at the first match in any zone; the chance is not looked at, so a banner with chance 0
// counts too.
bool BannerManager::HasBanner(const QFxPromo::Type& type) const {
  const QFBannerVersion::Orientation orientation = GetOrientation();
  for (const auto& [zone, group] : banners) {
    for (const auto& banner : group->banners) {
      if (banner->type == &type && banner->CanShow(orientation)) return true;
    }
  }
  return false;
}

bool BannerManager::HasValidBanner(const QFxPromo::Type& type, const QFxPromo::PlacementZone& zone) const {
  const auto it = banners.find(&zone);
  if (it == banners.end()) return false;
  const QFBannerVersion::Orientation orientation = GetOrientation();
  for (const auto& banner : it->second->banners) {
    if (banner->type == &type && banner->CanShow(orientation)) return true;
  }
  return false;
}

bool BannerManager::HasAnyValidInterstitial(const QFxPromo::PlacementZone& zone) const {
  for (const QFxPromo::Type* type : AnyInterstitialTypes()) {
    if (HasValidBanner(*type, zone)) return true;
  }
  return false;
}

std::shared_ptr<Banner> BannerManager::GetRandomBanner(const std::vector<std::shared_ptr<Banner>>& list,
                                                       const QFxPromo::Type& type) const {
  const QFBannerVersion::Orientation orientation = GetOrientation();
  std::vector<std::pair<std::shared_ptr<Banner>, std::int64_t>> candidates;
  std::int64_t sum = 0;
  for (const auto& banner : list) {
    if (banner->type == &type && banner->CanShow(orientation)) {
      // Summed in 64 bits, so large chances cannot wrap before the clamp below.
      sum += banner->chance;
      candidates.emplace_back(banner, sum);
    } else if (Logger::Enabled()) {
      Logger::Info("Banner not valid:" + banner->slug + "/" + (banner->type ? banner->type->Name() : std::string()));
    }
  }
  if (candidates.empty()) return nullptr;
  // A negative sum becomes 0, since the distribution needs low <= high. With chances 3 and 1 the
  // running sums are 3 and 4: draws 0 to 3 take the first banner, 4 takes the second.
  const std::int32_t r = DrawInclusive(0, static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, INT32_MAX)));
  for (const auto& [banner, running] : candidates) {
    if (running >= r) return banner;
  }
  // Reached when no running sum is as large as the draw: a single candidate with chance -2 has the
  // sum -2 against a draw of 0.
  return candidates.front().first;
}

std::vector<std::shared_ptr<Banner>> BannerManager::GetRandomBanners(int maxBanners, const QFxPromo::Type& type,
                                                                     const QFxPromo::PlacementZone& zone) const {
  const auto it = banners.find(&zone);
  if (it == banners.end()) {
    Logger::Info("failed to find placement id '" + zone.Name() + "'");
    return {};
  }
  // A copy, so that taking picks out leaves the zone's group whole.
  std::vector<std::shared_ptr<Banner>> pool = it->second->banners;
  std::vector<std::shared_ptr<Banner>> picks;
  while (static_cast<int>(picks.size()) < maxBanners) {
    std::shared_ptr<Banner> pick = GetRandomBanner(pool, type);
    if (!pick) break;
    pool.erase(std::find(pool.begin(), pool.end(), pick));
    picks.push_back(std::move(pick));
  }
  return picks;
}

BannerManager::BannerWeights BannerManager::GetGroupWeights(const QFxPromo::PlacementZone& zone,
                                                            const std::vector<const QFxPromo::Type*>& validTypes) const {
  BannerWeights weights;
  const auto it = banners.find(&zone);
  if (it == banners.end()) return weights;
  const QFBannerVersion::Orientation orientation = GetOrientation();
  bool saleSeen = false;
  for (const auto& banner : it->second->banners) {
    if (!selectionTypeIn(validTypes, banner->type) || !banner->CanShow(orientation)) continue;
    const bool sale = banner->type == &T::MOBILE_SALE;
    // The first sale throws out what was gathered before it, and the check below skips non-sales
    // after it, so their order in the group does not matter: interstitial, sale, interstitial
    // leaves just the sale. BannerTypes holds no MOBILE_SALE, so the banner choice never gets
    // here.
    if (sale && !saleSeen) {
      saleSeen = true;
      weights.banners.clear();
    }
    if (saleSeen && !sale) continue;
    weights.banners.push_back(banner);
  }
  // Summed only after the filtering, so banners pushed out by a sale add nothing. Chances 5, 3 and
  // 2 give the weights 5, 8 and 10 and a weightsSum of 10.
  std::int64_t sum = 0;
  for (const auto& banner : weights.banners) {
    sum = std::clamp<std::int64_t>(sum + banner->chance, INT32_MIN, INT32_MAX);
    weights.weights.push_back(static_cast<std::int32_t>(sum));
  }
  weights.weightsSum = static_cast<std::int32_t>(sum);
  return weights;
}

const QFxPromo::Type* BannerManager::GetRandomTypeByWeight(const BannerWeights& weights) const {
  // Also catches a zone without candidates, whose sum is 0, so front() below has an element to
  // return.
  if (weights.weightsSum < 1) {
    Logger::Warn("GetRandomInterstitialTypeForPlacement could not chose banner type based on weights");
    return nullptr;
  }
  const std::int32_t r = DrawInclusive(0, weights.weightsSum);
  for (std::size_t i = 0; i < weights.banners.size(); ++i) {
    if (weights.weights[i] >= r) return weights.banners[i]->type;
  }
  return weights.banners.front()->type;
}

const QFxPromo::Type* BannerManager::GetRandomInterstitialTypeForPlacement(const QFxPromo::PlacementZone& zone) const {
  return GetRandomTypeByWeight(GetGroupWeights(zone, InterstitialTypes()));
}

const QFxPromo::Type* BannerManager::GetRandomBannerTypeForPlacement(const QFxPromo::PlacementZone& zone) const {
  return GetRandomTypeByWeight(GetGroupWeights(zone, BannerTypes()));
}

}  // namespace Quenfold
