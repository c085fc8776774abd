#pragma once

#include <functional>
#include <utility>

#include "platform/scene/component.h"

namespace Quenfold {

// Stand-in: the battery charge animation of a won basement round (the charger flying to the
// battery); it has nothing to play yet and calls back at once. The basement mode grows it.
class BasementInventoryBatteryCharge : public platform::Component {
 public:
  virtual void Animate(std::function<void()> callback) {
    if (callback) callback();
  }
};

}  // namespace Quenfold
