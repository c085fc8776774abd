/*
 * Reads, checks and sets aside files for stores that keep data on disk. Seal puts a CRC line in
 * front of the content before writing, and after Read has fetched the bytes within a size limit,
 * Open verifies that line and strips it. Damage is reported as DamagedFileError and system
 * failures as std::system_error, so a caller can tell when KeepAside is the right answer.
 * RequireFolder applies the same setting aside to a link found where a folder belongs.
 */
#include "core/storage/stored_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <isa-l/crc.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <system_error>
#include <vector>

#include "core/util/logger.h"
#include "platform/frame/clock.h"
#include "platform/system/data_folder.h"
#include "platform/system/unique_fd.h"

namespace Quenfold::StoredFile {
namespace fs = std::filesystem;
namespace {

// Fills eight digits from the right, so 0x1A gives "0000001a". Open depends on the fixed width and
// the lower case, because it compares the digits as text.
std::string Hex(std::uint32_t value) {
  std::string digits(8, '0');
  for (int i = 7; i >= 0; --i, value >>= 4) digits[static_cast<std::size_t>(i)] = "0123456789abcdef"[value & 0xF];
  return digits;
}

// Call this straight after the failing system call, since it reads errno and any other call in
// between may change it.
[[noreturn]] void ThrowErrno(const std::string& what, const fs::path& path) {
  throw std::system_error(errno, std::generic_category(), what + " " + path.string());
}

[[noreturn]] void TooLarge(const fs::path& path, std::size_t maxBytes) {
  throw DamagedFileError(path.string() + " is larger than the " + std::to_string(maxBytes) +
                         " bytes its store ever writes");
}

// "20240611T101500Z": sorts in time order as text and is a plain file name everywhere.
std::string UtcStamp(std::int64_t unixSeconds) {
  std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

}  // namespace

std::uint32_t Crc32(std::string_view text) {
  // ISA-L's gzip CRC takes and gives the finished value, as zlib's does: 0 starts a text.
  return crc32_gzip_refl(0, reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

std::string Seal(std::string_view content) {
  std::string out;
  out.reserve(kChecksumLineSize + content.size());
  out += kChecksumPrefix;
  out += Hex(Crc32(content));
  out += '\n';
  out += content;
  return out;
}

std::string_view Open(std::string_view stored) {
  // Text without a leading '#' is passed through with no check at all, which is how files written
  // without a checksum stay readable.
  if (stored.empty() || stored.front() != '#') return stored;
  // The length test must come first: it makes the index and the iterator range after it valid. In
  // the 16-byte line the digits sit at 7 to 14 and the newline at 15.
  const bool wellFormed = stored.size() >= kChecksumLineSize && stored.starts_with(kChecksumPrefix) &&
                          stored[kChecksumLineSize - 1] == '\n' &&
                          std::all_of(stored.begin() + kChecksumPrefix.size(), stored.begin() + kChecksumLineSize - 1,
                                      [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
  if (!wellFormed) throw DamagedFileError("the checksum line is damaged");
  // This is a view into the caller's text, not a copy, so that text must outlive the result.
  const std::string_view content = stored.substr(kChecksumLineSize);
  if (stored.substr(kChecksumPrefix.size(), 8) != Hex(Crc32(content))) {
    throw DamagedFileError("the content does not match its checksum");
  }
  return content;
}

std::optional<std::string> Read(const fs::path& path, std::size_t maxBytes) {
  // Not following a link, nor waiting on a pipe someone put in the file's place.
  platform::UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) {
    // Only a missing file counts as "none". Other failures throw, so a store does not mistake an
    // unreadable file for a first start.
    if (errno == ENOENT) return std::nullopt;
    if (errno == ELOOP) throw DamagedFileError(path.string() + " is a link");
    ThrowErrno("Could not open", path);
  }
  struct stat st {};
  // The checks go through the open descriptor, not the path, so they describe the very file that
  // is read below even if the name is replaced meanwhile.
  if (::fstat(fd.get(), &st) != 0) ThrowErrno("Could not look at", path);
  if (!S_ISREG(st.st_mode)) throw DamagedFileError(path.string() + " is not a plain file");
  // Checked before the reserve below, so an oversized file costs no memory.
  if (static_cast<std::uint64_t>(st.st_size) > maxBytes) TooLarge(path, maxBytes);

  std::string out;
  out.reserve(static_cast<std::size_t>(st.st_size));
  std::vector<char> buffer(16384);
  // Reads until end of file instead of trusting st_size. The limit is compared with the room left,
  // which cannot wrap because out never exceeds maxBytes: with a limit of 100 and 90 bytes read, a
  // chunk of 11 throws.
  for (;;) {
    ssize_t n = ::read(fd.get(), buffer.data(), buffer.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno("Could not read", path);
    }
    if (n == 0) break;
    // A file that grows while it is read is held to the same limit.
    if (static_cast<std::size_t>(n) > maxBytes - out.size()) TooLarge(path, maxBytes);
    out.append(buffer.data(), static_cast<std::size_t>(n));
  }
  return out;
}

std::string KeepAside(const fs::path& path, std::span<const char* const> companions) {
  const std::string file = path.string();
  const std::string prefix = path.filename().string() + kDamagedInfix;
  const std::string base = file + kDamagedInfix + UtcStamp(platform::Clock::UnixNow());
  std::string target = base;
  // rename would silently replace an existing copy, so a second one within the same second gets
  // "-2", the next "-3".
  for (int n = 2; fs::exists(target); ++n) target = base + "-" + std::to_string(n);
  fs::rename(path, target);
  // From here on failures are ignored where an error code is passed: the damaged file itself has
  // already been moved, and companions and old copies are only tidied up.
  std::error_code ignored;
  for (const char* suffix : companions) {
    if (fs::exists(file + suffix, ignored)) fs::rename(file + suffix, target + suffix, ignored);
    // After a successful rename this finds nothing. It matters when the rename failed, as a
    // leftover companion would otherwise sit beside the next file of that name.
    fs::remove(file + suffix, ignored);
  }

  // The copies' names sort by time; a companion sorts right after its own copy.
  std::vector<std::string> copies;
  for (const auto& entry : fs::directory_iterator(path.parent_path().empty() ? fs::path(".") : path.parent_path(),
                                                  ignored)) {
    const std::string name = entry.path().filename().string();
    bool companion = false;
    for (const char* suffix : companions) companion = companion || name.ends_with(suffix);
    if (name.starts_with(prefix) && !companion) copies.push_back(entry.path().string());
  }
  std::sort(copies.begin(), copies.end());
  // Adding on the left avoids an unsigned wrap when there are fewer than three copies. With five,
  // indexes 0 and 1, the oldest, are removed.
  for (std::size_t i = 0; i + kKeptDamagedCopies < copies.size(); ++i) {
    fs::remove(copies[i], ignored);
    for (const char* suffix : companions) fs::remove(copies[i] + suffix, ignored);
  }
  return target;
}

// Turns a failed move into text instead of an exception, so the caller can still log its line. No
// companions are passed, so only the path itself is moved.
std::string KeepAsideNote(const fs::path& path) {
  try {
    return " (kept as " + KeepAside(path) + ")";
  } catch (const std::exception& e) {
    return std::string(" (could not be kept aside: ") + e.what() + ")";
  }
}

void RequireFolder(const fs::path& folder, bool make) {
  // "db/" would name what a link there leads to: the folder is looked at by its own name.
  fs::path own = folder;
  while (!own.has_filename() && own.has_relative_path()) own = own.parent_path();
  struct stat st {};
  // Without make, an absent folder is fine and nothing is created. One that exists still goes
  // through MakeOwn below.
  if (!make && ::lstat(own.c_str(), &st) != 0 && errno == ENOENT) return;
  if (make && !own.parent_path().empty()) fs::create_directories(own.parent_path());
  std::string why = platform::DataFolder::MakeOwn(own);
  if (why.empty()) return;
  // Only a link is moved out of the way. Anything else MakeOwn refuses, such as a plain file under
  // that name, is left untouched and reported.
  if (::lstat(own.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
    throw DamagedFileError("the folder " + own.string() + " cannot be used: " + why);
  }
  Logger::Error("The folder " + own.string() + " cannot hold the game's files: " + why + KeepAsideNote(own) +
                "; a new one is made");
  // The second attempt also covers a link that could not be moved: KeepAsideNote does not throw
  // for that, so the failure surfaces here.
  why = platform::DataFolder::MakeOwn(own);
  if (!why.empty()) throw DamagedFileError("the folder " + own.string() + " cannot be used: " + why);
}

}  // namespace Quenfold::StoredFile
