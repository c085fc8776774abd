/*
 * Opens the file once, checks what was opened, then reads it in chunks while holding the total to
 * the limit. Each failure goes through one helper that fills in the reason and answers none.
 */
#include "platform/system/bounded_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/system/unique_fd.h"

namespace platform {

std::optional<std::string> ReadBounded(const std::filesystem::path& path, std::size_t maxBytes, std::string* why) {
  auto refuse = [why](std::string reason) -> std::optional<std::string> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  // Not following a link, nor waiting on a pipe someone put in the file's place.
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) {
    // A missing file gives an empty reason, which lets a caller tell it from a file that was
    // refused.
    if (errno == ENOENT) return refuse({});
    return refuse(errno == ELOOP ? "it is a link" : std::string("it cannot be opened (") + std::strerror(errno) + ")");
  }
  struct stat st {};
  // Asks about the open descriptor, not the path, so the checks hold for the very file that is
  // read even if the path is replaced meanwhile.
  if (::fstat(fd.get(), &st) != 0) return refuse(std::string("it cannot be looked at (") + std::strerror(errno) + ")");
  if (!S_ISREG(st.st_mode)) return refuse("it is not a plain file");
  const std::string tooLarge = "it is larger than " + std::to_string(maxBytes) + " bytes";
  // A file of exactly `maxBytes` is accepted. Checking first also bounds the reserve below.
  if (static_cast<std::uint64_t>(st.st_size) > maxBytes) return refuse(tooLarge);
  std::string out;
  out.reserve(static_cast<std::size_t>(st.st_size));
  std::vector<char> buffer(16384);
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer.data(), buffer.size());
    if (n < 0) {
      // A signal interrupted the read before any data came, so it is simply tried again.
      if (errno == EINTR) continue;
      return refuse(std::string("it cannot be read (") + std::strerror(errno) + ")");
    }
    if (n == 0) break;
    // A file that grows while it is read is held to the same limit.
    if (static_cast<std::size_t>(n) > maxBytes - out.size()) return refuse(tooLarge);
    out.append(buffer.data(), static_cast<std::size_t>(n));
  }
  // An empty file answers an empty string, not none.
  return out;
}

}  // namespace platform
