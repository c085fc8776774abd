#pragma once

#include <memory>

#include "core/modules/split_test_server_data.h"

namespace Quenfold {

// The split-test manager, as far as the idle hint reads it; it announces itself with
// StickyChannel::ProviderRequestAsync<SplitTestsManager>.
class SplitTestsManager {
 public:
  virtual ~SplitTestsManager() = default;
  // The split tests of the last successful request; none before the first.
  std::shared_ptr<SplitTestServerData> currentData;
};

}  // namespace Quenfold
