#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error, Exception };

// The engine log. Lines go to stderr; while a Capture is alive they are recorded by it instead
// (and also echoed when the capture asks). Safe to use from any thread.
class LogSink {
 public:
  static void Write(LogLevel level, std::string_view message);
  static const char* LevelName(LogLevel level);  // "Info", "Warning", "Error", "Exception"

  struct Line {
    LogLevel level;
    std::string text;
  };

  // Records every line written while it lives (nested captures all record).
  class Capture {
   public:
    explicit Capture(bool echo = false);
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    std::vector<Line> Lines() const;
    std::vector<std::string> Texts(LogLevel level) const;
    bool Contains(std::string_view fragment) const;  // any level
    bool Contains(LogLevel level, std::string_view fragment) const;
    // A quiet log, asked about every frame, answers here without a call or the lock.
    std::size_t Count(LogLevel level) const { return size_.load(std::memory_order_acquire) == 0 ? 0 : CountLines(level); }
    void Clear() {
      if (size_.load(std::memory_order_acquire) != 0) ClearLines();
    }

   private:
    friend class LogSink;
    std::size_t CountLines(LogLevel level) const;
    void ClearLines();
    std::vector<Line> lines_;
    // Kept with lines_ under the sink's lock; read without it, so a caller that asks every frame
    // about a quiet log takes no lock.
    std::atomic<std::size_t> size_{0};
    bool echo_;
  };

  static void ResetForTests();  // drops every capture
};

}  // namespace platform
