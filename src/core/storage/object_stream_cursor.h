#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Quenfold {

// Reads the binary object-stream format of the old save files field by field; every read says
// whether the bytes held it, so a reader refuses a cut or damaged file instead of reading past it.
class ObjectStreamCursor {
 public:
  // Record kinds and type codes the old files use.
  static constexpr std::uint8_t kSerializedStreamHeader = 0x00;
  static constexpr std::uint8_t kSystemClassWithMembersAndTypes = 0x04;
  static constexpr std::uint8_t kClassWithMembersAndTypes = 0x05;
  static constexpr std::uint8_t kMessageEnd = 0x0B;
  static constexpr std::uint8_t kBinaryLibrary = 0x0C;
  static constexpr std::uint8_t kBinaryTypePrimitive = 0x00;
  static constexpr std::uint8_t kPrimitiveInt32 = 0x08;

  explicit ObjectStreamCursor(std::string_view bytes) : bytes_(bytes) {}
  explicit ObjectStreamCursor(std::span<const std::uint8_t> bytes)
      : bytes_(reinterpret_cast<const char*>(bytes.data()), bytes.size()) {}

  bool Byte(std::uint8_t& out) {
    if (at_ >= bytes_.size()) return false;
    out = static_cast<std::uint8_t>(bytes_[at_++]);
    return true;
  }
  bool Int32(std::int32_t& out) {
    if (bytes_.size() - at_ < 4) return false;
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= std::uint32_t{static_cast<std::uint8_t>(bytes_[at_ + i])} << (8 * i);
    at_ += 4;
    out = static_cast<std::int32_t>(value);
    return true;
  }
  // A string after its length in 7-bit groups (at most five of them).
  bool String(std::string& out) {
    std::uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
      std::uint8_t part = 0;
      if (shift > 28 || !Byte(part)) return false;
      length |= std::uint32_t{part & 0x7Fu} << shift;
      if ((part & 0x80u) == 0) break;
    }
    if (length > bytes_.size() - at_) return false;
    out.assign(bytes_.substr(at_, length));
    at_ += length;
    return true;
  }
  bool String(std::string_view expected) {
    std::string text;
    return String(text) && text == expected;
  }
  bool AtEnd() const { return at_ == bytes_.size(); }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

}  // namespace Quenfold
