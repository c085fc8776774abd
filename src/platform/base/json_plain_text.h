#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace platform {

// Whether a JSON writer puts the text out as it stands, between its quotes: printable ASCII (0x20
// to 0x7e) other than the quote and the backslash. Eight bytes a step, as logs and reports put
// long texts through it.
inline bool IsPlainJsonText(std::string_view text) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kHigh = 0x8080808080808080ull;
  // Each test is exact for the word as a whole, which is all that is asked.
  const auto hasByteBelow = [](std::uint64_t v, std::uint64_t n) { return ((v - n * kOnes) & ~v & kHigh) != 0; };
  const auto hasZeroByte = [&](std::uint64_t v) { return hasByteBelow(v, 1); };
  const char* p = text.data();
  std::size_t left = text.size();
  for (; left >= 8; p += 8, left -= 8) {
    std::uint64_t v = 0;
    std::memcpy(&v, p, sizeof v);
    const bool fromDel = (((v + kOnes) | v) & kHigh) != 0;  // a byte of 0x7f or more
    if (fromDel || hasByteBelow(v, 0x20) || hasZeroByte(v ^ ('"' * kOnes)) || hasZeroByte(v ^ ('\\' * kOnes))) {
      return false;
    }
  }
  for (; left > 0; ++p, --left) {
    const auto byte = static_cast<unsigned char>(*p);
    if (byte < 0x20 || byte >= 0x7f || byte == '"' || byte == '\\') return false;
  }
  return true;
}

}  // namespace platform
