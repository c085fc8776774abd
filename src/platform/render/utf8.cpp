#include "platform/render/utf8.h"

namespace platform {

std::size_t CodePointLength(std::string_view utf8, std::size_t at) {
  if (at >= utf8.size()) return 1;
  const auto lead = static_cast<unsigned char>(utf8[at]);
  std::size_t len = 1;
  if (lead >= 0xF5) {
    return 1;
  } else if (lead >= 0xF0) {
    len = 4;
  } else if (lead >= 0xE0) {
    len = 3;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    len = 2;
  }
  if (at + len > utf8.size()) return 1;
  for (std::size_t i = 1; i < len; ++i) {
    if ((static_cast<unsigned char>(utf8[at + i]) & 0xC0) != 0x80) return 1;
  }
  return len;
}

std::size_t CountCodePoints(std::string_view utf8) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < utf8.size(); i += CodePointLength(utf8, i)) ++count;
  return count;
}

}  // namespace platform
