#pragma once

#include <cstdint>
#include <memory>

#include "core/base/qf_model.h"

namespace Quenfold {
class IEventBus;
}

namespace Quenfold::RAVazuruzud {

// Counts the resets of the draw pile since a card last reached a foundation; the hint engine asks
// for magic once it reaches two.
class BoardState : public QFModel {
 public:
  explicit BoardState(std::shared_ptr<IEventBus> bus);
  // Only replaces the stored bus.
  void SetBus(std::shared_ptr<IEventBus> bus) { eventBus = std::move(bus); }

  std::shared_ptr<IEventBus> eventBus;
  std::int32_t numFlipsSinceLastFoundationMove = 0;
};

}  // namespace Quenfold::RAVazuruzud
