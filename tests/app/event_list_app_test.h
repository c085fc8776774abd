#pragma once

// The shipped binary against the loopback document, event-list and leaderboard services on one
// address, in a data folder of its own: the fixture of the app tests that run dashboard events.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game_run.h"
#include "support/net/document_service.h"
#include "support/net/events_service.h"
#include "support/net/leaderboard_service.h"
#include "qf_build_paths.h"

namespace qftest {

class EventListAppTest : public ::testing::Test {
 protected:
  // `prefix` names the temporary folder ("qf-basement-entry-"), so only that folder is removed.
  explicit EventListAppTest(std::string prefix) : prefix_(std::move(prefix)), events(Project()) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix_ + "XXXXXX")).string();
    if (char* made = ::mkdtemp(pattern.data())) dir_ = made;
    events.AlsoServeOn(documents.Server());
    leaderboards.AlsoServeOn(documents.Server());
  }
  ~EventListAppTest() override {
    documents.Server().Stop();
    std::error_code ignored;
    if (!dir_.empty() && dir_.filename().string().starts_with(prefix_)) std::filesystem::remove_all(dir_, ignored);
  }

  std::string Run(const std::vector<std::string>& commands, const char* frames, const char* timeScale) {
    std::vector<std::string> args = {"--headless", "--frames", frames, "--time-scale", timeScale,
                                     "--data-dir", (dir_ / "data").string(), "--server", documents.BaseUrl(),
                                     "--server-ca", LoopbackServer::CaFile()};
    for (const std::string& command : commands) args.insert(args.end(), {"--debug", command});
    const GameRun run = RunGame(QF_APP_BINARY, args, dir_);
    EXPECT_EQ(run.exitCode, 0) << run.Tail();
    return run.Log();
  }
  // An event of `bundle` that started an hour ago and runs two days, as the list serves it.
  static EventsService::Event RunningEvent(std::string slug, std::string bundle) {
    EventsService::Event event;
    event.slug = std::move(slug);
    event.bundle = std::move(bundle);
    event.start = static_cast<std::int64_t>(std::time(nullptr)) - 3600;
    event.end = event.start + 48 * 3600;
    return event;
  }
  // The game the binary ranks under.
  static std::string LeaderboardGame() { return ShippedConfig("leaderboard_game"); }
  static std::string Tail(const std::string& log) { return log.substr(log.size() > 6000 ? log.size() - 6000 : 0); }

  std::string prefix_;
  LeaderboardService leaderboards;
  DocumentService documents{LoopbackServer::Tls::On};
  EventsService events;
  std::filesystem::path dir_;

 private:
  static std::string ShippedConfig(const char* key) {
    std::ifstream in(std::string(QF_RESOURCES_DIR) + "/config/ConfigMain.json");
    const nlohmann::json config = nlohmann::json::parse(in, nullptr, false);
    return config.is_object() ? config.value(key, "") : "";
  }
  // The event list's address names the shipped project in lower case.
  static std::string Project() {
    std::string project = ShippedConfig("projectCode");
    for (char& c : project) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return project;
  }
};

}  // namespace qftest
