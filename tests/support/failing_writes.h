#pragma once

#include <signal.h>
#include <sys/resource.h>

// Every write of a byte to a file fails while one is alive, as on a full disk: the process may
// write no file longer than nothing (the write fails with EFBIG, its signal is ignored). Files
// can still be made, renamed and removed, and pipes still take the test's output.
class FailingWrites {
 public:
  FailingWrites() {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
    const rlimit none{0, old_.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &none);
  }
  ~FailingWrites() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    ::signal(SIGXFSZ, oldHandler_);
  }
  FailingWrites(const FailingWrites&) = delete;
  FailingWrites& operator=(const FailingWrites&) = delete;

 private:
  rlimit old_{};
  sighandler_t oldHandler_ = SIG_DFL;
};
