#pragma once

#include <cstddef>

namespace platform {

// What the drawing caches may keep for a screen of width x height pixels: a few screens' worth of
// pixels each, so a larger window keeps larger pictures and a window made smaller lets them go.
struct CacheBudgets {
  std::size_t cardBytes = 0;   // painted card pictures
  std::size_t textBytes = 0;   // rendered lines of text
  std::size_t imageBytes = 0;  // a backend's own copies of the pictures it draws

  static constexpr CacheBudgets ForScreen(int width, int height) {
    const std::size_t screen = static_cast<std::size_t>(width > 0 ? width : 1) * (height > 0 ? height : 1) * 4;
    auto atLeast = [](std::size_t bytes, std::size_t floor) { return bytes > floor ? bytes : floor; };
    // A deck at the board's size fills about two thirds of a screen.
    return {atLeast(3 * screen, std::size_t{1} << 20), atLeast(2 * screen, std::size_t{512} << 10),
            atLeast(4 * screen, std::size_t{2} << 20)};
  }
};

}  // namespace platform
