#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

namespace platform {

// The folder the game saves into, checked before the game runs on it.
class DataFolder {
 public:
  // The longest folder name taken: the kernel takes paths up to 4095 bytes, and the files the
  // game keeps in the folder (and their temporaries) need room after it.
  static constexpr std::size_t kMaxNameLength = 3800;

  // Empty when the folder can be used: it is given, its name is not too long, it exists (or is
  // made now) as a folder, and a file can be written in it. Otherwise why it cannot be used.
  static std::string Problem(const std::filesystem::path& folder);

  // Makes `folder` (in a folder that exists) as one only this user can enter, or checks the one
  // already there: a folder, not a link, of this user, that no one else may enter, in a parent
  // where no one else can swap it. Empty when it is fine; otherwise why it is refused.
  static std::string MakePrivate(const std::filesystem::path& folder);
  // The same for a folder inside the data folder, whose parent is checked already: made as
  // MakePrivate makes one, and one already there must be a folder, not a link, of this user.
  static std::string MakeOwn(const std::filesystem::path& folder);

  // Removes the temporaries that writes cut short (a kill, a power cut) left in the folder and
  // the folders below it. Only while holding the folder's Lock, so no write of another instance
  // is under way.
  static void RemoveLeftoverTemporaries(const std::filesystem::path& folder);

  // An advisory lock on the folder, so that two instances never save into one folder at once.
  // Held while the object lives (and by no child process). It is taken on the folder itself, so
  // no file deleted from it lets a second instance in.
  class Lock {
   public:
    ~Lock();
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

    // The lock, or null with `why` saying what is in the way ("already in use" when another
    // process, or another Lock of this one, holds it).
    static std::unique_ptr<Lock> Take(const std::filesystem::path& folder, std::string* why);

   private:
    explicit Lock(int fd) : fd_(fd) {}
    int fd_;
  };
};

}  // namespace platform
