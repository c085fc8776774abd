#include "account/user/user_helper_file.h"

#include <cstdint>

namespace Quenfold::UserHelperFile {

namespace {

// Record kinds and type codes of the stream format that a boxed enum is written with.
constexpr std::uint8_t kHeaderRecord = 0x00;
constexpr std::uint8_t kClassWithMembersAndTypes = 0x05;
constexpr std::uint8_t kBinaryLibrary = 0x0C;
constexpr std::uint8_t kMessageEnd = 0x0B;
constexpr std::uint8_t kPrimitiveType = 0;
constexpr std::uint8_t kInt32 = 8;
constexpr const char* kValueMember = "value__";
constexpr const char* kTypeName = "PayingStatus";

class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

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
  bool AtEnd() const { return at_ == bytes_.size(); }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

std::optional<PayingStatus> Fail(std::string* why, const char* what) {
  if (why != nullptr) *why = what;
  return std::nullopt;
}

bool IsPayingStatusType(const std::string& name) {
  const std::string_view n(name);
  return n == kTypeName || (n.size() > 13 && n.ends_with(std::string(".") + kTypeName));
}

}  // namespace

std::optional<PayingStatus> Read(std::string_view bytes, std::string* why) {
  Reader in(bytes);
  std::uint8_t kind = 0;
  std::int32_t rootId = 0, headerId = 0, major = 0, minor = 0;
  if (!in.Byte(kind) || kind != kHeaderRecord) return Fail(why, "header: not a stream header");
  if (!in.Int32(rootId) || !in.Int32(headerId) || !in.Int32(major) || !in.Int32(minor)) return Fail(why, "header: cut");
  if (major != 1 || minor != 0) return Fail(why, "header: unknown version");

  if (!in.Byte(kind)) return Fail(why, "cut after the header");
  std::int32_t libraryId = 0;
  if (kind == kBinaryLibrary) {
    std::string libraryName;
    if (!in.Int32(libraryId) || !in.String(libraryName)) return Fail(why, "library: cut");
    if (!in.Byte(kind)) return Fail(why, "cut after the library");
  } else {
    return Fail(why, "library: missing");
  }
  if (kind != kClassWithMembersAndTypes) return Fail(why, "object: not a class with member types");

  std::int32_t objectId = 0, memberCount = 0, memberLibrary = 0;
  std::string typeName, memberName;
  std::uint8_t memberType = 0, primitive = 0;
  if (!in.Int32(objectId) || !in.String(typeName)) return Fail(why, "object: cut");
  if (objectId != rootId) return Fail(why, "object: not the root");
  if (!IsPayingStatusType(typeName)) return Fail(why, "object: not a PayingStatus");
  if (!in.Int32(memberCount) || memberCount != 1) return Fail(why, "object.members: not exactly one");
  if (!in.String(memberName) || memberName != kValueMember) return Fail(why, "object.value__: missing");
  if (!in.Byte(memberType) || memberType != kPrimitiveType || !in.Byte(primitive) || primitive != kInt32) {
    return Fail(why, "object.value__: not an Int32");
  }
  if (!in.Int32(memberLibrary) || memberLibrary != libraryId) return Fail(why, "object: of another library");

  std::int32_t value = 0;
  if (!in.Int32(value)) return Fail(why, "object.value__: cut");
  if (value < static_cast<std::int32_t>(PayingStatus::any) || value > static_cast<std::int32_t>(PayingStatus::whale)) {
    return Fail(why, "object.value__: outside PayingStatus");
  }
  if (!in.Byte(kind) || kind != kMessageEnd) return Fail(why, "end: missing");
  if (!in.AtEnd()) return Fail(why, "end: bytes after the stream");
  return static_cast<PayingStatus>(value);
}

}  // namespace Quenfold::UserHelperFile
