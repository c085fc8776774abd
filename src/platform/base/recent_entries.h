#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace platform {

// Appends to a record that services keep of what they were asked (tests read it back). A game
// runs for hours, so only the newest entries stay: from `keep` up to twice that, trimmed in one
// step so an append stays cheap.
template <class T>
void AppendRecent(std::vector<T>& entries, T entry, std::size_t keep = 256) {
  entries.push_back(std::move(entry));
  if (entries.size() >= 2 * keep) entries.erase(entries.begin(), entries.end() - static_cast<std::ptrdiff_t>(keep));
}

}  // namespace platform
