#pragma once

#include "platform/scene/component.h"

namespace Quenfold {

// The host component on which plain models run their frame-stepped routines. It has no
// behaviour of its own; QFModel finds it on the scene object named "AnimationManager".
class ModelAnimator : public platform::Component {};

}  // namespace Quenfold
