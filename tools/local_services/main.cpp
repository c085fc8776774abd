// The loopback document, leaderboard, quest and event-list services on one address, for trying a development build
// by hand (`quenfold --server URL --server-ca FILE`). It prints those two flags, then reads one
// command a line from its input:
//   landmarks [KIND]          landmark players on the board (default orlun_daily): a leader far
//                             ahead, three players, the landmark Lena and two players under her
//   seed KIND N               N players with N, N-1, ... 1 points
//   end KIND REWARD [SECONDS] the board's version ends now, its players owed REWARD; the new one
//                             lasts SECONDS (a week by default)
//   event [BUNDLE]            the event list holds one event of that bundle ("speed_climber"),
//                             running for two days from now; none without a bundle
//   quit                      (or the end of the input)
// Boards are those of the shipped configuration's game; KIND is a board such as orlun_daily,
// tournament_weekly or global_weekly.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/net/document_service.h"
#include "support/net/events_service.h"
#include "support/net/leaderboard_service.h"
#include "support/net/quest_service.h"
#include "qf_build_paths.h"

namespace {

nlohmann::json ShippedConfig(const std::string& resources) {
  std::ifstream in(resources + "/config/ConfigMain.json");
  return nlohmann::json::parse(in, nullptr, false);
}

std::string ShippedGame(const std::string& resources) {
  const nlohmann::json config = ShippedConfig(resources);
  return config.is_object() ? config.value("leaderboard_game", "") : "";
}

// The event list's address names the project in lower case.
std::string ShippedProject(const std::string& resources) {
  const nlohmann::json config = ShippedConfig(resources);
  std::string project = config.is_object() ? config.value("projectCode", "") : "";
  for (char& c : project) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return project;
}

// One event of the bundle, running for two days from a minute ago on the real clock.
qftest::EventsService::Event LocalEvent(const std::string& bundle) {
  qftest::EventsService::Event event;
  event.slug = bundle + "_local";
  event.bundle = bundle;
  event.start = static_cast<std::int64_t>(std::time(nullptr)) - 60;
  event.end = event.start + 48 * 3600;
  event.hasCompleted = true;
  event.challenge = true;
  event.rewardNotification = true;
  // A popup nobody closes would hold a run without a window.
  event.activePopup = false;
  return event;
}

nlohmann::ordered_json LocalQuest(const char* id, const char* event, const char* difficulty, int required, const char* title,
                                  const char* objective) {
  return {{"project", "QF"},          {"reward_type", "diamonds"}, {"reward_value", 2},
          {"event_type", event},      {"multiplier", 1},          {"required_value", required},
          {"difficulty", difficulty}, {"event_reset_type", "daily"}, {"title", {{"en", title}}},
          {"objective", {{"en", objective}}}, {"id", id}};
}

}  // namespace

int main(int argc, char** argv) {
  const std::string resources = argc > 1 ? argv[1] : QF_RESOURCES_DIR;
  const std::string game = ShippedGame(resources);
  if (game.empty()) {
    std::fprintf(stderr, "local-services: no leaderboard game in %s/config/ConfigMain.json\n", resources.c_str());
    return 1;
  }
  qftest::DocumentService documents(qftest::LoopbackServer::Tls::On);
  qftest::LeaderboardService leaderboards;
  leaderboards.AlsoServeOn(documents.Server());
  // A few daily quests of each difficulty, on the real clock.
  qftest::QuestService quests;
  quests.UseClock([] { return static_cast<std::int64_t>(std::time(nullptr)); });
  quests.SetCatalogue({LocalQuest("win4k", "win_4k", "Easy", 1, "Four kings", "Win a round with the four kings"),
                       LocalQuest("rounds", "round_won", "Easy", 3, "Winner", "Win 3 rounds"),
                       LocalQuest("cards", "cards_sent_to_foundation", "Easy", 100, "Builder", "Send 100 cards home"),
                       LocalQuest("magic", "magic_used", "Medium", 2, "Magician", "Use magic 2 times"),
                       LocalQuest("undo", "first_undo_in_round", "Medium", 3, "Second thoughts", "Undo in 3 rounds"),
                       LocalQuest("champion", "tournament_won", "Hard", 1, "Champion", "Win a tournament")});
  quests.AlsoServeOn(documents.Server());
  // No event runs until a line asks for one ("event speed_climber").
  qftest::EventsService events(ShippedProject(resources));
  events.AlsoServeOn(documents.Server());
  std::printf("--server %s --server-ca %s\n", documents.BaseUrl().c_str(), qftest::LoopbackServer::CaFile().c_str());
  std::fflush(stdout);

  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream words(line);
    std::string command, kind;
    words >> command >> kind;
    if (command == "quit") break;
    if (command == "landmarks") {
      if (kind.empty()) kind = "orlun_daily";
      leaderboards.AddLandmark(game, kind, "lm-leader", "Queen Mab", 1'000'000);
      for (int i = 0; i < 3; ++i)
        leaderboards.AddPlayer(game, kind, "above-" + std::to_string(i), "Player " + std::to_string(i + 1), 8 - i);
      leaderboards.AddLandmark(game, kind, "lm-lena", "Lena", 5);
      for (int i = 0; i < 2; ++i)
        leaderboards.AddPlayer(game, kind, "below-" + std::to_string(i), "Player " + std::to_string(i + 4), 3 - i);
    } else if (command == "seed") {
      int count = 0;
      words >> count;
      leaderboards.Seed(game, kind, count);
    } else if (command == "end") {
      int reward = 0;
      long long length = 0;
      words >> reward;
      if (!(words >> length) || length <= 0) length = 604800;
      leaderboards.EndVersion(game, kind, reward, length);
    } else if (command == "event") {
      if (kind.empty()) {
        events.SetEvents({});
      } else {
        events.SetEvents({LocalEvent(kind)});
      }
    } else if (!command.empty()) {
      std::fprintf(stderr, "local-services: unknown command \"%s\"\n", command.c_str());
      continue;
    }
    if (!command.empty()) std::printf("ok %s\n", command.c_str());
    std::fflush(stdout);
  }
  documents.Server().Stop();
  return 0;
}
