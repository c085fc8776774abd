#pragma once

// QF_VERIFY(condition, message) states an invariant the code itself guarantees: a pipeline depth
// that returns to zero, a pool entry that names a pool, an index inside what was just sized.
// Debug and sanitizer builds print the message and abort when it breaks; release builds do not
// evaluate the condition at all. Data from outside (files, saves, the network) never goes
// through it: that gets a log line and a safe value.
#if !defined(NDEBUG) || defined(QF_VERIFY_ALWAYS)
#define QF_VERIFY_ENABLED 1
#define QF_VERIFY(condition, message) \
  ((condition) ? static_cast<void>(0) : ::platform::VerifyFailed(#condition, (message), __FILE__, __LINE__))
#else
#define QF_VERIFY_ENABLED 0
// Unevaluated, so it costs nothing but keeps the names in it used.
#define QF_VERIFY(condition, message) static_cast<void>(sizeof(static_cast<bool>(condition)))
#endif

namespace platform {

[[noreturn]] void VerifyFailed(const char* condition, const char* message, const char* file, int line);

}  // namespace platform
