#pragma once

#include <cstdint>

namespace platform {

// Easing curves of the tween library. OutQuad is the library default. Back overshoots the end (or
// pulls back before the start), Elastic springs about it and Bounce bounces against it; those may
// answer values outside [0, 1] between the ends.
enum class Ease : std::uint8_t {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Maps a linear fraction in [0, 1] to the eased fraction; 0 and 1 map to themselves.
double Evaluate(Ease ease, double t);

}  // namespace platform
