// The speed climber on the shipped binary against the loopback document and event-list services:
// autoplay wins a set of rounds within the set's time, which completes the event once; the sets
// after it are played without completing it again.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cctype>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "game_run.h"
#include "support/net/document_service.h"
#include "support/net/events_service.h"
#include "qf_build_paths.h"

namespace {

namespace fs = std::filesystem;
using qftest::DocumentService;
using qftest::EventsService;
using qftest::LoopbackServer;

// The event list's address names the shipped project in lower case.
std::string ClimberProject() {
  std::ifstream in(std::string(QF_RESOURCES_DIR) + "/config/ConfigMain.json");
  const nlohmann::json config = nlohmann::json::parse(in, nullptr, false);
  std::string project = config.is_object() ? config.value("projectCode", "") : "";
  for (char& c : project) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return project;
}

std::size_t CountOf(const std::string& log, const std::string& line) {
  std::size_t count = 0;
  for (std::size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + line.size())) ++count;
  return count;
}

class SpeedClimberAppTest : public ::testing::Test {
 protected:
  SpeedClimberAppTest() : events(ClimberProject()) {
    std::string pattern = (fs::temp_directory_path() / "qf-speed-climber-XXXXXX").string();
    if (char* made = ::mkdtemp(pattern.data())) dir_ = made;
    events.AlsoServeOn(documents.Server());
  }
  ~SpeedClimberAppTest() override {
    documents.Server().Stop();
    std::error_code ignored;
    if (!dir_.empty() && dir_.filename().string().starts_with("qf-speed-climber-")) fs::remove_all(dir_, ignored);
  }

  std::string Run(const std::vector<std::string>& commands, const char* frames) {
    std::vector<std::string> args = {"--headless", "--frames", frames, "--time-scale", "1000",
                                     "--data-dir", (dir_ / "data").string(), "--server", documents.BaseUrl(),
                                     "--server-ca", LoopbackServer::CaFile()};
    for (const std::string& command : commands) args.insert(args.end(), {"--debug", command});
    const qftest::GameRun run = qftest::RunGame(QF_APP_BINARY, args, dir_);
    EXPECT_EQ(run.exitCode, 0) << run.Tail();
    return run.Log();
  }
  static std::string Tail(const std::string& log) { return log.substr(log.size() > 6000 ? log.size() - 6000 : 0); }

  DocumentService documents{LoopbackServer::Tls::On};
  EventsService events;
  fs::path dir_;
};

TEST_F(SpeedClimberAppTest, AWonSetCompletesTheEventOnce) {
  EventsService::Event climber;
  climber.slug = "speed-climber";
  climber.bundle = "speed_climber";
  climber.start = static_cast<std::int64_t>(std::time(nullptr)) - 3600;
  climber.end = climber.start + 48 * 3600;
  climber.activePopup = false;
  climber.hasCompleted = true;  // the event can be completed by the player
  events.SetEvents({climber});
  // The info command runs again at each round start: the set's wins and time left, round by round.
  const std::string log = Run({"Game/AutoPlay/ON", "Dashboard Events/Speed Climber Info"}, "3000");
  EXPECT_EQ(log.find("[Exception]"), std::string::npos) << Tail(log);
  const std::size_t fourth = log.find("(sec) and 4/5 (wins)");
  ASSERT_NE(fourth, std::string::npos) << "no set came near its end\n" << Tail(log);
  const std::size_t complete = log.find("Speed climber complete - show toast and pay reward!");
  ASSERT_NE(complete, std::string::npos) << Tail(log);
  EXPECT_LT(fourth, complete) << "the fifth win completes the set";
  EXPECT_EQ(CountOf(log, "Speed climber complete"), 1u) << "completed once";
  EXPECT_EQ(CountOf(log, "SetEventComplete: "), 1u) << "the events manager marks it done, and pays, once";
  EXPECT_NE(log.find("SPEED CLIMBER time left", complete), std::string::npos) << "sets go on after the event is done";
}

}  // namespace
