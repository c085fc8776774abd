// The game's entry point: reads the flags, checks and locks the data folder, builds the engine
// and the boot scene of the chosen variant, and runs frames until the player quits (or for the
// frames asked for).
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cerrno>
#include <cstdint>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "board/debug/test_game.h"
#include "core/app/boot_scene.h"
#include "core/app/debug_command_line.h"
#include "core/app/data_saving_manager.h"
#include "core/app/qf_module_bundle.h"
#include "core/app/qf_module_manager_async.h"
#include "core/bus/event_bus.h"
#include "core/bus/listener_owner.h"
#include "core/modules/qf_module_channel.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/qf_screen.h"
#include "navigation/core/resource_loader.h"
#include "navigation/flows/navigation_scene.h"
#include "navigation/orlun/orlun_manager_starter.h"
#include "navigation/screens/back_button_manager.h"
#include "navigation/screens/splash_funny_text.h"
#include "navigation/screens/splash_screen_loader_channel.h"
#include "orlun/orlun_channel.h"
#include "core/config/config_main.h"
#include "core/config/config_manager.h"
#include "net/web/http_proxy_setup.h"
#include "navigation/core/feature_inventory.h"
#include "orlun/run/orlun_round_report.h"
#include "orlun_view/floors/orlun_scenes.h"
#include "orlun_view/game_screen/splash_screen_loader_modal_orlun.h"
#include "platform/audio/audio_player.h"
#include "platform/audio/sdl_audio_backend.h"
#include "platform/display/canvas_presenter.h"
#include "platform/display/window.h"
#include "platform/frame/frame_clock.h"
#include "platform/frame/frame_loop.h"
#include "platform/net/http_client.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/render/screen.h"
#include "platform/system/application.h"
#include "platform/system/crash_reporter.h"
#include "platform/system/data_folder.h"
#include "platform/system/file_write.h"
#include "platform/ui/event_system.h"
#include "round/deals/shuffle_manager.h"
#include "round/game_channel.h"
#include "services/localization/debug_language.h"
#include "services/localization/localized_string.h"
#include "services/sound/sound_channel.h"
#include "ui/widgets/ui_text_extension.h"
#include "services/sound/sound_manager.h"
#include "services/sound/sound_player.h"
#include "ui/widgets/ui_config.h"

namespace {

constexpr const char* kDefaultVariant = "orlun";
constexpr float kFrameStep = 1.0f / 60.0f;
constexpr const char* kBoardTestScene = "board-test";
// Beyond this a frame's step outruns the tweens and timers it drives.
constexpr float kMaxTimeScale = 100.0f;

struct Options {
  std::string variant = kDefaultVariant;
  std::optional<std::string> dataDir;
  bool headless = false;
  std::optional<long> frames;
  std::optional<std::string> screenshot;
  std::optional<std::string> scene;
  std::int32_t deal = 1;
  std::int32_t floor = 1;
  std::int32_t seed = 4242;
  float climbEvery = 0.0f;
  std::vector<std::string> debugCommands;
  float timeScale = 1.0f;
  // The window's size (headless: the screen's); none keeps the defaults.
  std::optional<std::pair<int, int>> window;
};

void PrintUsage(std::FILE* to) {
  std::fprintf(to,
               "usage: quenfold [--variant NAME] [--data-dir DIR] [--headless] [--frames N] [--screenshot FILE]\n"
               "  --variant NAME   the variant to boot (default %s)\n"
               "  --data-dir DIR   folder for saved data\n"
               "  --headless       run without a window\n"
               "  --frames N       stop after N frames (headless: as fast as they go)\n"
               "  --screenshot FILE  save a PNG of the screen after the last frame\n"
               "  --scene NAME     open a development scene: board-test, orlun, floor_generator\n"
               "  --deal N         the deal number of the board test scene (default 1)\n"
               "  --floor N        the floor the orlun scene stands on (default 1)\n"
               "  --seed N         the run seed of the orlun scenes (default 4242)\n"
               "  --climb S        the orlun scene wins a floor every S seconds\n"
               "  --debug PATH     run a debug command once the game has loaded (PATH=TEXT gives it\n"
               "                   its text); repeatable; development builds only\n"
               "  --time-scale X   run the frame clock X times as fast (default 1)\n"
               "  --window WxH     open the window W by H points (default %dx%d)\n",
               kDefaultVariant, platform::Window::Options{}.width, platform::Window::Options{}.height);
}

// A whole number of frames, or none when the text is not one (or does not fit).
std::optional<long> ParseFrames(const char* text) {
  errno = 0;
  char* end = nullptr;
  long frames = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || errno == ERANGE || frames < 0) return std::nullopt;
  return frames;
}

// Width and height from "WxH", each a whole number from kMinWindowSide to kMaxWindowSide; none
// for any other text.
constexpr long kMinWindowSide = 100;
constexpr long kMaxWindowSide = 8192;
std::optional<std::pair<int, int>> ParseWindowSize(std::string_view text) {
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return std::nullopt;
  auto side = [](std::string_view digits) -> std::optional<int> {
    if (digits.empty() || digits.size() > 5) return std::nullopt;
    long value = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') return std::nullopt;
      value = value * 10 + (c - '0');
    }
    if (value < kMinWindowSide || value > kMaxWindowSide) return std::nullopt;
    return static_cast<int>(value);
  };
  std::optional<int> width = side(text.substr(0, x));
  std::optional<int> height = side(text.substr(x + 1));
  if (!width || !height) return std::nullopt;
  return std::pair{*width, *height};
}

// Empty when a PNG can be written at the path; otherwise why not. Checked at start, so a bad
// path does not cost a whole run.
std::string ScreenshotPathProblem(const std::string& path) {
  namespace fs = std::filesystem;
  if (path.empty()) return "no file name given";
  std::error_code ec;
  if (fs::is_directory(path, ec)) return "it is a folder";
  fs::path folder = fs::path(path).parent_path();
  if (folder.empty()) folder = ".";
  if (!fs::is_directory(folder, ec)) return "the folder " + folder.string() + " does not exist";
  // The save writes a temporary beside the file and renames it over: make one now, so a name
  // too long for the folder or a folder that takes no file (read-only, not ours) shows here.
  fs::path probe;
  const int fd = platform::FileWrite::CreateTemporary(path, &probe);
  if (fd < 0) {
    if (errno == ENAMETOOLONG) return "its name is too long";
    return "no file can be written in the folder " + folder.string() + " (" + std::strerror(errno) + ")";
  }
  ::close(fd);
  ::unlink(probe.c_str());
  return {};
}

// Answers nullopt after printing what is wrong.
std::optional<Options> ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--variant" || arg == "--data-dir" || arg == "--frames" || arg == "--screenshot" ||
               arg == "--scene" || arg == "--deal" || arg == "--floor" || arg == "--seed" || arg == "--climb" ||
               arg == "--debug" || arg == "--time-scale" || arg == "--window") {
      const char* v = value();
      if (v == nullptr) {
        std::fprintf(stderr, "quenfold: %s needs a value\n", argv[i]);
        return std::nullopt;
      }
      if (arg == "--variant") {
        options.variant = v;
      } else if (arg == "--data-dir") {
        options.dataDir = v;
      } else if (arg == "--screenshot") {
        if (std::string why = ScreenshotPathProblem(v); !why.empty()) {
          std::fprintf(stderr, "quenfold: cannot save the screenshot %s: %s\n", v, why.c_str());
          return std::nullopt;
        }
        options.screenshot = v;
      } else if (arg == "--scene") {
        if (std::string_view(v) != kBoardTestScene && std::string_view(v) != Quenfold::OrlunScenes::kOrlunScene &&
            std::string_view(v) != Quenfold::OrlunScenes::kFloorGeneratorScene) {
          std::fprintf(stderr, "quenfold: unknown scene \"%s\"\n", v);
          return std::nullopt;
        }
        options.scene = v;
      } else if (arg == "--deal" || arg == "--floor" || arg == "--seed") {
        char* end = nullptr;
        errno = 0;
        long number = std::strtol(v, &end, 10);
        if (end == v || *end != '\0' || errno == ERANGE || number < 0 || number > 2147483647L) {
          std::fprintf(stderr, "quenfold: %s needs a whole number, not \"%s\"\n", argv[i - 1], v);
          return std::nullopt;
        }
        (arg == "--deal" ? options.deal : arg == "--floor" ? options.floor : options.seed) = static_cast<std::int32_t>(number);
      } else if (arg == "--debug") {
        if (Quenfold::DebugCommandLine::NormalizePath(Quenfold::DebugCommandLine::Parse(v).path).empty()) {
          std::fprintf(stderr, "quenfold: --debug needs a command path, not \"%s\"\n", v);
          return std::nullopt;
        }
        options.debugCommands.emplace_back(v);
      } else if (arg == "--time-scale") {
        char* end = nullptr;
        const float scale = std::strtof(v, &end);
        if (end == v || *end != '\0' || !(scale > 0.0f) || scale > kMaxTimeScale) {
          std::fprintf(stderr, "quenfold: --time-scale needs a number above 0 and at most %g, not \"%s\"\n",
                       kMaxTimeScale, v);
          return std::nullopt;
        }
        options.timeScale = scale;
      } else if (arg == "--window") {
        std::optional<std::pair<int, int>> size = ParseWindowSize(v);
        if (!size) {
          std::fprintf(stderr, "quenfold: --window needs WIDTHxHEIGHT, each from %ld to %ld, not \"%s\"\n",
                       kMinWindowSide, kMaxWindowSide, v);
          return std::nullopt;
        }
        options.window = size;
      } else if (arg == "--climb") {
        char* end = nullptr;
        const float seconds = std::strtof(v, &end);
        if (end == v || *end != '\0' || !(seconds > 0.0f)) {
          std::fprintf(stderr, "quenfold: --climb needs a number of seconds, not \"%s\"\n", v);
          return std::nullopt;
        }
        options.climbEvery = seconds;
      } else if (std::optional<long> frames = ParseFrames(v)) {
        options.frames = frames;
      } else {
        std::fprintf(stderr, "quenfold: --frames needs a whole number of frames, not \"%s\"\n", v);
        return std::nullopt;
      }
    } else if (arg == "--help" || arg == "-h") {
      PrintUsage(stdout);
      std::exit(0);
    } else {
      std::fprintf(stderr, "quenfold: unknown option %s\n", argv[i]);
      PrintUsage(stderr);
      return std::nullopt;
    }
  }
  return options;
}

std::atomic<bool> quitRequested{false};
extern "C" void OnSignal(int) { quitRequested.store(true); }

// Prints the start-up progress the module manager announces.
class LoadingReport : public Quenfold::ListenerOwner {
 public:
  explicit LoadingReport(std::string variant) : variant_(std::move(variant)) {
    using Channel = Quenfold::QFModuleChannel;
    auto& bus = Quenfold::EventBus::Instance();
    bus.AddListener<Channel::ModulesLoadStarted>(this, [this](Channel::ModulesLoadStarted&) {
      std::printf("Loading the modules of %s\n", variant_.c_str());
    });
    bus.AddListener<Channel::ModulesLoadProgressUpdate>(this, [](Channel::ModulesLoadProgressUpdate& update) {
      std::printf("Loading %d%%\n", update.porgressPercent);
    });
    bus.AddListener<Channel::ModulesLoadFinished>(this, [this](Channel::ModulesLoadFinished&) {
      finished_ = true;
      std::printf("Loading finished\n");
      std::fflush(stdout);
    });
  }
  bool Finished() const { return finished_; }

 private:
  std::string variant_;
  bool finished_ = false;
};

// Says which screens open, and how long start-up took to its first frame and to a playable round.
class FlowReport : public Quenfold::ListenerOwner {
 public:
  using Clock = std::chrono::steady_clock;
  explicit FlowReport(Clock::time_point started) : started_(started) {
    auto& bus = Quenfold::EventBus::Instance();
    bus.AddListener<Quenfold::NavigationChannel::AutoOpen>(this, [this](Quenfold::NavigationChannel::AutoOpen& e) {
      if (e.screen == nullptr) return;
      std::printf("Screen opened: %s\n", e.screen->name().c_str());
    });
    // The round is playable once it has started: the game screen takes no touch before.
    bus.AddListener<Quenfold::GameChannel::StartGame>(this, [this](Quenfold::GameChannel::StartGame&) { roundStarted_ = true; });
    bus.AddListener<Quenfold::SplashScreenLoaderChannel::SplashScreenLoaderFinished>(
        this, [](Quenfold::SplashScreenLoaderChannel::SplashScreenLoaderFinished& e) {
          std::printf("Splash finished: preload took %.3f s\n", e.loadingTime);
        });
    // The steps of the climb, so a run without a window can be followed from round to round.
    Report<Quenfold::OrlunChannel::TournamentStartTransitionComplete>("TournamentStartTransitionComplete");
    Report<Quenfold::OrlunChannel::StartTournamentEndTransition>("StartTournamentEndTransition");
    Report<Quenfold::OrlunChannel::OrlunCourtainEndGameAnimationFinished>("OrlunCourtainEndGameAnimationFinished");
    Report<Quenfold::OrlunChannel::BuildLastFloor>("BuildLastFloor");
    Report<Quenfold::OrlunChannel::StartElevatorUp>("StartElevatorUp");
    Report<Quenfold::OrlunChannel::ElevatorUpFinished>("ElevatorUpFinished");
  }
  // After each frame: the first one drawn, and the first one after the round started.
  void FrameDone() {
    if (!firstFrame_) {
      firstFrame_ = true;
      std::printf("Start-up: first frame after %.1f ms\n", Millis());
    }
    if (roundStarted_ && !interactive_) {
      interactive_ = true;
      std::printf("Start-up: round playable after %.1f ms\n", Millis());
    }
    std::fflush(stdout);
  }

 private:
  template <class M>
  void Report(const char* name) {
    Quenfold::EventBus::Instance().AddListener<M>(this, [name](M&) { std::printf("Orlun: %s\n", name); });
  }
  double Millis() const { return std::chrono::duration<double, std::milli>(Clock::now() - started_).count(); }
  Clock::time_point started_;
  bool firstFrame_ = false;
  bool roundStarted_ = false;
  bool interactive_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  // A write past the file size limit (ulimit -f) fails with EFBIG, which the stores log, instead
  // of ending the game before it saved what it still could.
  std::signal(SIGXFSZ, SIG_IGN);
  // An unhandled exception leaves the crash tabs as they were at that moment.
  platform::CrashReporter::WriteAtTerminate();
  const auto processStart = std::chrono::steady_clock::now();
  std::optional<Options> options = ParseOptions(argc, argv);
  if (!options) return 2;
  if (options->dataDir) {
    if (options->dataDir->empty()) {
      std::fprintf(stderr, "quenfold: --data-dir needs a folder, not an empty path\n");
      return 2;
    }
    platform::Application::SetPersistentDataPath(*options->dataDir);
  } else {
    const std::filesystem::path standard = platform::Application::PersistentDataPath();
    if (standard.empty()) {
      std::fprintf(stderr, "quenfold: %s; give a data folder with --data-dir\n",
                   platform::Application::DataPathProblem().c_str());
      return 1;
    }
    // A development scene writes its own run (the Orlun scene stands on the floor it was given):
    // kept beside the player's data, never in it.
    if (options->scene) platform::Application::SetPersistentDataPath(standard / ("scene-" + *options->scene));
  }

  // The game saves nothing on a folder it cannot write, and two instances on one folder would
  // overwrite each other's files: both end the run before it starts.
  const std::filesystem::path dataFolder = platform::Application::PersistentDataPath();
  if (std::string why = platform::DataFolder::Problem(dataFolder); !why.empty()) {
    std::fprintf(stderr, "quenfold: %s\n", why.c_str());
    return 1;
  }
  std::string lockProblem;
  std::unique_ptr<platform::DataFolder::Lock> lock = platform::DataFolder::Lock::Take(dataFolder, &lockProblem);
  if (!lock) {
    std::fprintf(stderr, "quenfold: the game is already running on the data folder %s (%s)\n",
                 dataFolder.c_str(), lockProblem.c_str());
    return 1;
  }
  // Writes cut short by a kill leave their temporaries; no other instance writes here now.
  platform::DataFolder::RemoveLeftoverTemporaries(dataFolder);

  std::shared_ptr<Quenfold::QFModuleBundle> bundle;
  try {
    bundle = Quenfold::QFModuleBundle::LoadVariant(options->variant);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "quenfold: %s\n", error.what());
    return 1;
  }

  platform::Engine engine;
  // Before the engine waits for its workers on the way out, server calls still under way are
  // dropped (each ends in its failure callback) instead of holding the exit up.
  struct DropServerCalls {
    ~DropServerCalls() { platform::HttpClient::Instance().CancelAll(); }
  } dropServerCalls;
  LoadingReport report(options->variant);
  FlowReport flow(processStart);
  Quenfold::OrlunRoundReport rounds(Quenfold::EventBus::Instance(), [](const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
  });
  std::unique_ptr<Quenfold::DebugCommandLine> debugCommands;
  if (!options->debugCommands.empty()) {
#if QF_DEVELOPMENT_BUILD
    std::vector<Quenfold::DebugCommandLine::Request> requests;
    for (const std::string& command : options->debugCommands) requests.push_back(Quenfold::DebugCommandLine::Parse(command));
    debugCommands = std::make_unique<Quenfold::DebugCommandLine>(std::move(requests), Quenfold::EventBus::Instance());
    // The autoplay and the other commands that act on a round reach every new round.
    debugCommands->RunAgainAfter<Quenfold::GameChannel::StartGame>();
    debugCommands->onRun = [](const std::string& path) {
      std::printf("Debug command: %s\n", path.c_str());
      std::fflush(stdout);
    };
#else
    std::fprintf(stderr, "quenfold: debug commands exist only in development builds; --debug ignored\n");
#endif
  }

  auto* boot = platform::SceneObject::Create("Boot");
  boot->AddComponent<Quenfold::ResourceLoader>(bundle);
  // The Orlun variant starts at its splash screen; the navigation is in place before the modules
  // load, so its starter hears them finish.
  if (!options->scene && options->variant == kDefaultVariant) {
    Quenfold::SplashScreenLoaderModalOrlun::Register(*Quenfold::RuntimeFeatureBundle::InBuild());
    Quenfold::Navigation::NavigationScene::Build()->AddComponent<Quenfold::Orlun::OrlunManagerStarter>();
    Quenfold::BackButtonManager::playClickSound = [] {
      Quenfold::EventBus::Instance().Publish(Quenfold::SoundChannel::ButtonClickSoundEvent());
    };
    Quenfold::SplashFunnyText::SetSetter([](platform::Text& text, const std::string& key) {
      const std::string sheet = Quenfold::ConfigMain::ProjectCodeName(Quenfold::ConfigManager::ConfigMain().projectCode);
      Quenfold::UITextExtension::SetLocalizedText(&text, Quenfold::LocalizedString::Get(key, sheet));
    });
  }
  Quenfold::BootScene scene = Quenfold::BootScene::Build(boot);
  // The core cannot name the round's messages, so the settings learn here to save when a round
  // starts and when it ends.
  Quenfold::DataSavingManager::AddSaveTrigger<Quenfold::GameChannel::StartGame>(false);
  Quenfold::DataSavingManager::AddSaveTrigger<Quenfold::GameChannel::TheGameHasFinished>(false);
  scene.boot->AddComponent<Quenfold::UIConfig>();
  scene.boot->AddComponent<Quenfold::DebugLanguage>();
  // Server calls take the device's system proxy, when it has one.
  scene.boot->AddComponent<Quenfold::HttpProxySetup>();
  // The one sound service and the player that turns the game's messages into its sounds.
  auto* sound = platform::SceneObject::Create("Sound");
  sound->AddComponent<Quenfold::SoundManager>();
  sound->AddComponent<Quenfold::Sound::SoundPlayer>();
  // The deal chooser of every round, announced before any screen asks for it.
  platform::SceneObject::Create("ShuffleManager")->AddComponent<Quenfold::ShuffleManager>();

  // The board test scene shows one dealt board to play, without the rest of the game.
  if (options->scene == kBoardTestScene) Quenfold::BoardV2::Test::Game::CreateScene(options->deal);
  // The Orlun scenes show the climb or the floor generator's floors on their own.
  if (options->scene == Quenfold::OrlunScenes::kOrlunScene) {
    Quenfold::OrlunScenes::CreateOrlunScene(options->floor, options->seed, options->climbEvery);
  }
  if (options->scene == Quenfold::OrlunScenes::kFloorGeneratorScene) {
    Quenfold::OrlunScenes::CreateFloorGeneratorScene(options->seed);
  }

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  // With a display the game opens its window; without one (or with --headless) it runs headless.
  platform::EventSystem events;
  std::unique_ptr<platform::Window> window;
  if (!options->headless) {
    const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER");
    std::string why = "no display";
    platform::Window::Options windowOptions;
    if (options->window) std::tie(windowOptions.width, windowOptions.height) = *options->window;
    if (display) window = platform::Window::Open(engine, windowOptions, &why);
    if (!window) {
      std::fprintf(stderr, "quenfold: %s, running headless\n", why.c_str());
      options->headless = true;
    } else {
      // Headless runs stay silent; a window plays through the sound device when there is one.
      engine.Audio().SetBackend(std::make_unique<platform::SdlAudioBackend>());
    }
  } else {
    std::fprintf(stderr, "quenfold: running headless\n");
  }
  // A headless run lays the screens out for the size asked, as a window of that size would.
  if (options->headless && options->window) platform::Screen::SetSize(options->window->first, options->window->second);

  // --frames bounds a run, with a window too. A bounded headless run is a simulation: frames at a
  // fixed step, as fast as they go. Otherwise frames follow the real clock.
  const bool bounded = options->frames.has_value();
  const bool simulated = options->headless && bounded;
  const float timeScale = options->timeScale;
  platform::FrameLoop loop(platform::FrameClock::Real(), [&engine, timeScale](float step, double realtime) {
    engine.Tick(step * timeScale, realtime * timeScale);
  });
  loop.SetVsync(window && window->Vsync());
  for (long frame = 0; !bounded || frame < *options->frames; ++frame) {
    if (quitRequested.load() || platform::Application::QuitRequested()) {
      platform::Application::SimulateQuit();
      break;
    }
    if (window && !window->PumpEvents()) {  // the window was closed: quit as a phone app would
      platform::Application::SimulateQuit();
      break;
    }
    if (simulated) {
      engine.Tick(kFrameStep * options->timeScale);
    } else {
      // The pace the game asks for (the battery saver halves it).
      loop.SetTargetFrameRate(platform::Application::TargetFrameRate());
      loop.RunFrame();
    }
    flow.FrameDone();
    if (scene.manager->StartupError()) {
      std::fprintf(stderr, "quenfold: %s\n", scene.manager->StartupError()->c_str());
      return 1;
    }
  }
  if (options->screenshot) {
    std::string error;
    const bool saved = window ? window->SaveScreenshot(*options->screenshot, &error)
                              : platform::SaveCanvasesAsPng(*options->screenshot, &error);
    if (!saved) {
      std::fprintf(stderr, "quenfold: cannot save the screenshot %s: %s\n", options->screenshot->c_str(), error.c_str());
      return 1;
    }
  }
  if (debugCommands) {
    for (const std::string& path : debugCommands->NeverRun()) {
      if (debugCommands->IsRegistered(path)) {
        std::fprintf(stderr, "quenfold: the debug command \"%s\" waited for a round that never started\n", path.c_str());
      } else {
        std::fprintf(stderr, "quenfold: the debug command \"%s\" was never registered\n", path.c_str());
      }
    }
  }
  if (bounded && !report.Finished()) {
    std::fprintf(stderr, "quenfold: loading not finished after %ld frames\n", *options->frames);
    return 1;
  }
  return 0;
}
