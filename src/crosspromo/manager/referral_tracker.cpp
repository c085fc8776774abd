/*
 * Fetches the stored install referral, decodes it, sorts it by the parameters it carries and
 * publishes one matching install event on the bus. A non-empty p decides first, then af_tranid,
 * and anything else goes out as the general campaign event.
 */
#include "crosspromo/manager/referral_tracker.h"

#include <exception>
#include <memory>

#include "core/bus/event_bus.h"
#include "core/storage/qf_player_prefs.h"
#include "core/util/logger.h"
#include "crosspromo/xpromo_channel.h"
#include "platform/system/package_manager.h"

namespace Quenfold {

namespace {

int referralHexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// The saved flag doesn't hold back the first check; foundIt, which Handle may set meanwhile,
// decides only whether the second is scheduled.
ReferralTracker::ReferralTracker() {
  foundIt = QFPlayerPrefs::GetPref(key, false);
  Check();
  if (!foundIt) DelayedCall(kSecondCheckSeconds, [this] { Check(); });
}

// Turns %XX into one byte, so %26 gives 2 * 16 + 6 = 38, an ampersand. An incomplete or non-hex
// sequence is copied unchanged, and a plus sign is not turned into a space.
std::string ReferralTracker::UnescapeDataString(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = referralHexDigit(text[i + 1]);
      const int low = referralHexDigit(text[i + 2]);
      if (high >= 0 && low >= 0) {
        out += static_cast<char>(high * 16 + low);
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

std::string ReferralTracker::GetParam(const std::string& referral, const std::string& name) {
  const std::string prefix = name + "=";
  std::size_t start = 0;
  // With a=1&b=22 and the name b, the first part ends at 3, the next runs from 4 to 8, and the 2
  // characters from 6 give 22. The bound ends the loop before compare gets a start beyond the
  // text, which would throw.
  while (start <= referral.size()) {
    std::size_t end = referral.find('&', start);
    if (end == std::string::npos) end = referral.size();
    if (referral.compare(start, prefix.size(), prefix) == 0 && end - start >= prefix.size()) {
      return referral.substr(start + prefix.size(), end - start - prefix.size());
    }
    start = end + 1;
  }
  return {};
}

void ReferralTracker::Check() {
  try {
    const std::string stored = platform::InstallReferrerReceiver::getRef();
    if (stored.empty()) return;
    // Cleared before handling, so an exception in Handle doesn't bring the same referral back at
    // the next check.
    platform::InstallReferrerReceiver::clearRef();
    // Decoding comes before splitting, so a wholly escaped referral such as p%3DX%26b%3DY still
    // yields both parts.
    Handle(UnescapeDataString(stored));
  } catch (const std::exception& error) {
    Logger::Error(std::string("ReferralTracker ex ") + error.what());
  }
}

void ReferralTracker::Handle(const std::string& referral) {
  QFPlayerPrefs::SetPref(key, true);
  foundIt = true;
  Logger::Info("ReferralTracker got result: " + referral);
  const std::string b = GetParam(referral, "b");
  const std::string v = GetParam(referral, "v");
  const std::string p = GetParam(referral, "p");
  const std::string z = GetParam(referral, "z");
  const std::string source = GetParam(referral, "s_app");
  const std::string target = GetParam(referral, "t_app");
  IEventBus& bus = EventBus::Instance();
  if (!p.empty()) {
    Logger::Info("ReferralTracker found params: " + b + " " + v + " " + p + " " + z + " " + source + " " + target);
    auto install = std::make_shared<XPromoChannel::LogEvent>();
    install->eventType = &EventType::INSTALL;
    install->placementZone = QFxPromo::PlacementZone::GetEnum(p);
    install->banner = b;
    install->version = v;
    install->zone = z;
    install->source = source;
    install->target = target;
    bus.Publish(install);
    return;
  }
  if (!GetParam(referral, "af_tranid").empty()) {
    const std::string pid = GetParam(referral, "pid");
    const std::string campaign = GetParam(referral, "c");
    Logger::Info("ReferralTracker found AppsFlyer params: " + pid + " " + campaign);
    bus.Publish(std::make_shared<XPromoChannel::XPromoInstallFromAppsFlyer>(pid, campaign));
    return;
  }
  const std::string utmCampaign = GetParam(referral, "utm_campaign");
  const std::string utmMedium = GetParam(referral, "utm_medium");
  const std::string utmSource = GetParam(referral, "utm_source");
  Logger::Info("ReferralTracker found params: " + utmCampaign + " " + utmMedium + " " + utmSource);
  // The first non-empty value wins: no campaign, medium email and source site give email. With all
  // three empty the event still goes out, with an empty placement.
  const std::string placement = !utmCampaign.empty() ? utmCampaign : !utmMedium.empty() ? utmMedium : utmSource;
  bus.Publish(std::make_shared<XPromoChannel::XpromoInstallFromOtherSource>(placement, utmSource, target, b, v, z));
}

}  // namespace Quenfold
