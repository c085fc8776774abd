/*
 * Decodes one serialized enum object by walking a fixed sequence of records: stream header,
 * library, class with a single Int32 member, its value and the end marker. The cursor advances
 * with its reads, so the order of the calls mirrors the byte layout and must not change. The first
 * mismatch ends the walk through Fail, which names the part that did not fit.
 */
#include "account/user/user_helper_file.h"

#include <cstdint>

#include "core/storage/object_stream_cursor.h"

namespace Quenfold::UserHelperFile {

namespace {

using Cursor = ObjectStreamCursor;
constexpr const char* kValueMember = "value__";
constexpr const char* kTypeName = "PayingStatus";

std::optional<PayingStatus> Fail(std::string* why, const char* what) {
  // A caller that wants no reason may pass null. On success the string is not touched.
  if (why != nullptr) *why = what;
  return std::nullopt;
}

bool IsPayingStatusType(const std::string& name) {
  const std::string_view n(name);
  // The name has 12 characters and the dot makes 13, so something must stand before the dot:
  // "A.PayingStatus" passes, ".PayingStatus" and "NonPayingStatus" do not.
  return n == kTypeName || (n.size() > 13 && n.ends_with(std::string(".") + kTypeName));
}

}  // namespace

std::optional<PayingStatus> Read(std::string_view bytes, std::string* why) {
  Cursor in(bytes);
  std::uint8_t kind = 0;
  std::int32_t rootId = 0, headerId = 0, major = 0, minor = 0;
  if (!in.Byte(kind) || kind != Cursor::kSerializedStreamHeader) return Fail(why, "header: not a stream header");
  if (!in.Int32(rootId) || !in.Int32(headerId) || !in.Int32(major) || !in.Int32(minor)) return Fail(why, "header: cut");
  if (major != 1 || minor != 0) return Fail(why, "header: unknown version");

  if (!in.Byte(kind)) return Fail(why, "cut after the header");
  std::int32_t libraryId = 0;
  if (kind == Cursor::kBinaryLibrary) {
    std::string libraryName;
    if (!in.Int32(libraryId) || !in.String(libraryName)) return Fail(why, "library: cut");
    if (!in.Byte(kind)) return Fail(why, "cut after the library");
  } else {
    return Fail(why, "library: missing");
  }
  if (kind != Cursor::kClassWithMembersAndTypes) return Fail(why, "object: not a class with member types");

  std::int32_t objectId = 0, memberCount = 0, memberLibrary = 0;
  std::string typeName, memberName;
  std::uint8_t memberType = 0, primitive = 0;
  if (!in.Int32(objectId) || !in.String(typeName)) return Fail(why, "object: cut");
  // The header announced the root's id, so an object with another id is not the one the stream
  // stands for.
  if (objectId != rootId) return Fail(why, "object: not the root");
  if (!IsPayingStatusType(typeName)) return Fail(why, "object: not a PayingStatus");
  if (!in.Int32(memberCount) || memberCount != 1) return Fail(why, "object.members: not exactly one");
  if (!in.String(memberName) || memberName != kValueMember) return Fail(why, "object.value__: missing");
  if (!in.Byte(memberType) || memberType != Cursor::kBinaryTypePrimitive || !in.Byte(primitive) || primitive != Cursor::kPrimitiveInt32) {
    return Fail(why, "object.value__: not an Int32");
  }
  // Ties the class to the library record read earlier; this id sits between the member's type and
  // its value.
  if (!in.Int32(memberLibrary) || memberLibrary != libraryId) return Fail(why, "object: of another library");

  std::int32_t value = 0;
  if (!in.Int32(value)) return Fail(why, "object.value__: cut");
  // Checked before the cast, with any and whale as the lowest and highest status. A status added
  // outside these bounds would be refused here.
  if (value < static_cast<std::int32_t>(PayingStatus::any) || value > static_cast<std::int32_t>(PayingStatus::whale)) {
    return Fail(why, "object.value__: outside PayingStatus");
  }
  if (!in.Byte(kind) || kind != Cursor::kMessageEnd) return Fail(why, "end: missing");
  if (!in.AtEnd()) return Fail(why, "end: bytes after the stream");
  return static_cast<PayingStatus>(value);
}

}  // namespace Quenfold::UserHelperFile
