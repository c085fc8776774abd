#pragma once

#include "platform/maths/color.h"
#include "platform/maths/vector.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {

class DraggableToggle;

// The look of the game's on/off switches: a rounded track, green when on and grey when off,
// with a white knob that slides to the right for on and to the left for off.
struct DraggableToggleArt {
  static constexpr platform::Vector2 kSize{150.0f, 80.0f};
  static constexpr platform::Color kOnColour = platform::Color::FromBytes(58, 160, 86);
  static constexpr platform::Color kOffColour = platform::Color::FromBytes(186, 176, 162);
  static constexpr float kTurnSeconds = 0.15f;

  // Sizes `root` to kSize and gives it the track (which takes the taps and drags), the knob, the
  // switch and its two animations. The switch starts on, as a new switch does.
  static DraggableToggle* Build(platform::SceneObject* root);
};

}  // namespace Quenfold
