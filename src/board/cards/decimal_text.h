#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/util/exceptions.h"

namespace Quenfold::BoardV2 {

// Reads a 32-bit decimal integer as the stored maps write it: blanks around it and a leading sign
// are allowed, nothing else.
inline bool TryParseDecimal(std::string_view text, int& out) {
  auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  std::int32_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  out = value;
  return true;
}

// The same number, or Exception "Could not parse <what> <text>!" when the text holds none.
inline int ParseDecimal(std::string_view text, std::string_view what) {
  int value = 0;
  if (!TryParseDecimal(text, value)) {
    throw Exception("Could not parse " + std::string(what) + " " + std::string(text) + "!");
  }
  return value;
}

}  // namespace Quenfold::BoardV2
