#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// Writing files where someone else may have planted files or links: a temporary is always a new
// file of this process's own, and it is renamed over the target, which replaces whatever link
// stands there instead of writing through it.
namespace FileWrite {

// Makes a new, empty file beside `target`, named after it with a random ending, with
// O_CREAT | O_EXCL | O_NOFOLLOW: no file or link already there is ever opened. Answers the open
// descriptor and puts its path in `made`, or answers -1 with errno set. `mode` is the new file's
// permissions (less the umask); credentials take kPrivateMode.
constexpr unsigned kPublicMode = 0644;
constexpr unsigned kPrivateMode = 0600;
int CreateTemporary(const std::filesystem::path& target, std::filesystem::path* made, unsigned mode = kPublicMode);

// A fresh temporary name beside `target` (for a hard link, which fails rather than replace).
std::filesystem::path TemporaryName(const std::filesystem::path& target);

// Whether a file name is one that CreateTemporary or TemporaryName made.
bool IsTemporaryName(std::string_view fileName);

// Writes the bytes to a temporary beside `target`, flushes them to the disk, renames the
// temporary over the target and flushes the folder. Empty when it all worked, otherwise what
// failed (the temporary is then gone again).
std::string WriteDurably(const std::filesystem::path& target, std::string_view bytes, unsigned mode = kPublicMode);

// Flushes a folder's entries (a rename is durable only once its folder is). 0 or the errno.
int SyncFolder(const std::filesystem::path& folder);

}  // namespace FileWrite
}  // namespace platform
