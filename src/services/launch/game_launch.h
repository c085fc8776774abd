#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/app/debug_command_line.h"
#include "core/app/launch.h"

namespace Quenfold {

// The boot every run shares, made before the first frame: the boot object holding the module
// bundle, the hooks of the variant (or, for a development scene, only the modules the scene
// names), the core's start-up, the services every screen uses, the round's part, and then the
// scene. It also reports the start-up on the run's report and runs the debug commands asked for.
class GameLaunch {
 public:
  using Clock = std::chrono::steady_clock;

  // Raises when the variant's bundle cannot be read. `startedAt` is when the process started, from
  // which the start-up times are counted.
  GameLaunch(const LaunchOptions& options, std::vector<DebugCommandLine::Request> debugCommands, Launch::Line report,
             Clock::time_point startedAt);
  ~GameLaunch();
  GameLaunch(const GameLaunch&) = delete;
  GameLaunch& operator=(const GameLaunch&) = delete;

  // After each frame: the start-up times once they are reached.
  void FrameDone() {
    if (!startupReported_) ReportStartup();
  }
  // What ended the start-up, or nullptr while it goes well. Asked after every frame.
  const std::string* StartupError() const {
    return startupError_ != nullptr && *startupError_ ? &**startupError_ : nullptr;
  }
  // The modules have all loaded.
  bool Loaded() const;
  // Why each debug command asked for did not run, one line each; a path no command matched is
  // followed by the entries of the deepest section it reached.
  std::vector<std::string> DebugCommandProblems() const;
  // Some path asked for matched no registered command.
  bool DebugCommandUnmatched() const;

 private:
  class LoadingReport;
  class FlowReport;

  Launch launch_;
  std::unique_ptr<LoadingReport> loading_;
  std::unique_ptr<FlowReport> flow_;
  std::unique_ptr<DebugCommandLine> debugCommands_;
  // The boot scene's module manager's.
  const std::optional<std::string>* startupError_ = nullptr;
  // Both start-up times are out: the frames after have nothing to report.
  bool startupReported_ = false;
  void ReportStartup();
};

}  // namespace Quenfold
