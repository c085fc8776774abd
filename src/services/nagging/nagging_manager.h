#pragma once

namespace Quenfold {

// Stand-in: the new-version prompt's manager as its node reads it; the update nagging grows it with
// its version checks. Announced with StickyChannel::ProviderRequestAsync<NaggingManager>.
class NaggingManager {
 public:
  virtual ~NaggingManager() = default;
  // The version checks found that the new-version prompt should show.
  bool shouldShowNaggingScreen = false;
};

}  // namespace Quenfold
