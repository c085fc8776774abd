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
  // $XDG_DATA_HOME/quenfold, else ~/.local/share/quenfold. Under the test runner (QF_TEST set)
  // with no folder set, a fresh temporary folder removed at exit, so tests never touch $HOME.
  static std::filesystem::path PersistentDataPath();
  static void SetPersistentDataPath(std::filesystem::path dir);

  static std::string Platform();  // "Linux", ...

  static ListenerId OnPause(std::function<void(bool paused)> listener);
  static ListenerId OnFocus(std::function<void(bool focused)> listener);
  static ListenerId OnQuit(std::function<void()> listener);
  static void RemoveListener(ListenerId id);

  static void SimulatePause(bool paused);
  static void SimulateFocus(bool focused);
  static void SimulateQuit();
  static bool IsQuitting();

  static void ResetForTests();
};

}  // namespace platform
