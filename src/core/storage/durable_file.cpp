#include "core/storage/durable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>
#include <utility>

#include "platform/system/file_write.h"
#include "platform/system/unique_fd.h"

namespace Quenfold::DurableFile {
namespace {

[[noreturn]] void ThrowErrno(const std::string& what, const std::filesystem::path& path) {
  throw std::system_error(errno, std::generic_category(), what + " " + path.string());
}

void WriteAll(int fd, std::string_view bytes, const std::filesystem::path& path) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno("Could not write", path);
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
}

// A temporary of this write's own beside `target` (never one that was there before, nor a link
// planted under its name), holding the bytes (on the disk with `sync`). Gone again when anything fails.
std::filesystem::path WriteTemp(const std::filesystem::path& target, std::string_view bytes, bool sync = true) {
  std::filesystem::path tmp;
  platform::UniqueFd fd(platform::FileWrite::CreateTemporary(target, &tmp));
  if (fd.get() < 0) ThrowErrno("Could not create a temporary beside", target);
  try {
    WriteAll(fd.get(), bytes, tmp);
    if (sync && ::fsync(fd.get()) != 0) ThrowErrno("Could not flush", tmp);
    if (::close(fd.release()) != 0) ThrowErrno("Could not close", tmp);
  } catch (...) {
    ::unlink(tmp.c_str());
    throw;
  }
  return tmp;
}

// rename(2) replaces a link standing at `to` and never writes through it. The temporary goes
// when the rename fails.
void Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) {
    const int error = errno;
    ::unlink(from.c_str());
    errno = error;
    ThrowErrno("Could not rename to", to);
  }
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
  std::filesystem::path folder = file.parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

}  // namespace

void SyncFolder(const std::filesystem::path& folder) {
  platform::UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() < 0) ThrowErrno("Could not open folder", folder);
  // Some file systems cannot sync a folder; the rename itself has happened by then.
  if (::fsync(fd.get()) != 0 && errno != EINVAL && errno != EROFS) ThrowErrno("Could not flush folder", folder);
}

void Write(const std::filesystem::path& target, std::string_view bytes) {
  Rename(WriteTemp(target, bytes), target);
  SyncFolder(FolderOf(target));
}

void WriteUnsynced(const std::filesystem::path& target, std::string_view bytes) {
  Rename(WriteTemp(target, bytes, false), target);
}

void ReplaceWithCopy(const std::filesystem::path& main, const std::filesystem::path& backup) {
  // link(2) makes a new name and fails rather than replace one, so a fresh name is tried again
  // only when someone took it first.
  std::filesystem::path tmp = platform::FileWrite::TemporaryName(backup);
  int linked = ::link(main.c_str(), tmp.c_str());
  for (int attempt = 0; linked != 0 && errno == EEXIST && attempt < 8; ++attempt) {
    tmp = platform::FileWrite::TemporaryName(backup);
    linked = ::link(main.c_str(), tmp.c_str());
  }
  if (linked != 0) {
    // No hard links here: copy the bytes instead.
    std::optional<std::string> bytes = Read(main);
    if (!bytes) ThrowErrno("Could not read", main);
    tmp = WriteTemp(backup, *bytes);
  }
  Rename(tmp, backup);
}

bool WriteWithBackup(const std::filesystem::path& main, const std::filesystem::path& backup,
                     std::string_view bytes, bool rotateBackup,
                     const std::function<void(const std::exception&)>& onBackupError) {
  std::filesystem::path tmp = WriteTemp(main, bytes);
  bool rotated = false;
  if (rotateBackup) {
    struct stat st {};
    try {
      if (::stat(main.c_str(), &st) == 0 && st.st_size > 0) {
        ReplaceWithCopy(main, backup);
        rotated = true;
      }
    } catch (const std::exception& e) {
      if (!onBackupError) {
        ::unlink(tmp.c_str());
        throw;
      }
      onBackupError(e);
    }
  }
  Rename(tmp, main);
  SyncFolder(FolderOf(main));
  return rotated;
}

namespace {

std::optional<BackedUpPair::Stamp> StampOf(const struct stat& st) {
  if (!S_ISREG(st.st_mode)) return std::nullopt;
  return BackedUpPair::Stamp{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                             static_cast<std::int64_t>(st.st_mtim.tv_sec), static_cast<std::int64_t>(st.st_mtim.tv_nsec)};
}

std::optional<BackedUpPair::Stamp> StampOf(const std::filesystem::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
  return StampOf(st);
}

// Whether `path` is still the plain file `stamp` names, holding exactly `bytes`.
bool StillHolds(const std::filesystem::path& path, const BackedUpPair::Stamp& stamp, std::string_view bytes) {
  platform::UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) return false;
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || StampOf(st) != stamp || static_cast<std::uint64_t>(st.st_size) != bytes.size()) {
    return false;
  }
  std::string text(bytes.size(), '\0');
  std::size_t got = 0;
  while (got < text.size()) {
    const ssize_t n = ::read(fd.get(), text.data() + got, text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    got += static_cast<std::size_t>(n);
  }
  return text == bytes;
}

}  // namespace

BackedUpPair::BackedUpPair(std::filesystem::path main, std::filesystem::path backup)
    : main_(std::move(main)), backup_(std::move(backup)) {}

bool BackedUpPair::Write(std::string_view bytes, bool rotateBackup,
                         const std::function<void(const std::exception&)>& onBackupError) {
  const bool sameAsLast = last_ && *last_ == bytes;
  // Both files are the ones this pair's own durable writes made, holding these bytes: writing
  // them again would leave the disk as it is.
  if (sameAsLast && rotateBackup && mainStamp_ && backupStamp_ && StillHolds(main_, *mainStamp_, bytes) &&
      StillHolds(backup_, *backupStamp_, bytes)) {
    return false;
  }
  const std::optional<Stamp> mainBefore = sameAsLast ? mainStamp_ : std::nullopt;
  last_.reset();
  mainStamp_.reset();
  backupStamp_.reset();
  std::error_code ignored;
  std::filesystem::create_directories(main_.parent_path(), ignored);
  const bool rotated = WriteWithBackup(main_, backup_, bytes, rotateBackup, onBackupError);
  mainStamp_ = StampOf(main_);
  // The rotation linked the main file of the write before, of the same bytes, to the backup.
  if (rotated && mainBefore && StampOf(backup_) == mainBefore) backupStamp_ = mainBefore;
  last_.emplace(bytes);
  return true;
}

std::optional<std::string> Read(const std::filesystem::path& path) {
  platform::UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) {
    if (errno == ENOENT) return std::nullopt;
    ThrowErrno("Could not open", path);
  }
  std::string out;
  char buffer[16384];
  for (;;) {
    ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno("Could not read", path);
    }
    if (n == 0) break;
    out.append(buffer, static_cast<std::size_t>(n));
  }
  return out;
}

bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    if (c == '/' || c == '\\' || c == '\0') return false;
  }
  return true;
}

}  // namespace Quenfold::DurableFile
