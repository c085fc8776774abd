// The game's entry point: reads the flags, checks and locks the data folder, builds the engine and
// launches the chosen variant (or development scene), and runs frames until the player quits (or
// for the frames asked for). What a variant or a scene adds to the boot registers next to its own
// flow.
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "account/dxl/dxl_backup_file.h"
#include "core/config/config_base_urls.h"
#include "core/config/config_manager.h"
#include "core/config/config_reader.h"
#include "core/config/config_urls.h"
#include "net/persistent_connection_qf_module.h"
#include "options.h"
#include "orlun_view/icons/icon_set_asset.h"
#include "platform/audio/audio_player.h"
#include "platform/audio/sdl_audio_backend.h"
#include "platform/display/canvas_presenter.h"
#include "platform/display/window.h"
#include "platform/frame/frame_clock.h"
#include "platform/frame/frame_loop.h"
#include "platform/frame/wall_clock_start.h"
#include "platform/net/http_client.h"
#include "platform/render/screen.h"
#include "platform/scene/disk_clock.h"
#include "platform/scene/engine.h"
#include "platform/scene/stepped_tick.h"
#include "platform/system/memory.h"
#include "platform/system/application.h"
#include "platform/system/crash_reporter.h"
#include "platform/system/data_folder.h"
#include "platform/system/log_output.h"
#include "platform/system/fatal_signal_record.h"
#include "platform/ui/event_system.h"
#include "services/launch/game_launch.h"

namespace {

constexpr float kFrameStep = 1.0f / 60.0f;
// Loading frames a simulated run plays before it waits on the server's replies.
constexpr long kLoadingFramesBeforeWaiting = 120;

// Simulated frames outrun the loopback servers of a busy machine: a run whose frames end with
// server calls under way steps on until those, their callbacks and any retries they start are
// done, so what the run wrote does not depend on the machine's load.
void SettleServerCalls(platform::Engine& engine, Quenfold::GameLaunch& launch, float timeScale) {
  constexpr int kQuietFrames = 10;  // frames without a call under way before the run may end
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  platform::HttpClient& http = platform::HttpClient::Instance();
  int quiet = http.InFlightCount() > 0 ? 0 : kQuietFrames;
  while (quiet < kQuietFrames && std::chrono::steady_clock::now() < deadline) {
    if (http.InFlightCount() > 0) {
      quiet = 0;
      http.WaitForCompletion(http.CompletedCount(), std::chrono::milliseconds(20));
    } else {
      ++quiet;
    }
    platform::TickInSteps(engine, kFrameStep * timeScale);
    launch.FrameDone();
  }
}

// Simulated frames outrun the servers while the game plays too: on a busy machine a reply that a
// real server gives within a moment would come many frames late, after the rounds that needed
// it. So a simulated run lets no call stay under way longer than a prompt server would take (a
// second of game time), then waits for its reply; a server that never answers holds the run for
// a few real seconds once per call.
class ServerPace {
 public:
  explicit ServerPace(float gameSecondsPerFrame)
      : patience_(static_cast<long>(std::clamp(std::ceil(double{kPatienceSeconds} / gameSecondsPerFrame), 1.0,
                                               double{kMaxPatience - 1}))) {}

  void BeforeFrame(long frame) {
    platform::HttpClient& http = platform::HttpClient::Instance();
    sentBefore_[static_cast<std::size_t>(frame % kMaxPatience)] = http.SentCount();
    // A run that speaks to no server pays two counters' reads a frame, no lock.
    if (frame < patience_ || http.InFlightCount() == 0) return;
    // Calls sent before the frame `patience_` frames back have had their time.
    const std::uint64_t due = sentBefore_[static_cast<std::size_t>((frame - patience_) % kMaxPatience)];
    while (std::optional<std::uint64_t> oldest = http.OldestUnderWay(nextToWaitFor_)) {
      if (*oldest >= due) return;
      if (!http.WaitForTransfer(*oldest, kLongestWait)) nextToWaitFor_ = *oldest + 1;
    }
  }

 private:
  static constexpr float kPatienceSeconds = 1.0f;
  static constexpr long kMaxPatience = 64;
  static constexpr std::chrono::milliseconds kLongestWait{10'000};

  long patience_;
  std::uint64_t nextToWaitFor_ = 0;  // calls below it were waited for as long as allowed
  std::array<std::uint64_t, kMaxPatience> sentBefore_{};
};

std::atomic<bool> quitRequested{false};
extern "C" void OnSignal(int) { quitRequested.store(true); }

// Points the game at its data folder and locks it: nullptr, with the exit code, when the run
// cannot start there.
std::unique_ptr<platform::DataFolder::Lock> TakeDataFolder(const Quenfold::App::Options& options, int* exitCode) {
  *exitCode = 1;
  if (options.dataDir) {
    if (options.dataDir->empty()) {
      std::fprintf(stderr, "quenfold: --data-dir needs a folder, not an empty path\n");
      *exitCode = 2;
      return nullptr;
    }
    platform::Application::SetPersistentDataPath(*options.dataDir);
  } else {
    const std::filesystem::path standard = platform::Application::PersistentDataPath();
    if (standard.empty()) {
      std::fprintf(stderr, "quenfold: %s; give a data folder with --data-dir\n",
                   platform::Application::DataPathProblem().c_str());
      return nullptr;
    }
    // A development scene writes its own run (the Orlun scene stands on the floor it was given):
    // kept beside the player's data, never in it.
    if (options.launch.scene) {
      platform::Application::SetPersistentDataPath(standard / ("scene-" + *options.launch.scene));
    }
  }

  // The game saves nothing on a folder it cannot write, and two instances on one folder would
  // overwrite each other's files: both end the run before it starts.
  const std::filesystem::path dataFolder = platform::Application::PersistentDataPath();
  if (std::string why = platform::DataFolder::Problem(dataFolder); !why.empty()) {
    std::fprintf(stderr, "quenfold: %s\n", why.c_str());
    return nullptr;
  }
  std::string lockProblem;
  std::unique_ptr<platform::DataFolder::Lock> lock = platform::DataFolder::Lock::Take(dataFolder, &lockProblem);
  if (!lock) {
    std::fprintf(stderr, "quenfold: the game is already running on the data folder %s (%s)\n",
                 dataFolder.c_str(), lockProblem.c_str());
    return nullptr;
  }
  // Writes cut short by a kill leave their temporaries; no other instance writes here now.
  platform::DataFolder::RemoveLeftoverTemporaries(dataFolder);
  return lock;
}

// The configured service addresses give way to this one (the shipped configuration names none).
void PointAtServer(const std::optional<std::string>& base, const std::optional<std::string>& analytics) {
  nlohmann::json urlsJson = {{"class", "ConfigBaseUrls"}, {"configType", "Staging"}};
  if (base) {
    urlsJson["qfapi_base"] = *base;
    urlsJson["xpromo_base"] = *base + "/xpromo/";
  }
  if (analytics) urlsJson["qfanalytics_base"] = *analytics;
  Quenfold::ConfigReader reader(urlsJson.dump(), "ConfigBaseUrls.json");
  auto urls = std::make_shared<Quenfold::ConfigBaseUrls>();
  urls->Read(reader);
  Quenfold::ConfigManager::ConfigUrls().SetConfigBaseUrls(urls);
}

}  // namespace

int main(int argc, char** argv) {
  platform::Memory::ShareHeapsBetweenThreads();
  // A write past the file size limit (ulimit -f) fails with EFBIG, which the stores log, instead
  // of ending the game before it saved what it still could.
  std::signal(SIGXFSZ, SIG_IGN);
  // An unhandled exception leaves the crash tabs as they were at that moment.
  platform::CrashReporter::WriteAtTerminate();
  const auto processStart = std::chrono::steady_clock::now();
  std::optional<Quenfold::App::Options> options = Quenfold::App::ParseOptions(argc, argv);
  if (!options) return 2;
  // Development builds may start on another day (Unix seconds), before anything reads the clock.
  if (const char* start = std::getenv("QF_CLOCK_START"); start != nullptr && platform::Application::IsDebugBuild()) {
    char* end = nullptr;
    const long long seconds = std::strtoll(start, &end, 10);
    if (end == start || *end != '\0') {
      std::fprintf(stderr, "quenfold: QF_CLOCK_START must be Unix seconds, not \"%s\"\n", start);
      return 2;
    }
    platform::StartWallClockAt(seconds);
  }
  int exitCode = 0;
  std::unique_ptr<platform::DataFolder::Lock> lock = TakeDataFolder(*options, &exitCode);
  if (!lock) return exitCode;
  // The log is held and written in blocks: what is held goes out at exit and when the game fails.
  platform::LogOutput::FlushAtExit();
  const std::filesystem::path logFile = platform::Application::PersistentDataPath() / platform::LogOutput::kFileName;
  if (std::string why; !platform::LogOutput::OpenFile(logFile, &why)) {
    std::fprintf(stderr, "quenfold: cannot write the log file %s: %s\n", logFile.c_str(), why.c_str());
  }
  // The parts' routine lines are for a run that is being looked into; the floor generator's scene
  // is there to show what the generator places.
  platform::LogOutput::SetDebugLines(platform::Application::IsDebugBuild() &&
                                     (!options->debugCommands.empty() || options->launch.scene == "floor_generator"));
  // Files only a failure or a server reads: damage to them is told now, not never.
  platform::CrashReporter::LookAtLastReport();
  // A fatal signal leaves its stack for the next start to report.
  platform::FatalSignalRecord::Install(
      (platform::Application::PersistentDataPath() / platform::FatalSignalRecord::kFileName).string());
  Quenfold::DXLBackupFile::LookAt();

  if (options->server || options->analyticsServer) PointAtServer(options->server, options->analyticsServer);
  if (options->socketServer) Quenfold::PersistentConnectionQFModule::SocketServerOverride() = *options->socketServer;
  if (options->serverCa) {
    platform::HttpClient::Settings settings = platform::HttpClient::Instance().GetSettings();
    settings.caFile = *options->serverCa;
    platform::HttpClient::Instance().SetSettings(settings);
  }

  platform::Engine engine;
  // Before the engine waits for its workers on the way out, server calls still under way are
  // dropped (each ends in its failure callback) instead of holding the exit up, and none made
  // while the game comes down goes out.
  struct DropServerCalls {
    ~DropServerCalls() { platform::HttpClient::Instance().Close(); }
  } dropServerCalls;
  std::unique_ptr<Quenfold::GameLaunch> launch;
  try {
    launch = std::make_unique<Quenfold::GameLaunch>(options->launch, options->debugCommands,
                                                    [](const std::string& line) {
                                                      // After the log's lines before it, which a
                                                      // reader of both streams sees in order.
                                                      platform::LogOutput::FlushTerminal();
                                                      std::printf("%s\n", line.c_str());
                                                      std::fflush(stdout);
                                                    },
                                                    processStart);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "quenfold: %s\n", error.what());
    return 1;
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
    windowOptions.icon = Quenfold::IconSets::IconSetAsset::WindowIcon();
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
    platform::TickInSteps(engine, step * timeScale, realtime * timeScale);
  });
  loop.SetVsync(window && window->Vsync());
  ServerPace pace(kFrameStep * options->timeScale);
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
      // A start that waits on the server (the cloud document) waits as long as a real one would:
      // simulated frames would otherwise use up the run before the reply.
      if (frame >= kLoadingFramesBeforeWaiting && !launch->Loaded() && platform::HttpClient::Instance().InFlightCount() > 0) {
        platform::HttpClient& http = platform::HttpClient::Instance();
        http.WaitForCompletion(http.CompletedCount(), std::chrono::milliseconds(20));
      }
      pace.BeforeFrame(frame);
      platform::TickInSteps(engine, kFrameStep * options->timeScale);
    } else {
      // The pace the game asks for (the battery saver halves it).
      loop.SetTargetFrameRate(platform::Application::TargetFrameRate());
      loop.RunFrame();
    }
    launch->FrameDone();
    platform::LogOutput::FlushWhenDue(platform::DiskClock::Now());
    if (const std::string* error = launch->StartupError()) {
      std::fprintf(stderr, "quenfold: %s\n", error->c_str());
      return 1;
    }
  }
  if (simulated && !quitRequested.load() && !platform::Application::QuitRequested()) {
    SettleServerCalls(engine, *launch, options->timeScale);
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
  for (const std::string& problem : launch->DebugCommandProblems()) std::fprintf(stderr, "quenfold: %s\n", problem.c_str());
  if (bounded && !launch->Loaded()) {
    std::fprintf(stderr, "quenfold: loading not finished after %ld frames\n", *options->frames);
    return 1;
  }
  // A command asked for that no part of the game offers is a mistake in the command line.
  return launch->DebugCommandUnmatched() ? 2 : 0;
}
