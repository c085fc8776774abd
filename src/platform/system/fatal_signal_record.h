#pragma once

#include <string>

namespace platform {

// A fatal signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) writes its name and the stack, as
// library and offset for each frame, to a file, with async-signal-safe calls only; then the
// signal ends the program as it would have. The next start reads the file as the last crash.
class FatalSignalRecord {
 public:
  static constexpr const char* kFileName = "last_crash.txt";

  // Writes to `file` from now on; also called again for another file.
  static void Install(const std::string& file);
  // The text a crash left in `file`, empty when there is none.
  static std::string Read(const std::string& file);
  static void Remove(const std::string& file);
};

}  // namespace platform
