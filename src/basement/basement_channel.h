#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "core/bus/game_event.h"

namespace Quenfold {

class IEndGameResult;
namespace BoardV2 {
class LightCard;
}

// Stand-in: the move into the basement, which throws the saved round away, and the steps of a light
// card's animation on the board; the basement mode grows the channel.
struct BasementChannel : GameEvent {
  struct StartBasementTransition;
  struct RestorePlayerPower;
  struct ForceInitLightCard;
  struct UpdatePowerVisually;
  struct UpdatePowerFromCharger;
  struct LightCardAnimationStart;
  struct LightCardObjectAnimationStart;
  struct LightCardObjectAnimationEnd;
  struct LightCardAnimationFinished;
  struct NewBestFloorReached;
};
struct BasementChannel::StartBasementTransition : BasementChannel {};
// The battery shows a new power level.
struct BasementChannel::UpdatePowerVisually : BasementChannel {};
// The charger has refilled the power.
struct BasementChannel::UpdatePowerFromCharger : BasementChannel {};

// The Orlun game screen asks, before a basement round stops, whether the battery gets charged.
struct BasementChannel::RestorePlayerPower : BasementChannel {
  RestorePlayerPower(std::function<void()> done, std::shared_ptr<IEndGameResult> result)
      : callback(std::move(done)), gameResult(std::move(result)) {}
  std::function<void()> callback;
  std::shared_ptr<IEndGameResult> gameResult;
};

// A light card is made ready to be consumed at once, wherever it lies (the debug win).
struct BasementChannel::ForceInitLightCard : BasementChannel {
  explicit ForceInitLightCard(BoardV2::LightCard* lightCard) : card(lightCard) {}
  BoardV2::LightCard* card;
};

struct BasementChannel::LightCardAnimationStart : BasementChannel {};
struct BasementChannel::LightCardAnimationFinished : BasementChannel {};
// The card's object sets off towards its slot, and has arrived.
struct BasementChannel::LightCardObjectAnimationStart : BasementChannel {
  explicit LightCardObjectAnimationStart(BoardV2::LightCard* lightCard) : card(lightCard) {}
  BoardV2::LightCard* card;
};
struct BasementChannel::LightCardObjectAnimationEnd : BasementChannel {
  explicit LightCardObjectAnimationEnd(BoardV2::LightCard* lightCard) : card(lightCard) {}
  BoardV2::LightCard* card;
};

// The basement climb reached a floor beyond its best.
struct BasementChannel::NewBestFloorReached : BasementChannel {
  explicit NewBestFloorReached(int floor) : newFloorReached(floor) {}
  int newFloorReached;
};

}  // namespace Quenfold
