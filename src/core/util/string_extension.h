#pragma once

#include <string>
#include <string_view>

namespace Quenfold {

class StringExtension {
 public:
  // Standard Base64 (RFC 4648 alphabet, with padding) of the text's UTF-8 bytes.
  static std::string ToBase64(std::string_view text);
};

}  // namespace Quenfold
