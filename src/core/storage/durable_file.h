#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Quenfold {

// Crash-safe file writes. A write goes to a new temporary of its own beside the target (see
// platform::FileWrite: no file or link planted there is ever opened), is flushed to the disk,
// then renamed over the target, so the target always holds either the old or the new bytes in
// full, and a link standing at the target is replaced, never written through. Errors are thrown
// as std::system_error, and a failed write leaves no temporary behind.
namespace DurableFile {

// Writes the bytes durably to `target`.
void Write(const std::filesystem::path& target, std::string_view bytes);

// Writes the bytes to `target` the same safe way but without waiting for the disk: for bytes a
// crash may lose (an empty file that stands for no document), where a file start-up makes must
// not cost a round trip to the disk.
void WriteUnsynced(const std::filesystem::path& target, std::string_view bytes);

// Writes the bytes to `main`, first making the current `main` the new `backup`. The backup is
// replaced only by a complete copy, and the old main stays in place until the new bytes are on
// the disk, so an interruption at any point leaves the last or the previous document.
// `rotateBackup` false keeps the existing backup (used when the main file is known to be bad).
// A failure of the backup step goes to `onBackupError` when given (the write then goes on),
// otherwise it is thrown. Answers whether the backup now holds what `main` held before.
bool WriteWithBackup(const std::filesystem::path& main, const std::filesystem::path& backup,
                     std::string_view bytes, bool rotateBackup,
                     const std::function<void(const std::exception&)>& onBackupError = {});

// One store's main file and backup, written with WriteWithBackup (from one thread at a time). It
// remembers the bytes of its last write: a save of the same bytes while both files are still the
// ones its own durable writes made, holding them, would change nothing on the disk, and is left
// out. Both files are looked at first, so a file someone else changed, replaced or removed is
// written again.
class BackedUpPair {
 public:
  BackedUpPair(std::filesystem::path main, std::filesystem::path backup);

  // As WriteWithBackup, making the folder first; false when the write was left out.
  bool Write(std::string_view bytes, bool rotateBackup,
             const std::function<void(const std::exception&)>& onBackupError);

  // Which file a name stands for, and when its bytes were last written: a rename or link keeps it.
  struct Stamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    bool operator==(const Stamp&) const = default;
  };

 private:
  std::filesystem::path main_;
  std::filesystem::path backup_;
  // The bytes of the last write that went through, and the main file it made.
  std::optional<std::string> last_;
  std::optional<Stamp> mainStamp_;
  // The backup, when it is the main file of the write before, which held the same bytes.
  std::optional<Stamp> backupStamp_;
};

// The whole file, or none when it does not exist. Throws on read errors.
std::optional<std::string> Read(const std::filesystem::path& path);

// Makes `backup` a complete copy of `main` (a hard link where the file system has them).
void ReplaceWithCopy(const std::filesystem::path& main, const std::filesystem::path& backup);

// Flushes a folder's entries (a rename is durable only once its folder is).
void SyncFolder(const std::filesystem::path& folder);

// True for a plain file name: not empty, not "." or "..", no path separators or NUL. Names
// built from keys are checked with it so they cannot leave their folder.
bool IsPlainFileName(std::string_view name);

}  // namespace DurableFile
}  // namespace Quenfold
