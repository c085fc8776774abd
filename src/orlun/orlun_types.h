#pragma once

#include <cstdint>
#include <limits>

namespace Quenfold {

// A draw seed made of two numbers that each fill 32 bits (a floor and the run's seed, or a slot's
// index on top of that): the sum goes round past the largest number instead of overflowing, so
// the highest floors of the highest seeds still get seeds, and every other sum is the plain one.
constexpr std::int32_t SeedSum(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// The floor that many storeys above; the highest floor a number can hold has none above it, so
// a climb stops there instead of overflowing.
constexpr std::int32_t FloorAbove(std::int32_t floor, std::int32_t storeys) {
  const std::int64_t above = static_cast<std::int64_t>(floor) + storeys;
  constexpr std::int64_t kHighest = std::numeric_limits<std::int32_t>::max();
  constexpr std::int64_t kLowest = std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(above > kHighest ? kHighest : above < kLowest ? kLowest : above);
}

// The kind of Orlun being climbed.
enum class OrlunType { Default = 0, Basement = 1, TrickOrTreat = 2 };

// The three places where a floor's stair can end.
enum class FloorStairPosition { A = 0, B = 1, C = 2 };

// The kind of place an item goes into. Stored as numbers on the device and as lower-case names in
// the cloud copy, so the values and names never change.
enum class Container {
  Ladder = 0, A1, A2, A3, A4, A5, A6, B1, B2, B3, B4, B5, B6, C, X, Walls, Wallpaper, WLeft, WRight, D1,
  LadderBack, C1, C2, C3, C4, A7, A8, A9, tt_small_deco, tt_medium_deco, tt_tall_deco, tt_kid,
  tt_small_banner, tt_floater, tt_big_banner, tt_house_doors, tt_house_garage, tt_house_large_windows,
  tt_house_medium_windows, tt_house_slim_windows, tt_house_roof_windows, tt_house_windows_tops,
  tt_house_small_roof, tt_house_horn, tt_house_walls_square, tt_house_walls_triangle, tt_house_roof_square,
  tt_house_roof_triangle, tt_house_nr_left, tt_house_nr_right, tt_backyard_tree, tt_backyard_item
};
inline constexpr int kContainerCount = 52;

// The kind of a special item, named by its validator.
enum class SpecialOrlunItemType { Animation = 0, BasementOldFloorNumber = 1, CollectionFloorPainting = 2, CollectionBox = 3 };
inline constexpr int kSpecialOrlunItemTypeCount = 4;

// One colour of a palette.
enum class ColorPalette { Stair = 0, BackLight = 1, BackDark = 2, BackBottom = 3, C1 = 4, C2 = 5 };

}  // namespace Quenfold
