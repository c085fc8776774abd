#include "platform/base/verify.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

// Straight to stderr: the log sink may be capturing, and the process ends here.
void VerifyFailed(const char* condition, const char* message, const char* file, int line) {
  std::fprintf(stderr, "Invariant broken: %s (%s) at %s:%d\n", message, condition, file, line);
  std::fflush(stderr);
  std::abort();
}

}  // namespace platform
