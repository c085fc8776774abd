/*
 * Keeps the process-wide state behind Application's static calls in one AppState, guarded by a
 * mutex, apart from the debug flag, which is read without it. The data folder is worked out when
 * first asked for, from the environment, and is then remembered. Listeners for pause, focus and
 * quit share one list, and Raise calls the matching ones with the mutex released, so they may call
 * back into Application. Quit only records a request, while SimulateQuit marks the process as
 * quitting and tells the listeners. The display settings are just stored here for others to read.
 */
#include "platform/system/application.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

#include "platform/system/data_folder.h"

namespace platform {
namespace {

#ifdef QF_DEVELOPMENT_BUILD
constexpr bool kDevelopmentBuild = true;
#else
constexpr bool kDevelopmentBuild = false;
#endif

using PauseListener = std::function<void(bool)>;
using QuitListener = std::function<void()>;
enum class EventKind { Pause, Focus, Quit };

// Only one of the two functions is filled, as `kind` says. The other stays empty, and Raise also
// skips an empty function that was registered.
struct Listener {
  Application::ListenerId id;
  EventKind kind;
  PauseListener flag;  // pause and focus
  QuitListener quit;
};

// A data folder made for a test process that set none; removed when the process ends.
struct TestDataFolder {
  std::filesystem::path path;
  ~TestDataFolder() {
    std::error_code ignored;
    // The error_code form does not throw on a failed removal, which would end the program from a
    // destructor. The path is empty when no folder could be made, and then nothing is removed.
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
};

struct AppState {
  std::mutex mutex;
  // -1: the build's flag. Read without the lock: every tracked event and log line asks.
  std::atomic<int> debugOverride{-1};
  std::filesystem::path dataPath;
  std::filesystem::path madePath;  // the folder last made, so each call is not a syscall
  std::string dataPathProblem;     // why there is no default folder, when there is none
  std::vector<Listener> listeners;
  Application::ListenerId nextId = 1;
  bool quitting = false;
  bool quitRequested = false;
  std::optional<std::string> systemLanguage;  // set by a test
  int targetFrameRate = 60;
  int vSyncCount = 1;
  bool multiTouch = true;
  int sleepTimeout = Application::kSystemSleepTimeout;
  int antiAliasing = 0;
};

// Built on first use, so code that runs during static initialization in other source files can
// already call Application.
AppState& App() {
  static AppState state;
  return state;
}

// Empty, with `problem` saying why, when there is no folder to default to.
std::filesystem::path DefaultDataPath(std::string* problem) {
  std::error_code ec;
  if (const char* test = std::getenv("QF_TEST"); test != nullptr && *test != '\0') {
    // One folder serves the whole process: later calls find its path set and answer it again, even
    // after ResetForTests has cleared the remembered data path.
    static TestDataFolder folder;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    if (folder.path.empty() && !ec) {
      std::string pattern = (temp / "quenfold-test-XXXXXX").string();
      // mkdtemp replaces the six X in place, so it needs a writable buffer, and it creates the
      // folder with access for this user only.
      if (char* made = ::mkdtemp(pattern.data())) folder.path = made;
    }
    return folder.path;
  }
  // Only an absolute path counts: "/srv/data" gives "/srv/data/quenfold", while a relative "data"
  // is passed over and HOME is tried next.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
    return std::filesystem::path(xdg) / "quenfold";
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    return std::filesystem::path(home) / ".local" / "share" / "quenfold";
  }
  // No home: a folder of this user's own in the temporary folder, which everyone shares, so
  // one that someone else made (or a link) is never taken.
  const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
  if (ec) {
    *problem = "there is no home folder (neither HOME nor XDG_DATA_HOME is set) and no temporary folder (" +
               ec.message() + ")";
    return {};
  }
  // The effective user id keeps users apart in the shared folder: id 1000 gets "quenfold-1000".
  const std::filesystem::path own = temp / ("quenfold-" + std::to_string(::geteuid()));
  // MakePrivate answers an empty text on success, otherwise the reason, which is passed on in
  // `problem`.
  if (std::string why = DataFolder::MakePrivate(own); !why.empty()) {
    *problem = "there is no home folder (neither HOME nor XDG_DATA_HOME is set), and the folder \"" + own.string() +
               "\" cannot be used: " + why;
    return {};
  }
  return own;
}

Application::ListenerId AddListener(EventKind kind, PauseListener flag, QuitListener quit) {
  AppState& s = App();
  std::lock_guard lock(s.mutex);
  // Ids count up from 1 and are not reused after a removal, so a stale id does not match a newer
  // listener.
  const Application::ListenerId id = s.nextId++;
  s.listeners.push_back(Listener{id, kind, std::move(flag), std::move(quit)});
  return id;
}

// Listeners may add or remove listeners while being called: call a snapshot, skipping any
// removed meanwhile.
void Raise(EventKind kind, bool value) {
  AppState& s = App();
  // The functions are copied because the mutex is not recursive: calling them under it would
  // deadlock as soon as one adds or removes a listener. A listener added during the event is not
  // in the copy and first hears the next one.
  std::vector<Listener> snapshot;
  {
    std::lock_guard lock(s.mutex);
    for (const Listener& l : s.listeners) {
      if (l.kind == kind) snapshot.push_back(l);
    }
  }
  for (const Listener& l : snapshot) {
    {
      std::lock_guard lock(s.mutex);
      // Looked up again before each call, since an earlier listener in this same round may have
      // removed this one.
      const bool still = std::any_of(s.listeners.begin(), s.listeners.end(),
                                     [&](const Listener& x) { return x.id == l.id; });
      if (!still) continue;
    }
    if (kind == EventKind::Quit) {
      if (l.quit) l.quit();
    } else if (l.flag) {
      l.flag(value);
    }
  }
}

}  // namespace

bool Application::IsDebugBuild() {
  const int debugOverride = App().debugOverride.load(std::memory_order_relaxed);
  // -1 falls back to the build's flag, 0 forces false and 1 forces true.
  return debugOverride < 0 ? kDevelopmentBuild : debugOverride == 1;
}

void Application::SetDebugBuildForTests(bool debug) {
  AppState& s = App();
  std::lock_guard lock(s.mutex);
  s.debugOverride.store(debug ? 1 : 0, std::memory_order_relaxed);
}

std::filesystem::path Application::PersistentDataPath() {
  AppState& s = App();
  std::lock_guard lock(s.mutex);
  // While no folder can be found the path stays empty, so each call tries the defaults again.
  if (s.dataPath.empty()) s.dataPath = DefaultDataPath(&s.dataPathProblem);
  // The folder is made only when the path differs from the one last made, which covers the first
  // call and any call after SetPersistentDataPath. If making it fails, the path is still answered
  // and the next call tries again.
  if (!s.dataPath.empty() && s.madePath != s.dataPath) {
    std::error_code ec;
    std::filesystem::create_directories(s.dataPath, ec);
    if (!ec) s.madePath = s.dataPath;
  }
  return s.dataPath;
}

std::string Application::DataPathProblem() {
  AppState& s = App();
  std::lock_guard lock(s.mutex);
  return s.dataPath.empty() ? s.dataPathProblem : std::string();
}

void Application::SetPersistentDataPath(std::filesystem::path dir) {
  AppState& s = App();
  std::lock_guard lock(s.mutex);
  // Nothing is created here; PersistentDataPath does that when next called. An empty `dir` brings
  // the default folder back.
  s.dataPath = std::move(dir);
}

std::string Application::Platform() {
#if defined(__ANDROID__)
  return "Android";
#elif defined(__linux__)
  return "Linux";
#elif defined(__APPLE__)
  return "OSX";
#elif defined(_WIN32)
  return "Windows";
#else
  return "Unknown";
#endif
}

Application::ListenerId Application::OnPause(std::function<void(bool)> listener) {
  return AddListener(EventKind::Pause, std::move(listener), {});
}

Application::ListenerId Application::OnFocus(std::function<void(bool)> listener) {
  return AddListener(EventKind::Focus, std::move(listener), {});
}

Application::ListenerId Application::OnQuit(std::function<void()> listener) {
  return AddListener(EventKind::Quit, {}, std::move(listener));
}

void Application::RemoveListener(ListenerId id) {
  AppState& s = App();
  std::lock_guard lock(s.mutex);
  // An unknown id removes nothing.
  std::erase_if(s.listeners, [&](const Listener& l) { return l.id == id; });
}

void Application::SimulatePause(bool paused) { Raise(EventKind::Pause, paused); }
void Application::SimulateFocus(bool focused) { Raise(EventKind::Focus, focused); }

void Application::SimulateQuit() {
  {
    AppState& s = App();
    std::lock_guard lock(s.mutex);
    // Set before the listeners run, so IsQuitting already answers true inside them. The lock ends
    // with this block because Raise takes the same mutex.
    s.quitting = true;
  }
  Raise(EventKind::Quit, true);
}

void Application::Quit() {
  AppState& s = App();
  std::lock_guard lock(s.mutex);
  s.quitRequested = true;
}

bool Application::QuitRequested() {
  AppState& s = App();
  std::lock_guard lock(s.mutex);
  return s.quitRequested;
}

bool Application::IsQuitting() {
  AppState& s = App();
  std::lock_guard lock(s.mutex);
  return s.quitting;
}

// `nextId` keeps counting, so an id held from before the reset cannot remove a listener added
// after it. Clearing `madePath` makes the next PersistentDataPath call create its folder again.
void Application::ResetForTests() {
  AppState& s = App();
  std::lock_guard lock(s.mutex);
  s.debugOverride.store(-1, std::memory_order_relaxed);
  s.dataPath.clear();
  s.madePath.clear();
  s.dataPathProblem.clear();
  s.listeners.clear();
  s.quitting = false;
  s.quitRequested = false;
  s.systemLanguage.reset();
  s.targetFrameRate = 60;
  s.vSyncCount = 1;
  s.multiTouch = true;
  s.sleepTimeout = kSystemSleepTimeout;
  s.antiAliasing = 0;
}

std::string Application::SystemLanguage() {
  AppState& s = App();
  {
    std::lock_guard lock(s.mutex);
    // A language set by a test wins even when it is an empty text, because the optional then still
    // holds a value.
    if (s.systemLanguage) return *s.systemLanguage;
  }
  if (const char* test = std::getenv("QF_TEST"); test != nullptr && *test != '\0') return {};
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') continue;
    const std::string_view v = value;
    // A neutral locale is skipped rather than ending the search: LC_ALL="C.UTF-8" with
    // LANG="fr_FR.UTF-8" answers "fr_FR.UTF-8".
    if (v == "C" || v == "POSIX" || v.starts_with("C.")) continue;
    return std::string(v);
  }
  return {};
}

void Application::SetSystemLanguageForTests(std::string language) {
  AppState& s = App();
  std::lock_guard lock(s.mutex);
  s.systemLanguage = std::move(language);
}

int Application::TargetFrameRate() {
  AppState& s = App();
  std::lock_guard lock(s.mutex);
  return s.targetFrameRate;
}

void Application::SetTargetFrameRate(int framesPerSecond) {
  AppState& s = App();
  std::lock_guard lock(s.mutex);
  s.targetFrameRate = framesPerSecond;
}

int Application::VSyncCount() {
  AppState& s = App();
  std::lock_guard lock(s.mutex);
  return s.vSyncCount;
}

void Application::SetVSyncCount(int refreshes) {
  AppState& s = App();
  std::lock_guard lock(s.mutex);
  // Negative counts become 0, so readers never see a count below zero.
  s.vSyncCount = refreshes < 0 ? 0 : refreshes;
}

// Getter and setter pairs that store the value as given, with no range check, under the same lock
// as the rest of the state.
#define QF_APPLICATION_SETTING(Type, Getter, Setter, field) \
  Type Application::Getter() {                                 \
    AppState& s = App();                                            \
    std::lock_guard lock(s.mutex);                             \
    return s.field;                                            \
  }                                                            \
  void Application::Setter(Type value) {                       \
    AppState& s = App();                                            \
    std::lock_guard lock(s.mutex);                             \
    s.field = value;                                           \
  }
QF_APPLICATION_SETTING(bool, MultiTouchEnabled, SetMultiTouchEnabled, multiTouch)
QF_APPLICATION_SETTING(int, SleepTimeout, SetSleepTimeout, sleepTimeout)
QF_APPLICATION_SETTING(int, AntiAliasing, SetAntiAliasing, antiAliasing)
#undef QF_APPLICATION_SETTING

}  // namespace platform
