#pragma once

#include <memory>

#include "core/bus/game_event.h"

namespace Quenfold {

namespace SplitTests {
class SplitTestsManager;
}
class SplitTestServerData;

// Remote values from the split-test manager, on the master bus.
struct SplitTestChannel : GameEvent {
  struct SplitTestDataUpdate;
};

// Published after each successful server request and after a payload is read back from the cache:
// the remote configuration or the split tests, each alone (never merged).
struct SplitTestChannel::SplitTestDataUpdate : SplitTestChannel {
  SplitTestDataUpdate(SplitTests::SplitTestsManager* manager, std::shared_ptr<SplitTestServerData> data)
      : manager(manager), data(std::move(data)) {}

  SplitTests::SplitTestsManager* manager;
  std::shared_ptr<SplitTestServerData> data;
};

}  // namespace Quenfold
