#pragma once

#include "platform/maths/color.h"
#include "platform/maths/vector.h"
#include "platform/scene/component.h"

namespace platform {

// A drop shadow under the text on the same object: the text drawn once more, offset and tinted.
class Shadow : public Component {
 public:
  Color EffectColor() const { return color_; }
  void SetEffectColor(Color color) { color_ = color; }
  Vector2 EffectDistance() const { return distance_; }
  void SetEffectDistance(Vector2 distance) { distance_ = distance; }

 private:
  Color color_{0.0f, 0.0f, 0.0f, 0.5f};
  Vector2 distance_{1.0f, -1.0f};
};

}  // namespace platform
