#pragma once

#include "platform/maths/vector.h"
#include "platform/tween/tween.h"

namespace platform {
class SceneObject;
}

namespace Quenfold::BatteryFlight {

// A copy of the round's battery where the battery is, or none, with `missingError` logged, when
// the round shows no battery.
platform::SceneObject* CopyBoardBattery(const char* missingError);
// Grows the object to `scale` and moves it to `destination` (in the world, or local to its parent)
// in `duration`, both after `delay`.
platform::Sequence Fly(platform::SceneObject* object, platform::Vector3 scale, platform::Vector3 destination, bool inWorld,
                       float delay, float duration);

}  // namespace Quenfold::BatteryFlight
