/*
 * Decides whether a slot's entry may show now, and picks the version of a banner to draw. CanShow
 * combines the date window, the cached pictures and the condition tree. GetRandomVersion applies
 * the same picture test as CanShow but checks neither dates nor conditions, so callers ask CanShow
 * first.
 */
#include "crosspromo/xpromo/banner.h"

#include <algorithm>
#include <exception>
#include <random>

#include "core/util/logger.h"
#include "platform/frame/clock.h"

namespace Quenfold {

bool QFBannerVersion::Ready(Orientation screen) const {
  if (!Fits(screen)) return false;
  if (zones.empty()) return true;
  for (const auto& zone : zones) {
    if (zone && zone->Ready()) return true;
  }
  return false;
}

bool Banner::IsExpired() const {
  // A start without an end, or the reverse, sets no limit. With 100 and 200, second 200 still
  // shows and 201 is expired.
  if (dateStart < 1 || dateEnd < 1) return false;
  const std::int64_t now = platform::Clock::UnixNow();
  return now < dateStart || now > dateEnd;
}

bool Banner::ConditionHolds() const {
  try {
    if (condition == nullptr) return false;
    return condition->IsValid();
  } catch (const std::exception& error) {
    Logger::Info(std::string("QFXP: ") + error.what());
    return false;
  }
}

bool QFBanner::CanShow(QFBannerVersion::Orientation orientation) const {
  if (IsExpired()) return false;
  bool ready = false;
  for (const auto& version : bannerVersions) {
    if (version && version->Ready(orientation)) {
      ready = true;
      break;
    }
  }
  // The tree is evaluated last, and only when some version is ready.
  return ready && ConditionHolds();
}

std::shared_ptr<QFBannerVersion> QFBanner::GetRandomVersion(QFBannerVersion::Orientation orientation,
                                                            const std::function<std::size_t(std::size_t)>& draw) const {
  std::vector<const std::shared_ptr<QFBannerVersion>*> candidates;
  for (const auto& version : bannerVersions) {
    if (!version || !version->Fits(orientation)) continue;
    // A version without zones gets one entry, one with zones an entry per ready zone. Beside a
    // zoneless version, one with two ready zones is drawn two times in three.
    if (version->zones.empty()) candidates.push_back(&version);
    for (const auto& zone : version->zones) {
      if (zone && zone->Ready()) candidates.push_back(&version);
    }
  }
  if (candidates.empty()) {
    Logger::Info("QFXP: No valid version found! (getRandomVersion)");
    return nullptr;
  }
  const std::size_t last = candidates.size() - 1;
  if (draw) return *candidates[std::min(draw(last), last)];
  std::mt19937 generator{std::random_device{}()};
  return *candidates[std::uniform_int_distribution<std::size_t>(0, last)(generator)];
}

bool QFDirectButton::CanShow(QFBannerVersion::Orientation) const { return !IsExpired() && ConditionHolds(); }

}  // namespace Quenfold
