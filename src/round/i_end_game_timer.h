#pragma once

#include <cstdint>
#include <memory>

#include "core/base/qf_behaviour.h"

namespace Quenfold {

class IEventBus;

namespace RAVazuruzud {

// What the classic board view knows of the end-of-round countdown (round/end_game_views/): its
// template, the bus it reports to, and how it starts.
class IEndGameTimer : public QFBehaviour {
 public:
  static constexpr const char* kTemplate = "EndGameTimer/EndGameTimer";

  virtual void StartTimer(bool isFromNarrowLoss) = 0;
  virtual void AddMinutesToCounter(std::int32_t minutes, bool isFromNarrowLoss) = 0;

  std::shared_ptr<IEventBus> endManagerBus;
};

}  // namespace RAVazuruzud
}  // namespace Quenfold
