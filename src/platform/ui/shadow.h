#pragma once

#include <array>

#include "platform/maths/color.h"
#include "platform/maths/vector.h"
#include "platform/scene/component.h"

namespace platform {

// A drop shadow under the graphic on the same object (a text or an image): the graphic drawn once
// more, offset and tinted, before itself. The graphic's alpha fades the shadow too.
class Shadow : public Component {
 public:
  // Where the tinted copies go, relative to the graphic.
  struct Offsets {
    std::array<Vector2, 4> at{};
    int count = 0;
  };

  Color EffectColor() const { return color_; }
  void SetEffectColor(Color color) { color_ = color; }
  Vector2 EffectDistance() const { return distance_; }
  void SetEffectDistance(Vector2 distance) { distance_ = distance; }

  virtual Offsets EffectOffsets() const { return {{distance_}, 1}; }

 private:
  Color color_{0.0f, 0.0f, 0.0f, 0.5f};
  Vector2 distance_{1.0f, -1.0f};
};

}  // namespace platform
