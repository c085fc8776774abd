#pragma once

#include <string>
#include <vector>

namespace Quenfold {

// The device's user references that every upload of the own trackers carries: the split tests'
// references, then the cloud document's.
struct QFAnalyticsHelper {
  static constexpr const char* kSplitTestRefsKey = "split_tests_refs";
  static constexpr const char* kDocumentRefsKey = "dxl_refs";

  static std::vector<std::string> GetDeviceUserReferences();
  // Joined with ","; empty when there are none.
  static std::string GetDeviceUserReferencesAsText();
};

}  // namespace Quenfold
