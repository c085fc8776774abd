#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace platform {

// The folder the game saves into, checked before the game runs on it.
class DataFolder {
 public:
  static constexpr const char* kLockFileName = ".lock";

  // Empty when the folder can be used: it is given, it exists (or is made now) as a folder, and
  // a file can be written in it. Otherwise why it cannot be used.
  static std::string Problem(const std::filesystem::path& folder);

  // An advisory lock on the folder, so that two instances never save into one folder at once.
  // Held while the object lives (and by no child process).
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
