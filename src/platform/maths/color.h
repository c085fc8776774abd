#pragma once

#include <cstdint>

namespace platform {

// An RGBA colour with float channels in [0, 1], as the views store their tints.
struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  static constexpr Color FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                   std::uint8_t a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  // Channel-wise product, how tints combine.
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }

  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace platform
