/*
 * Plain float vectors that start at zero and compare exactly, component by component, with no
 * tolerance.
 */
#pragma once

namespace platform {

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;
  friend bool operator==(const Vector2&, const Vector2&) = default;
};

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  friend bool operator==(const Vector3&, const Vector3&) = default;
};

}  // namespace platform
