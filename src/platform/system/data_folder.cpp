#include "platform/system/data_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace platform {
namespace {

std::string Describe(const std::filesystem::path& folder, const std::string& what) {
  return "the data folder \"" + folder.string() + "\" cannot be used: " + what;
}

}  // namespace

std::string DataFolder::Problem(const std::filesystem::path& folder) {
  if (folder.empty()) return "no data folder given (an empty path)";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (!std::filesystem::is_directory(folder, ec)) {
    return Describe(folder, std::filesystem::exists(folder) ? "it is not a folder"
                                                             : "it cannot be made (" + ec.message() + ")");
  }
  // Permissions alone do not tell (a read-only mount, or a folder that only root may write):
  // write a file and take it away again.
  const std::filesystem::path probe = folder / ".write-check";
  int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return Describe(folder, std::string("no file can be written in it (") + std::strerror(errno) + ")");
  ::close(fd);
  ::unlink(probe.c_str());
  return {};
}

DataFolder::Lock::~Lock() { ::close(fd_); }

std::unique_ptr<DataFolder::Lock> DataFolder::Lock::Take(const std::filesystem::path& folder, std::string* why) {
  const std::filesystem::path path = folder / kLockFileName;
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    if (why) *why = "cannot open the lock file " + path.string() + ": " + std::strerror(errno);
    return nullptr;
  }
  // flock locks belong to the open file, so a second Lock of this process is refused too.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int error = errno;
    ::close(fd);
    if (why) {
      *why = error == EWOULDBLOCK ? "already in use by another instance of the game"
                                  : std::string("cannot lock ") + path.string() + ": " + std::strerror(error);
    }
    return nullptr;
  }
  return std::unique_ptr<Lock>(new Lock(fd));
}

}  // namespace platform
