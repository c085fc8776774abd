#pragma once

// The shipped game run in the benchmark's own process, as the headless game runs it: the engine,
// the launch of the default variant on a fresh data folder, and frames at a fixed step cut into
// the steps the game takes. One per process: the game's services are process-wide.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/app/debug_command_line.h"
#include "core/app/launch.h"
#include "platform/net/http_client.h"
#include "platform/scene/engine.h"
#include "platform/scene/stepped_tick.h"
#include "platform/system/application.h"
#include "platform/system/crash_reporter.h"
#include "platform/system/log_sink.h"
#include "platform/ui/event_system.h"
#include "services/launch/game_launch.h"

namespace GameBench {

using namespace Quenfold;

constexpr float kFrameStep = 1.0f / 60.0f;

// What a benchmark's frame does beside the game's own work, the same for the game as for an engine
// with nothing in it: the step cut as the game cuts it, and what the log says only counted (the
// benchmark runs for many rounds).
class FrameHarness {
 public:
  void Tick(platform::Engine& engine, float timeScale) { platform::TickInSteps(engine, kFrameStep * timeScale); }
  void CountLog() {
    errors_ += log_.Count(platform::LogLevel::Error) + log_.Count(platform::LogLevel::Exception);
    log_.Clear();
  }
  std::size_t Errors() const { return errors_; }

 private:
  platform::LogSink::Capture log_;
  std::size_t errors_ = 0;
};

class Game {
 public:
  explicit Game(const std::vector<std::string>& debugCommands) {
    std::string pattern = (std::filesystem::temp_directory_path() / "qf-bench-game-XXXXXX").string();
    folder_ = ::mkdtemp(pattern.data());
    platform::Application::SetPersistentDataPath(folder_);
    engine_ = std::make_unique<platform::Engine>();
    std::vector<DebugCommandLine::Request> requests;
    for (const std::string& command : debugCommands) requests.push_back(DebugCommandLine::Parse(command));
    options_.variant = "orlun";
    launch_ = std::make_unique<GameLaunch>(options_, std::move(requests), [this](const std::string& line) { Line(line); },
                                           std::chrono::steady_clock::now());
    events_ = std::make_unique<platform::EventSystem>();
  }
  // In the order the game's entry point ends.
  ~Game() {
    events_.reset();
    launch_.reset();
    platform::HttpClient::Instance().CancelAll();
    engine_.reset();
    // Later engines of the process still write their crash notes into the data folder.
    LeftFolders().push_back(folder_);
  }

  // The data folders of the games gone, removed once the last engine of the process is.
  static std::vector<std::filesystem::path>& LeftFolders() {
    static std::vector<std::filesystem::path> folders;
    return folders;
  }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // One frame of the headless game at `timeScale`.
  void Frame(float timeScale) {
    harness_.Tick(*engine_, timeScale);
    launch_->FrameDone();
    if (const std::string* error = launch_->StartupError()) NoteFailure(*error);
    harness_.CountLog();
  }

  // Frames until the next round's result is printed: how many, or 0 past `limit` frames.
  long PlayRound(float timeScale, long limit) {
    const int before = rounds_;
    for (long frame = 1; frame <= limit; ++frame) {
      Frame(timeScale);
      if (rounds_ != before) return frame;
    }
    return 0;
  }

  // Frames until the first round is playable: how many, or 0 past `limit` frames.
  long StartFirstRound(long limit) {
    for (long frame = 1; frame <= limit; ++frame) {
      Frame(1.0f);
      if (playable_) return frame;
    }
    return 0;
  }

  platform::Engine& Engine() { return *engine_; }
  int Rounds() const { return rounds_; }
  std::size_t Errors() const { return harness_.Errors(); }
  // Why the start-up ended, empty while it goes well.
  const std::string& Failure() const { return failure_; }

 private:
  // Out of Frame: the copy made Frame too big to go inline into the loop that drives it, where
  // the empty engine's frame goes.
  [[gnu::noinline]] void NoteFailure(const std::string& error) { failure_ = error; }
  void Line(const std::string& line) {
    if (line.rfind("Orlun round:", 0) == 0) ++rounds_;
    if (line.rfind("Start-up: round playable", 0) == 0) playable_ = true;
  }

  std::filesystem::path folder_;
  FrameHarness harness_;
  LaunchOptions options_;
  std::unique_ptr<platform::Engine> engine_;
  std::unique_ptr<platform::EventSystem> events_;
  std::unique_ptr<GameLaunch> launch_;
  int rounds_ = 0;
  bool playable_ = false;
  std::string failure_;
};

// The benchmarks' main: the game still alive after them ends before the process-wide services do.
inline int RunBenchmarks(int argc, char** argv, std::unique_ptr<Game>& game) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  game.reset();
  benchmark::Shutdown();
  platform::CrashReporter::WaitForWrites();
  for (const std::filesystem::path& folder : Game::LeftFolders()) {
    if (!folder.empty()) std::filesystem::remove_all(folder);
  }
  return 0;
}

}  // namespace GameBench
