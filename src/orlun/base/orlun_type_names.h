#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "orlun/orlun_types.h"

namespace Quenfold {

std::string_view OrlunTypeName(OrlunType type);
std::string_view StairName(FloorStairPosition position);
std::string_view ContainerName(Container container);
std::string_view SpecialItemTypeName(SpecialOrlunItemType type);
std::string_view ColorPaletteName(ColorPalette colour);

// By exact member name; none for another text.
std::optional<OrlunType> OrlunTypeFromName(std::string_view name);
std::optional<FloorStairPosition> StairFromName(std::string_view name);
std::optional<Container> ContainerFromName(std::string_view name);
std::optional<SpecialOrlunItemType> SpecialItemTypeFromName(std::string_view name);
// By the lower-cased member name, as the cloud copies store them.
std::optional<Container> ContainerFromLowerName(std::string_view lowerName);
std::optional<SpecialOrlunItemType> SpecialItemTypeFromLowerName(std::string_view lowerName);

std::string ToLowerAscii(std::string_view text);
// Lower case with surrounding blanks removed, as split-test resource names are made.
std::string TrimmedLower(std::string_view text);

// Ground containers are A1 to A9; above-ground ones B1 to B6, C and C1 to C4.
struct OrlunConstants {
  static bool IsGroundContainer(Container container);
  static bool IsAboveGroundContainer(Container container);
};

}  // namespace Quenfold
