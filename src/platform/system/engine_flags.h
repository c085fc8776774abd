#pragma once

#include <atomic>

namespace platform {

// Switches of the engine the developer tools read and set: whether the game runs inside an
// editor (never, in this engine), the profiler, and the debug flag of the Android runtime bridge.
class EngineFlags {
 public:
  static bool IsEditor() { return editor_.load(); }
  static void SetEditorForTests(bool inEditor) { editor_.store(inEditor); }
  static bool ProfilerEnabled() { return profiler_.load(); }
  static void SetProfilerEnabled(bool on) { profiler_.store(on); }
  static bool AndroidJniDebug() { return jniDebug_.load(); }
  static void SetAndroidJniDebug(bool on) { jniDebug_.store(on); }
  static void ResetForTests() {
    editor_.store(false);
    profiler_.store(false);
    jniDebug_.store(false);
  }

 private:
  static inline std::atomic<bool> editor_{false};
  static inline std::atomic<bool> profiler_{false};
  static inline std::atomic<bool> jniDebug_{false};
};

}  // namespace platform
