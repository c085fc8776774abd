#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Quenfold {

// What the stores we keep in the data folder share when they read their files: a size limit, a
// checksum of the content and a place for damaged files.
namespace StoredFile {

// A file that cannot be what its store wrote: larger than the store's limit, not a plain file,
// or holding content that does not match its checksum. Failing disks raise std::system_error.
class DamagedFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A stored file starts with this line when it carries a checksum:
// "#crc32 " + eight lower-case hex digits of the CRC-32 of the rest + "\n".
// Older builds wrote the content alone; JSON never starts with '#', so the two never mix.
inline constexpr std::string_view kChecksumPrefix = "#crc32 ";
inline constexpr std::size_t kChecksumLineSize = 7 + 8 + 1;

// The CRC-32 (as zlib computes it) of the bytes.
std::uint32_t Crc32(std::string_view bytes);

// The content with its checksum line in front.
std::string Seal(std::string_view content);

// The content of a stored file: the text after its checksum line, or the whole text of a file
// without one. Raises DamagedFileError when the line is damaged or does not match the content.
std::string_view Open(std::string_view stored);

// The whole file, or none when there is none. A link, a file that is not a plain file, or one
// longer than `maxBytes` is damage; nothing past the limit is read.
std::optional<std::string> Read(const std::filesystem::path& path, std::size_t maxBytes);

// A damaged file is moved beside itself as "<file>.damaged-<UTC time>" (with its companions,
// "<file><suffix>", alongside), so it is never read again nor lost; only the newest few stay.
inline constexpr const char* kDamagedInfix = ".damaged-";
inline constexpr std::size_t kKeptDamagedCopies = 3;
// Answers the copy's path; throws when the file cannot be moved.
std::string KeepAside(const std::filesystem::path& path, std::span<const char* const> companions = {});
// KeepAside for a store's one error line: " (kept as <copy>)", or why the file stays in place.
std::string KeepAsideNote(const std::filesystem::path& path);

// A folder of the data folder that a store keeps its files in. A link standing in its place
// would lead the store's files out of the data folder: it is kept aside, with one error line,
// and a folder of this user's made in its place (with `make`, also when nothing stands there;
// its parents are made too). Throws when no folder of this user's can be had there.
void RequireFolder(const std::filesystem::path& folder, bool make);

}  // namespace StoredFile
}  // namespace Quenfold
