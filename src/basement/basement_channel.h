#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "core/bus/game_event.h"

namespace Quenfold {

class IEndGameResult;

// Stand-in: the move into the basement, which throws the saved round away; the basement mode grows the
// channel.
struct BasementChannel : GameEvent {
  struct StartBasementTransition;
  struct RestorePlayerPower;
  struct UpdatePowerVisually;
  struct LightCardObjectAnimationEnd;
};
struct BasementChannel::StartBasementTransition : BasementChannel {};
// The battery shows a new power level.
struct BasementChannel::UpdatePowerVisually : BasementChannel {};
// A light card's flight to the battery has ended.
struct BasementChannel::LightCardObjectAnimationEnd : BasementChannel {};

// The Orlun game screen asks, before a basement round stops, whether the battery gets charged.
struct BasementChannel::RestorePlayerPower : BasementChannel {
  RestorePlayerPower(std::function<void()> done, std::shared_ptr<IEndGameResult> result)
      : callback(std::move(done)), gameResult(std::move(result)) {}
  std::function<void()> callback;
  std::shared_ptr<IEndGameResult> gameResult;
};

}  // namespace Quenfold
