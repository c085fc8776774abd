#pragma once

#include "platform/ui/shadow.h"

namespace platform {

// An outline around the graphic on the same object: four tinted copies, pushed out by the effect
// distance towards each corner, drawn before the graphic.
class OutlineEffect : public Shadow {
 public:
  OutlineEffect() { SetEffectDistance({1.0f, 1.0f}); }

  Offsets EffectOffsets() const override {
    const Vector2 d = EffectDistance();
    return {{Vector2{d.x, d.y}, Vector2{d.x, -d.y}, Vector2{-d.x, d.y}, Vector2{-d.x, -d.y}}, 4};
  }
};

}  // namespace platform
