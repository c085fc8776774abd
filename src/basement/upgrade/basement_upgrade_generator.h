#pragma once

#include <vector>

#include "core/base/qf_behaviour.h"
#include "platform/scene/handle.h"

namespace platform {
class Image;
}  // namespace platform

namespace Quenfold {

// The generator of the upgrade pages: one cell a part, lit for the parts collected.
class BasementUpgradeGenerator : public QFBehaviour {
 public:
  void MakeGenerator(int parts);
  int Parts() const { return parts; }

  std::vector<platform::Handle<platform::Image>> cells;

 private:
  int parts = 0;
};

}  // namespace Quenfold
