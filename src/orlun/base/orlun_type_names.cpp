/*
 * Converts enum values to names and back through fixed tables indexed by the enum's numeric value.
 * NameOf reads a table by index and FromName searches the same table, so both directions depend on
 * one order. Lookups by lower-case name lower the table entries while comparing instead of keeping
 * a second table. The container tests at the end compare enum values by range and so depend on the
 * enum's order as well.
 */
#include "orlun/base/orlun_type_names.h"

#include <array>
#include <cctype>

namespace Quenfold {

namespace {

// Each position must equal the value of the Container member it names: "Ladder" is 0, "A1" is 1
// and "A7" is 25. Inserting or moving an entry on one side only shifts every later name. Too many
// names do not compile, but too few do, leaving empty entries at the end.
constexpr std::array<std::string_view, kContainerCount> kContainerNames{
    "Ladder", "A1", "A2", "A3", "A4", "A5", "A6", "B1", "B2", "B3", "B4", "B5", "B6", "C", "X", "Walls",
    "Wallpaper", "WLeft", "WRight", "D1", "LadderBack", "C1", "C2", "C3", "C4", "A7", "A8", "A9",
    "tt_small_deco", "tt_medium_deco", "tt_tall_deco", "tt_kid", "tt_small_banner", "tt_floater",
    "tt_big_banner", "tt_house_doors", "tt_house_garage", "tt_house_large_windows", "tt_house_medium_windows",
    "tt_house_slim_windows", "tt_house_roof_windows", "tt_house_windows_tops", "tt_house_small_roof",
    "tt_house_horn", "tt_house_walls_square", "tt_house_walls_triangle", "tt_house_roof_square",
    "tt_house_roof_triangle", "tt_house_nr_left", "tt_house_nr_right", "tt_backyard_tree", "tt_backyard_item"};
constexpr std::array<std::string_view, 3> kOrlunTypeNames{"Default", "Basement", "TrickOrTreat"};
constexpr std::array<std::string_view, 3> kStairNames{"A", "B", "C"};
constexpr std::array<std::string_view, kSpecialOrlunItemTypeCount> kSpecialNames{
    "Animation", "BasementOldFloorNumber", "CollectionFloorPainting", "CollectionBox"};
constexpr std::array<std::string_view, 6> kColourNames{"Stair", "BackLight", "BackDark", "BackBottom", "C1", "C2"};

// A negative value becomes a huge index in the unsigned cast, so the one comparison catches both
// ends. The returned view points at a string literal and stays valid for the whole run.
template <class E, std::size_t N>
std::string_view NameOf(const std::array<std::string_view, N>& names, E value) {
  const auto i = static_cast<std::size_t>(value);
  return i < N ? names[i] : std::string_view("Unknown");
}

// Whether `lowerName` is `name` with its ASCII letters lowered.
bool IsLowerOf(std::string_view name, std::string_view lowerName) {
  if (name.size() != lowerName.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    // Only the table's name is lowered, so "a1" finds A1 while "A1" passed as the lower-case name
    // matches nothing.
    if (static_cast<char>(std::tolower(static_cast<unsigned char>(name[i]))) != lowerName[i]) return false;
  }
  return true;
}

// E appears only in the result and cannot be deduced, so callers name it. The index found is cast
// straight back to the enum, the reverse of NameOf. "Unknown" is in no table and therefore does
// not convert back.
template <class E, std::size_t N>
std::optional<E> FromName(const std::array<std::string_view, N>& names, std::string_view name, bool lower) {
  for (std::size_t i = 0; i < N; ++i) {
    if (lower ? IsLowerOf(names[i], name) : names[i] == name) return static_cast<E>(i);
  }
  return std::nullopt;
}

}  // namespace

std::string_view OrlunTypeName(OrlunType type) { return NameOf(kOrlunTypeNames, type); }
std::string_view StairName(FloorStairPosition position) { return NameOf(kStairNames, position); }
std::string_view ContainerName(Container container) { return NameOf(kContainerNames, container); }
std::string_view SpecialItemTypeName(SpecialOrlunItemType type) { return NameOf(kSpecialNames, type); }
std::string_view ColorPaletteName(ColorPalette colour) { return NameOf(kColourNames, colour); }

std::optional<OrlunType> OrlunTypeFromName(std::string_view name) {
  return FromName<OrlunType>(kOrlunTypeNames, name, false);
}
std::optional<FloorStairPosition> StairFromName(std::string_view name) {
  return FromName<FloorStairPosition>(kStairNames, name, false);
}
std::optional<Container> ContainerFromName(std::string_view name) {
  return FromName<Container>(kContainerNames, name, false);
}
std::optional<SpecialOrlunItemType> SpecialItemTypeFromName(std::string_view name) {
  return FromName<SpecialOrlunItemType>(kSpecialNames, name, false);
}
std::optional<Container> ContainerFromLowerName(std::string_view lowerName) {
  return FromName<Container>(kContainerNames, lowerName, true);
}
std::optional<SpecialOrlunItemType> SpecialItemTypeFromLowerName(std::string_view lowerName) {
  return FromName<SpecialOrlunItemType>(kSpecialNames, lowerName, true);
}

std::string ToLowerAscii(std::string_view text) {
  std::string out(text);
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // bytes above 127 become where char is signed.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string TrimmedLower(std::string_view text) {
  const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && blank(text[begin])) ++begin;
  while (end > begin && blank(text[end - 1])) --end;
  // Inner blanks stay: "  Big Tree " becomes "big tree". For text of blanks alone the first loop
  // reaches the end and the result is empty.
  return ToLowerAscii(text.substr(begin, end - begin));
}

bool OrlunConstants::IsGroundContainer(Container c) {
  // Two ranges are needed because A7 to A9 do not follow A6: a single range from A1 to A9 would
  // take in the B and C containers between them.
  return (c >= Container::A1 && c <= Container::A6) || (c >= Container::A7 && c <= Container::A9);
}

bool OrlunConstants::IsAboveGroundContainer(Container c) {
  // C stands apart from C1 to C4, with X and the wall containers in between, so it is tested by
  // itself.
  return (c >= Container::B1 && c <= Container::B6) || c == Container::C || (c >= Container::C1 && c <= Container::C4);
}

}  // namespace Quenfold
