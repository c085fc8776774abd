/*
 * Joins two stored reference lists into one, or into one text, reading both from the player prefs
 * at each call.
 */
#include "analytics/trackers/qf_analytics_helper.h"

#include "core/storage/qf_player_prefs.h"

namespace Quenfold {

std::vector<std::string> QFAnalyticsHelper::GetDeviceUserReferences() {
  std::vector<std::string> refs = QFPlayerPrefs::GetPrefArray(kSplitTestRefsKey, std::vector<std::string>{});
  for (std::string& ref : QFPlayerPrefs::GetPrefArray(kDocumentRefsKey, std::vector<std::string>{})) {
    refs.push_back(std::move(ref));
  }
  return refs;
}

std::string QFAnalyticsHelper::GetDeviceUserReferencesAsText() {
  std::string text;
  bool first = true;
  for (const std::string& ref : GetDeviceUserReferences()) {
    // The flag, not an empty text, decides on the comma, so an empty first reference still gets
    // one after it.
    if (!first) text += ',';
    text += ref;
    first = false;
  }
  return text;
}

}  // namespace Quenfold
