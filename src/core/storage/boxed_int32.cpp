/*
 * Reads and writes the fixed byte layout of one boxed Int32. Read moves a cursor over the bytes in
 * stream order and accepts nothing but that layout; Write emits the same fields in the same order,
 * so a change to one must be matched in the other. ReadFile checks the size on disk first, then
 * loads the bytes and passes them to Read.
 */
#include "core/storage/boxed_int32.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include <cstddef>
#include <string_view>

#include "core/storage/object_stream_cursor.h"

namespace Quenfold::BoxedInt32 {
namespace {

using Cursor = ObjectStreamCursor;
constexpr std::uint8_t kSerializedStreamHeader = Cursor::kSerializedStreamHeader;
constexpr std::uint8_t kSystemClassWithMembersAndTypes = Cursor::kSystemClassWithMembersAndTypes;
constexpr std::uint8_t kMessageEnd = Cursor::kMessageEnd;
constexpr std::uint8_t kBinaryTypePrimitive = Cursor::kBinaryTypePrimitive;
constexpr std::uint8_t kPrimitiveInt32 = Cursor::kPrimitiveInt32;
constexpr std::int32_t kRootId = 1;
constexpr std::string_view kClassName = "System.Int32";
constexpr std::string_view kMemberName = "m_value";

// Passes the check's result through and records a reason only while `error` is empty, so the first
// failure is the one reported.
bool Expect(bool ok, const char* reason, std::string& error) {
  if (!ok && error.empty()) error = reason;
  return ok;
}

void PutInt32(std::vector<std::uint8_t>& out, std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  // Least significant byte first on any machine: 258 goes out as 2, 1, 0, 0 and -1 as four bytes
  // of 255.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void PutText(std::vector<std::uint8_t>& out, std::string_view text) {
  // A single byte holds the length, which is enough for the two names written here: 12 for
  // System.Int32 and 7 for m_value.
  out.push_back(static_cast<std::uint8_t>(text.size()));
  out.insert(out.end(), text.begin(), text.end());
}

}  // namespace

std::optional<std::int32_t> Read(std::span<const std::uint8_t> bytes, std::string& error) {
  error.clear();
  Cursor in(bytes);
  std::uint8_t kind = 0;
  std::int32_t rootId = 0, headerId = 0, major = 0, minor = 0;
  // The || chain stops at the first failed check, so no later field is read from a wrong position.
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
      !Expect(in.String(kClassName), "not an Int32", error) ||
      !Expect(in.Int32(memberCount) && memberCount == 1 && in.String(kMemberName), "not an Int32's member", error) ||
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

// The result has 54 bytes for every value: 17 of stream header, 36 for the boxed value with its
// names, and the end byte.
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

std::optional<std::int32_t> ReadFile(const std::filesystem::path& path, std::string& error) {
  error.clear();
  std::error_code failed;
  const std::uintmax_t size = std::filesystem::file_size(path, failed);
  if (failed) {
    error = failed.message();
    return std::nullopt;
  }
  // Old files hold a handful of bytes; anything larger is not one of them.
  if (size > kFileLimit) {
    error = "too large";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // A file that could not be opened leaves the stream failed but not at its end. Without this
  // check its empty bytes would reach Read and be reported as a missing stream header.
  if (!in && !in.eof()) {
    error = "not readable";
    return std::nullopt;
  }
  return Read(bytes, error);
}

}  // namespace Quenfold::BoxedInt32
