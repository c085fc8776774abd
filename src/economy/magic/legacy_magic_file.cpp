/*
 * Reads and writes one 32-bit integer in the .NET binary serialization format, as a boxed
 * System.Int32. Read walks the bytes with a Cursor and accepts just the layout that Write
 * produces; the first mismatch ends it with no value and a reason. Both use the constants at the
 * top, so changing one alters what is written and what is accepted alike.
 */
#include "economy/magic/legacy_magic_file.h"

#include <cstddef>
#include <string_view>

namespace Quenfold::LegacyMagicFile {
namespace {

// Record kinds and type codes of the stream format that such a file holds.
constexpr std::uint8_t kSerializedStreamHeader = 0x00;
constexpr std::uint8_t kSystemClassWithMembersAndTypes = 0x04;
constexpr std::uint8_t kMessageEnd = 0x0B;
constexpr std::uint8_t kBinaryTypePrimitive = 0x00;
constexpr std::uint8_t kPrimitiveInt32 = 0x08;
// The stream header names this id as the root, and the class record must repeat it.
constexpr std::int32_t kRootId = 1;
constexpr std::string_view kClassName = "System.Int32";
constexpr std::string_view kMemberName = "m_value";

// Reads forward over bytes it does not own. at_ stays at or below the size, which keeps the
// unsigned subtractions in its methods from wrapping.
class Cursor {
 public:
  explicit Cursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool Byte(std::uint8_t& out) {
    if (at_ >= bytes_.size()) return false;
    out = bytes_[at_++];
    return true;
  }
  bool Int32(std::int32_t& out) {
    // With fewer than 4 bytes left this fails and the position stays where it was.
    if (bytes_.size() - at_ < 4) return false;
    std::uint32_t v = 0;
    // Lowest byte first, whatever the machine's own order: 2C 01 00 00 becomes 0x012C, which is
    // 300.
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(bytes_[at_ + i]) << (8 * i);
    at_ += 4;
    out = static_cast<std::int32_t>(v);
    return true;
  }
  // A length-prefixed text; the names here are short, so one length byte is all there is.
  bool Text(std::string_view expected) {
    std::uint8_t length = 0;
    // The length must match before any text is compared: for "System.Int32" the byte has to be 12.
    // A failure may leave the cursor past that byte, which is fine because Read stops there.
    if (!Byte(length) || length != expected.size() || bytes_.size() - at_ < length) return false;
    const std::string_view text(reinterpret_cast<const char*>(bytes_.data() + at_), length);
    at_ += length;
    return text == expected;
  }
  bool AtEnd() const { return at_ == bytes_.size(); }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

// Keeps the first reason and hands ok back, so checks can be chained.
bool Expect(bool ok, const char* reason, std::string& error) {
  if (!ok && error.empty()) error = reason;
  return ok;
}

void PutInt32(std::vector<std::uint8_t>& out, std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  // The reverse of Cursor::Int32: 300 is stored as 2C 01 00 00.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void PutText(std::vector<std::uint8_t>& out, std::string_view text) {
  // In this format a single length byte reaches 127; the two names written here take 12 and 7.
  out.push_back(static_cast<std::uint8_t>(text.size()));
  out.insert(out.end(), text.begin(), text.end());
}

}  // namespace

std::optional<std::int32_t> Read(std::span<const std::uint8_t> bytes, std::string& error) {
  // Expect does not replace an existing text, so a reason left from an earlier call has to go
  // first.
  error.clear();
  Cursor in(bytes);
  std::uint8_t kind = 0;
  std::int32_t rootId = 0, headerId = 0, major = 0, minor = 0;
  // Each || chain stops at its first failed check, so no later read runs from a misplaced
  // position.
  if (!Expect(in.Byte(kind) && kind == kSerializedStreamHeader, "no stream header", error) ||
      !Expect(in.Int32(rootId) && in.Int32(headerId) && in.Int32(major) && in.Int32(minor), "short stream header",
              error) ||
      !Expect(rootId == kRootId && headerId == -1 && major == 1 && minor == 0, "unknown stream header", error)) {
    return std::nullopt;
  }
  std::int32_t objectId = 0, memberCount = 0, value = 0;
  std::uint8_t binaryType = 0, primitiveType = 0;
  if (!Expect(in.Byte(kind) && kind == kSystemClassWithMembersAndTypes, "not a boxed value", error) ||
      !Expect(in.Int32(objectId) && objectId == rootId, "not the root object", error) ||
      !Expect(in.Text(kClassName), "not an Int32", error) ||
      !Expect(in.Int32(memberCount) && memberCount == 1 && in.Text(kMemberName), "not an Int32's member", error) ||
      !Expect(in.Byte(binaryType) && binaryType == kBinaryTypePrimitive && in.Byte(primitiveType) &&
                  primitiveType == kPrimitiveInt32,
              "not an Int32's type", error) ||
      !Expect(in.Int32(value), "no value", error) ||
      !Expect(in.Byte(kind) && kind == kMessageEnd, "no stream end", error) ||
      !Expect(in.AtEnd(), "bytes after the stream end", error)) {
    return std::nullopt;
  }
  return value;
}

// The result is 54 bytes for any value: 17 of stream header, 32 of class description, 4 of value
// and 1 end mark.
std::vector<std::uint8_t> Write(std::int32_t value) {
  std::vector<std::uint8_t> out;
  out.push_back(kSerializedStreamHeader);
  PutInt32(out, kRootId);
  PutInt32(out, -1);
  PutInt32(out, 1);
  PutInt32(out, 0);
  out.push_back(kSystemClassWithMembersAndTypes);
  PutInt32(out, kRootId);
  PutText(out, kClassName);
  PutInt32(out, 1);
  PutText(out, kMemberName);
  out.push_back(kBinaryTypePrimitive);
  out.push_back(kPrimitiveInt32);
  PutInt32(out, value);
  out.push_back(kMessageEnd);
  return out;
}

}  // namespace Quenfold::LegacyMagicFile
