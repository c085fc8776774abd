#pragma once

#include <memory>

#include "core/modules/split_test_server_data.h"

namespace Quenfold::SplitTests {

// Stand-in: the last split-test answer the idle hint reads; the networking layer grows the manager. It
// announces itself with StickyChannel::ProviderRequestAsync<SplitTestsManager>.
class SplitTestsManager {
 public:
  virtual ~SplitTestsManager() = default;
  // The split tests of the last successful request; none before the first.
  std::shared_ptr<SplitTestServerData> currentData;
};

}  // namespace Quenfold::SplitTests
