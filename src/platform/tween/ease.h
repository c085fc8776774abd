#pragma once

#include <cstdint>

namespace platform {

// Easing curves of the tween library. OutQuad is the library default.
enum class Ease : std::uint8_t { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic };

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Maps a linear fraction in [0, 1] to the eased fraction.
double Evaluate(Ease ease, double t);

}  // namespace platform
