/*
 * Replaces a file's contents by way of a temporary beside it, so the target's name leads to the
 * old bytes or the new ones, never to half of them. WriteDurably drives the rest: CreateTemporary
 * claims a name made by TemporaryName, the bytes are written and flushed, the rename swaps them
 * in, and SyncFolder makes the swap last. The order matters, since each step relies on the one
 * before it having reached the disk or the folder.
 */
#include "platform/system/file_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <random>

#include "platform/system/unique_fd.h"

namespace platform::FileWrite {
namespace {

constexpr std::string_view kMarker = ".tmp-";
constexpr std::size_t kRandomDigits = 12;
// Tries before giving up on names that all exist (only someone planting them makes that happen).
constexpr int kTries = 64;

std::uint64_t RandomBits() {
  // Seeded once per thread from the system; the counter keeps two threads' names apart too.
  thread_local std::mt19937_64 random{(static_cast<std::uint64_t>(std::random_device{}()) << 32) ^
                                      std::random_device{}()};
  static std::atomic<std::uint64_t> counter{0};
  // Relaxed order is enough: the threads only need different counts, and fetch_add gives them
  // that.
  return random() ^ (counter.fetch_add(1, std::memory_order_relaxed) * 0x9E3779B97F4A7C15ull);
}

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

std::string Failed(const std::string& what, const std::filesystem::path& path, int error) {
  return what + " " + path.string() + ": " + std::strerror(error);
}

}  // namespace

std::filesystem::path TemporaryName(const std::filesystem::path& target) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::uint64_t bits = RandomBits();
  std::string ending(kMarker);
  // Each digit takes the lowest four bits, so bits ending in 0x1a begin the ending with "a1";
  // twelve digits use 48 of the 64 bits.
  for (std::size_t i = 0; i < kRandomDigits; ++i, bits >>= 4) ending += kDigits[bits & 0xF];
  std::filesystem::path name = target;
  // Appended to the last part of the path, so the temporary shares the target's folder and the
  // rename stays within it.
  name += ending;
  return name;
}

bool IsTemporaryName(std::string_view fileName) {
  // At least one character must stand before the marker: 5 + 12 = 17 characters are refused,
  // "a.tmp-0123456789ab" with 18 passes.
  if (fileName.size() <= kMarker.size() + kRandomDigits) return false;
  const std::string_view ending = fileName.substr(fileName.size() - kRandomDigits - kMarker.size());
  if (!ending.starts_with(kMarker)) return false;
  for (char c : ending.substr(kMarker.size())) {
    if (!IsHex(c)) return false;
  }
  return true;
}

int CreateTemporary(const std::filesystem::path& target, std::filesystem::path* made, unsigned mode) {
  for (int attempt = 0; attempt < kTries; ++attempt) {
    std::filesystem::path name = TemporaryName(target);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, static_cast<mode_t>(mode));
    if (fd >= 0) {
      if (made) *made = std::move(name);
      return fd;
    }
    // Only a taken name is worth another try; a missing folder or a refused permission would fail
    // the same way again.
    if (errno != EEXIST) return -1;
  }
  errno = EEXIST;
  return -1;
}

int SyncFolder(const std::filesystem::path& folder) {
  // A bare file name such as "save.txt" has an empty parent path, which means the current folder.
  UniqueFd fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() < 0) return errno;
  // Some file systems cannot sync a folder; the rename itself has happened by then.
  if (::fsync(fd.get()) != 0 && errno != EINVAL && errno != EROFS) return errno;
  return 0;
}

std::string WriteDurably(const std::filesystem::path& target, std::string_view bytes, unsigned mode) {
  std::filesystem::path temp;
  UniqueFd fd(CreateTemporary(target, &temp, mode));
  if (fd.get() < 0) return Failed("Could not create a temporary beside", target, errno);
  auto fail = [&temp](const std::string& what) {
    // Kept before unlink, which may set errno itself.
    const int error = errno;
    ::unlink(temp.c_str());
    return Failed(what, temp, error);
  };
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail("Could not write");
    }
    // A write may take fewer bytes than asked: with 4 of 10 done, the next one starts at byte 4
    // and asks for 6.
    done += static_cast<std::size_t>(n);
  }
  // Before the rename, or a crash could leave the target's name on a file whose bytes never
  // reached the disk.
  if (::fsync(fd.get()) != 0) return fail("Could not flush");
  // Released first, so the destructor doesn't close the same number again after another thread may
  // have been given it.
  if (::close(fd.release()) != 0) return fail("Could not close");
  if (::rename(temp.c_str(), target.c_str()) != 0) return fail("Could not rename over " + target.string() + " from");
  if (const int error = SyncFolder(target.parent_path()); error != 0) {
    // The rename has already happened here, so the target holds the new bytes even though an error
    // is answered.
    return Failed("Could not flush the folder of", target, error);
  }
  return {};
}

}  // namespace platform::FileWrite
