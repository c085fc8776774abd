#include "platform/system/data_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "platform/system/file_write.h"

namespace platform {
namespace {

// A name too long to read whole in a message is shown by its two ends.
std::string Quoted(const std::filesystem::path& folder) {
  constexpr std::size_t kEnd = 60;
  const std::string& name = folder.native();
  if (name.size() <= 3 * kEnd) return "\"" + name + "\"";
  return "\"" + name.substr(0, kEnd) + "..." + name.substr(name.size() - kEnd) + "\" (" +
         std::to_string(name.size()) + " characters)";
}

std::string Describe(const std::filesystem::path& folder, const std::string& what) {
  return "the data folder " + Quoted(folder) + " cannot be used: " + what;
}

std::string Mode(mode_t mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
  return text;
}

}  // namespace

std::string DataFolder::Problem(const std::filesystem::path& folder) {
  if (folder.empty()) return "no data folder given (an empty path)";
  if (folder.native().size() > kMaxNameLength) {
    return Describe(folder, "its name is too long (at most " + std::to_string(kMaxNameLength) + " characters)");
  }
  // Only the error-code forms: a name the system refuses (too long, a loop of links, a folder on
  // the way that cannot be entered) is a reason to give, not an exception.
  std::error_code made;
  std::filesystem::create_directories(folder, made);
  std::error_code looked;
  const std::filesystem::file_status status = std::filesystem::status(folder, looked);
  if (!std::filesystem::is_directory(status)) {
    if (std::filesystem::exists(status)) return Describe(folder, "it is not a folder");
    const std::error_code& error = made ? made : looked;
    return Describe(folder, "it cannot be made or reached (" + error.message() + ")");
  }
  // Permissions alone do not tell (a read-only mount, or a folder that only root may write):
  // write a file and take it away again. It is a new file of its own, so a link planted in the
  // folder is never written through.
  std::filesystem::path probe;
  const int fd = FileWrite::CreateTemporary(folder / ".write-check", &probe);
  if (fd < 0) return Describe(folder, std::string("no file can be written in it (") + std::strerror(errno) + ")");
  ::close(fd);
  ::unlink(probe.c_str());
  return {};
}

namespace {

// MakeOwn's checks, with the folder's status for the caller's own.
std::string MakeOwnFolder(const std::filesystem::path& folder, struct stat& st) {
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    return std::string("it cannot be made (") + std::strerror(errno) + ")";
  }
  if (::lstat(folder.c_str(), &st) != 0) return std::string("it cannot be reached (") + std::strerror(errno) + ")";
  if (S_ISLNK(st.st_mode)) return "it is a link";
  if (!S_ISDIR(st.st_mode)) return "it is not a folder";
  if (st.st_uid != ::geteuid()) return "it belongs to another user";
  return {};
}

}  // namespace

std::string DataFolder::MakeOwn(const std::filesystem::path& folder) {
  struct stat st {};
  return MakeOwnFolder(folder, st);
}

std::string DataFolder::MakePrivate(const std::filesystem::path& folder) {
  struct stat st {};
  if (std::string why = MakeOwnFolder(folder, st); !why.empty()) return why;
  if ((st.st_mode & 077) != 0) return "other users may enter it (its mode is " + Mode(st.st_mode) + ")";
  // In a parent anyone can write to, only the sticky bit stops others renaming it away and
  // putting their own in its place.
  struct stat parent {};
  const std::filesystem::path up = folder.parent_path().empty() ? std::filesystem::path(".") : folder.parent_path();
  if (::stat(up.c_str(), &parent) != 0) return std::string("its parent cannot be reached (") + std::strerror(errno) + ")";
  if ((parent.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (parent.st_mode & S_ISVTX) == 0) {
    return "other users may replace it (its parent's mode is " + Mode(parent.st_mode) + ")";
  }
  return {};
}

void DataFolder::RemoveLeftoverTemporaries(const std::filesystem::path& folder) {
  std::error_code ec;
  // Links to folders are not followed: only what lies inside the data folder goes.
  std::filesystem::recursive_directory_iterator it(folder, std::filesystem::directory_options::skip_permission_denied, ec);
  for (const std::filesystem::recursive_directory_iterator end; !ec && it != end; it.increment(ec)) {
    if (!FileWrite::IsTemporaryName(it->path().filename().native())) continue;
    std::error_code kind;
    if (it->is_directory(kind) && !it->is_symlink(kind)) continue;
    std::error_code ignored;
    std::filesystem::remove(it->path(), ignored);
  }
}

DataFolder::Lock::~Lock() { ::close(fd_); }

std::unique_ptr<DataFolder::Lock> DataFolder::Lock::Take(const std::filesystem::path& folder, std::string* why) {
  // The folder's own descriptor: a lock file could be deleted, and the next instance would make
  // and lock a new one. flock, not fcntl: fcntl locks go when the process closes any descriptor
  // of the folder, and folders are opened and closed for every durable write.
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    if (why) *why = "cannot open the folder " + folder.string() + ": " + std::strerror(errno);
    return nullptr;
  }
  // flock locks belong to the open file, so a second Lock of this process is refused too.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int error = errno;
    ::close(fd);
    if (why) {
      *why = error == EWOULDBLOCK ? "already in use by another instance of the game"
                                  : std::string("cannot lock ") + folder.string() + ": " + std::strerror(error);
    }
    return nullptr;
  }
  return std::unique_ptr<Lock>(new Lock(fd));
}

}  // namespace platform
