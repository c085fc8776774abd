#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Quenfold::LegacyMagicFile {

// Old builds kept the magic balance in this file of the data folder, as one boxed Int32 in the
// binary object-stream format.
inline constexpr const char* kFileName = "magicHelper";

// The value, when the bytes are exactly the stream header, one boxed Int32 and the end;
// otherwise none, with the reason in `error`.
std::optional<std::int32_t> Read(std::span<const std::uint8_t> bytes, std::string& error);

// The bytes old builds wrote for the value.
std::vector<std::uint8_t> Write(std::int32_t value);

}  // namespace Quenfold::LegacyMagicFile
