#pragma once

#include <cstdint>

#include "platform/maths/rect.h"
#include "platform/maths/vector.h"

namespace Quenfold {

// Composite values the settings can hold besides int, float, string and bool.
struct Colour {
  float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
  friend bool operator==(const Colour&, const Colour&) = default;
};

struct Colour32 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(const Colour32&, const Colour32&) = default;
};

using Vector2 = platform::Vector2;
using Vector3 = platform::Vector3;

struct Vector4 {
  float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f;
  friend bool operator==(const Vector4&, const Vector4&) = default;
};

// A rotation; the identity by default.
struct Quaternion {
  float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;

  // Euler angles in degrees, applied about z, then x, then y; answers angles in [0, 360).
  static Quaternion Euler(const Vector3& degrees);
  Vector3 EulerAngles() const;

  friend bool operator==(const Quaternion&, const Quaternion&) = default;
};

using Rect = platform::Rect;

}  // namespace Quenfold
