#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// Tabs of key/value pairs attached to a crash report. Kept in memory and written as JSON to
// "crash_tabs.json" in the persistent data folder. Adding is cheap: Flush, which the engine calls
// at the end of a frame when something changed, takes a copy of the tabs and a writer thread
// puts it on disk, so the frame never waits for the disk. Safe from any thread.
class CrashReporter {
 public:
  using Entries = std::vector<std::pair<std::string, std::string>>;
  static constexpr const char* kFileName = "crash_tabs.json";

  static void ClearTab(std::string_view tab);
  // Sets the key's value; a new key goes last, an existing key keeps its place.
  static void AddToTab(std::string_view tab, std::string_view key, std::string value);
  // As AddToTab, but the text is made only when the tab is read or written, so hot paths can
  // keep it up to date for free. The producer runs on the thread that reads (the main thread
  // for Flush) and must stay valid until it is replaced, removed or the tab is cleared: its
  // owner removes it before it goes. Call MarkChanged when what it reports changed.
  static void AddLazyToTab(std::string_view tab, std::string_view key,
                           std::function<std::string()> producer);
  static void RemoveFromTab(std::string_view tab, std::string_view key);
  static void MarkChanged() { changed_.store(true, std::memory_order_relaxed); }
  // A counter that a hot path moves instead of calling MarkChanged (a bus counts its messages):
  // Flush takes any movement since the last look as a change. The counter stays valid until it
  // is unwatched, and is read on the thread that flushes, as lazy producers are.
  static void WatchChangeCounter(const std::atomic<std::uint64_t>& counter);
  static void UnwatchChangeCounter(const std::atomic<std::uint64_t>& counter);

  static Entries Tab(std::string_view tab);  // empty for an unknown tab
  static std::vector<std::string> TabNames();

  // Hands the tabs to the writer when something changed since the last flush (or always when
  // forced); returns whether it did. A newer copy replaces one still waiting. Failures of the
  // write are logged, never thrown.
  static bool Flush(bool force = false);
  // Whether a Flush now would write: a look that changes nothing, for a caller that would
  // otherwise read a clock first.
  static bool HasChanges();
  // Waits until every copy handed over is written; answers whether the last write succeeded.
  static bool WaitForWrites();
  static std::filesystem::path FilePath();
  // Warns, in one line, when the report an earlier run left is damaged (no report of tabs, a
  // link, too large to be one): the next flush writes a new one over it, so it is told at start.
  static void LookAtLastReport();
  // Writes the tabs as they are now and waits for the disk: for the moment the program fails.
  static void WriteAtCrash();
  // Makes an unhandled exception (std::terminate) write the tabs before the program ends.
  static void WriteAtTerminate();
  static void ResetForTests();

 private:
  static inline std::atomic<bool> changed_{false};
};

}  // namespace platform
