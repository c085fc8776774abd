#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// Where the engine log's lines go when no capture holds them (see LogSink): held and written in
// blocks, not a write a line. With a log file open every line goes there but debug lines, the
// routine chatter of the game's parts, which go out only while they are switched on (captures
// record them as information lines either way). A terminal (stderr) shows the warnings and errors;
// stderr led to a file or a pipe takes every line the file does, for the scripts and tests that
// read the game's output. A line that only repeats
// the one before (but for a leading clock stamp, "12.5: ") is counted instead, and its count
// written once another line comes. Errors and exceptions are never folded and go out at once, with
// whatever was held before them. Any thread.
class LogOutput {
 public:
  static constexpr const char* kFileName = "quenfold.log";
  // The file of the run before a long run's log passed kMaxFileBytes.
  static constexpr const char* kOldFileName = "quenfold.old.log";
  static constexpr std::size_t kMaxFileBytes = 16u << 20;
  // What is held goes out once this much waits, or once it has waited kHoldSeconds.
  static constexpr std::size_t kBlockBytes = 16u << 10;
  static constexpr double kHoldSeconds = 0.25;

  // Starts the file afresh (what it held goes); false, with the reason, when it cannot.
  static bool OpenFile(const std::filesystem::path& file, std::string* why = nullptr);
  static void CloseFile();

  static void WriteDebug(std::string_view message);
  static void SetDebugLines(bool on);
  static bool DebugLines();

  // Writes everything held now, with the count of a line still repeating.
  static void Flush();
  // As Flush, but only the terminal's lines go now; the file's wait for their block or their time.
  // Enough before a line written to another stream that a reader of both sees in order.
  static void FlushTerminal();
  // Once a frame, with the disk's clock (seconds): writes what has waited kHoldSeconds.
  static void FlushWhenDue(double nowSeconds);
  // From now on what is held is written at exit and when std::terminate ends the program.
  static void FlushAtExit();

  // Tests: the terminal is this descriptor, as a terminal or as a pipe.
  static void SetTerminalForTests(int fd, bool isTerminal);
  // Drops what is held, closes the file and goes back to stderr, debug lines off.
  static void ResetForTests();
};

}  // namespace platform
