/*
 * Cuts a comma-joined id string into its parts in their order: "a,,b," gives "a" and "b", and an
 * empty text gives no parts.
 */
#include "orlun/items/collectible_item_storage_with_dxl.h"

namespace Quenfold {

std::vector<std::string> SplitIds(std::string_view text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t comma = text.find(',', start);
    const std::size_t end = comma == std::string_view::npos ? text.size() : comma;
    if (end > start) parts.emplace_back(text.substr(start, end - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return parts;
}

}  // namespace Quenfold
