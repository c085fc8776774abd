#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// The whole of a small file the game keeps, read without trusting it: none when it is missing,
// a link, not a plain file, longer than `maxBytes` (nothing past the limit is read) or cannot be
// read. `why` says which, when given.
std::optional<std::string> ReadBounded(const std::filesystem::path& path, std::size_t maxBytes, std::string* why = nullptr);

}  // namespace platform
