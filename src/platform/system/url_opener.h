#pragma once

#include <string>
#include <vector>

namespace platform {

// Opens an address in the device's browser or store. This machine has neither: the address is
// written to the log and kept, in order, for whoever asks (tests, the run's report).
class UrlOpener {
 public:
  static void Open(const std::string& url);
  static std::vector<std::string> Opened();
  static void ResetForTests();
};

}  // namespace platform
