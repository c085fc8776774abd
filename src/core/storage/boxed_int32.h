#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Quenfold::BoxedInt32 {

// Old builds kept single numbers in files of the data folder, each one boxed Int32 in the binary
// object-stream format.
inline constexpr std::uintmax_t kFileLimit = 4096;

// The value, when the bytes are exactly the stream header, one boxed Int32 and the end;
// otherwise none, with the reason in `error`.
std::optional<std::int32_t> Read(std::span<const std::uint8_t> bytes, std::string& error);

// The same for a file; one larger than kFileLimit or unreadable gives none.
std::optional<std::int32_t> ReadFile(const std::filesystem::path& path, std::string& error);

// The bytes old builds wrote for the value.
std::vector<std::uint8_t> Write(std::int32_t value);

}  // namespace Quenfold::BoxedInt32
