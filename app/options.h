#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/app/debug_command_line.h"
#include "core/app/launch.h"

namespace Quenfold::App {

// The command line: how the engine runs, and what the run opens.
struct Options {
  LaunchOptions launch;
  std::optional<std::string> dataDir;
  bool headless = false;
  std::optional<long> frames;
  std::optional<std::string> screenshot;
  // Empty outside development builds.
  std::vector<DebugCommandLine::Request> debugCommands;
  float timeScale = 1.0f;
  // Development builds: the service the game talks to instead of the configured one (none is
  // shipped), and a certificate authority trusted for it.
  std::optional<std::string> server;
  std::optional<std::string> serverCa;
  // Development builds: the analytics collection service (none is shipped), trusted through the
  // same certificate authority.
  std::optional<std::string> analyticsServer;
  // Development builds: the Socket.IO server of the persistent connection, "host[:port]" (from
  // "wss://host[:port]"), trusted through the same certificate authority.
  std::optional<std::string> socketServer;
  // The window's size (headless: the screen's); none keeps the defaults.
  std::optional<std::pair<int, int>> window;
};

// Answers nullopt after printing what is wrong; --help prints the usage and exits.
std::optional<Options> ParseOptions(int argc, char** argv);

}  // namespace Quenfold::App
