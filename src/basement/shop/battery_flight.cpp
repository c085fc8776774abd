/*
 * Copies the battery shown on the board and animates an object's scale and position together. The
 * two functions are independent: a caller takes the copy, places it under a parent of its own and
 * then hands it, or a part of it, to Fly.
 */
#include "basement/shop/battery_flight.h"

#include "basement/board/basement_inventory_battery_maker.h"
#include "core/util/logger.h"
#include "orlun_view/game_screen/game_orlun_board_v2.h"
#include "platform/scene/handle.h"
#include "platform/scene/scene_object.h"
#include "round/game/game_klondike_base.h"

namespace Quenfold::BatteryFlight {

using platform::SceneObject;
using platform::Vector3;

SceneObject* CopyBoardBattery(const char* missingError) {
  auto* game = dynamic_cast<BoardV2::GameOrlunBoardV2*>(GameKlondikeBase::Instance());
  BasementInventoryBatteryMaker* boardBattery = game != nullptr ? game->GetBasementInventoryBatteryMaker() : nullptr;
  SceneObject* copy = boardBattery != nullptr ? boardBattery->GetBatteryClone() : nullptr;
  // One message covers three cases: no game or one with another board, a board without a battery
  // maker, and a maker that gives no clone.
  if (copy == nullptr) Logger::Error(missingError);
  return copy;
}

platform::Sequence Fly(SceneObject* object, Vector3 scale, Vector3 destination, bool inWorld, float delay, float duration) {
  // The tween callbacks look the object up through this Handle at each call. Once it is destroyed,
  // the getters answer with the target value and the setters do nothing.
  platform::Handle<SceneObject> live(object);
  auto grow = platform::To<Vector3>(
      [live, scale] { return live.Get() != nullptr ? live.Get()->GetTransform().LocalScale() : scale; },
      [live](Vector3 value) {
        if (SceneObject* moving = live.Get()) moving->GetTransform().SetLocalScale(value);
      },
      scale, duration);
  auto move = platform::To<Vector3>(
      [live, destination, inWorld] {
        SceneObject* moving = live.Get();
        if (moving == nullptr) return destination;
        return inWorld ? moving->GetTransform().Position() : moving->GetTransform().LocalPosition();
      },
      [live, inWorld](Vector3 value) {
        SceneObject* moving = live.Get();
        if (moving == nullptr) return;
        if (inWorld) {
          moving->GetTransform().SetPosition(value);
        } else {
          moving->GetTransform().SetLocalPosition(value);
        }
      },
      destination, duration);
  platform::Sequence flight = platform::CreateSequence();
  // Both tweens are inserted at the same time, so they run side by side: a delay of 0.1 and a
  // duration of 0.5 end both at 0.6 seconds.
  flight.Insert(delay, grow).Insert(delay, move);
  return flight;
}

}  // namespace Quenfold::BatteryFlight
