#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace platform {

// Process facts and lifecycle events of the application. Listeners are called on the thread that
// raises the event (the main thread in the game), in registration order.
class Application {
 public:
  using ListenerId = int;

  // Development build (QF_DEVELOPMENT_BUILD) unless a test overrides it.
  static bool IsDebugBuild();
  static void SetDebugBuildForTests(bool debug);

  // The folder for saved data, created on first use: --data-dir when given, else
  // $XDG_DATA_HOME/quenfold, else ~/.local/share/quenfold, else (no home) "quenfold-<uid>" in
  // the temporary folder, a folder only this user may enter; empty when that one is refused
  // (see DataPathProblem). Under the test runner (QF_TEST set) with no folder set, a fresh
  // temporary folder removed at exit, so tests never touch $HOME.
  static std::filesystem::path PersistentDataPath();
  // Why PersistentDataPath answers an empty path; empty while it answers a folder.
  static std::string DataPathProblem();
  static void SetPersistentDataPath(std::filesystem::path dir);

  static std::string Platform();  // "Linux", ...

  // The user's language as the system names it ("fr_FR.UTF-8", "zh_TW"): LC_ALL, LC_MESSAGES or
  // LANG, the first that is set and is not "C" or "POSIX"; empty when none is. Under the test
  // runner the environment is not read: empty unless a test sets one.
  static std::string SystemLanguage();
  static void SetSystemLanguageForTests(std::string language);

  // The frame pace the game asks for: frames a second (-1: as fast as the display allows) and
  // how many display refreshes a frame waits for (0: none). The frame loop reads them.
  static int TargetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);
  static int VSyncCount();
  static void SetVSyncCount(int refreshes);

  // What else the app asks of the display, kept for the window to follow: several fingers at
  // once, the idle seconds before the screen dims (kNeverSleep, kSystemSleepTimeout or a count)
  // and the anti-aliasing samples.
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSleepTimeout = -2;
  static bool MultiTouchEnabled();
  static void SetMultiTouchEnabled(bool enabled);
  static int SleepTimeout();
  static void SetSleepTimeout(int seconds);
  static int AntiAliasing();
  static void SetAntiAliasing(int samples);

  static ListenerId OnPause(std::function<void(bool paused)> listener);
  static ListenerId OnFocus(std::function<void(bool focused)> listener);
  static ListenerId OnQuit(std::function<void()> listener);
  static void RemoveListener(ListenerId id);

  static void SimulatePause(bool paused);
  static void SimulateFocus(bool focused);
  static void SimulateQuit();
  static bool IsQuitting();
  // The game asks to quit; the frame loop ends after the current frame and then quits.
  static void Quit();
  static bool QuitRequested();

  static void ResetForTests();
};

}  // namespace platform
