// The Orlun game's binary against the loopback document and leaderboard services on one address,
// as a new player: autoplayed rounds send their scores to the daily board, the hall-of-fame debug
// command moves the player and its points there, and the fake players' command leaves three
// players with 1000, 2000 and 3000 points on the player's board. On a board with landmark players
// the first scoring round lifts the player past one, and the leaderboard that opens plays the climb.
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "game_process.h"
#include "game_run.h"
#include "support/net/document_service.h"
#include "support/net/leaderboard_service.h"
#include "qf_build_paths.h"

namespace {

namespace fs = std::filesystem;
using qftest::DocumentService;
using qftest::LeaderboardService;
using qftest::LoopbackServer;
using std::chrono::seconds;

class OrlunLeaderboardAppTest : public ::testing::Test {
 protected:
  OrlunLeaderboardAppTest() {
    std::string pattern = (fs::temp_directory_path() / "qf-orlun-ldb-app-XXXXXX").string();
    if (char* made = ::mkdtemp(pattern.data())) dir_ = made;
    leaderboards.AlsoServeOn(documents.Server());
  }
  ~OrlunLeaderboardAppTest() override {
    leaderboards.ReleaseHeldRanks();
    documents.Server().Stop();
    std::error_code ignored;
    if (!dir_.empty() && dir_.filename().string().starts_with("qf-orlun-ldb-app-")) fs::remove_all(dir_, ignored);
  }

  // One run of the game; its log.
  std::string Run(const std::vector<std::string>& commands, const char* frames) {
    std::vector<std::string> args = {"--headless", "--frames", frames, "--time-scale", "20",
                                     "--data-dir", (dir_ / "data").string(), "--server", documents.BaseUrl(),
                                     "--server-ca", LoopbackServer::CaFile()};
    for (const std::string& command : commands) args.insert(args.end(), {"--debug", command});
    const qftest::GameRun run = qftest::RunGame(QF_APP_BINARY, args, dir_);
    EXPECT_EQ(run.exitCode, 0) << run.Tail();
    return run.Log();
  }
  // The player's leaderboard id and the game, as the ranks requests name them.
  void Identify() {
    for (const LoopbackServer::Request& request : documents.Server().Requests()) {
      if (request.path != "/leaderboard/v4/Ranks") continue;
      const std::string* ldb = request.Parameter("ldb_id");
      if (ldb != nullptr && ldb->rfind("dxl_id_fake_", 0) != 0) id = *ldb;
      if (const std::string* named = request.Parameter("game")) game = *named;
    }
  }

  LeaderboardService leaderboards;
  DocumentService documents{LoopbackServer::Tls::On};
  fs::path dir_;
  std::string id;
  std::string game;
};

TEST_F(OrlunLeaderboardAppTest, ScoresReachTheDailyBoardThePlayerMovesToTheHallOfFameAndFakePlayersJoin) {
  const std::string first = Run({"Game/AutoPlay/ON"}, "1500");
  Identify();
  ASSERT_FALSE(id.empty()) << first.substr(first.size() > 4000 ? first.size() - 4000 : 0);
  const int daily = leaderboards.Points(game, "orlun_daily", id);
  EXPECT_GT(daily, 0) << first.substr(first.size() > 4000 ? first.size() - 4000 : 0);

  // The move to the hall of fame takes the player's entry and points along (a move the run ended
  // before is sent again at the next start), and the rounds after it score there.
  const std::string second = Run({"Leaderboard/LDB Hall Of Fame"}, "3000");
  const std::string third = Run({"Leaderboard/LDB fake 3 users"}, "1500");
  const std::string log = second + third;
  const std::vector<std::string> moves = leaderboards.Moves();
  ASSERT_FALSE(moves.empty()) << log.substr(log.size() > 4000 ? log.size() - 4000 : 0);
  for (const std::string& move : moves) EXPECT_EQ(move, "orlun_hof");
  bool moved = false;
  bool scoredAfterMove = false;
  for (const LoopbackServer::Request& request : documents.Server().Requests()) {
    if (request.path == "/leaderboard/v4/MoveToLdb") moved = true;
    const std::string* type = request.Parameter("type");
    const std::string* points = request.Parameter("points");
    if (moved && request.path == "/leaderboard/v4/Ranks" && type && *type == "orlun_hof" && points && *points != "0")
      scoredAfterMove = true;
  }
  EXPECT_TRUE(scoredAfterMove) << log.substr(log.size() > 4000 ? log.size() - 4000 : 0);
  EXPECT_GE(leaderboards.Points(game, "orlun_hof", id), daily);
  // The points went along; a later start that asks the daily board's ranks before it hears of
  // the move may leave an empty entry there, depending on which reply comes first.
  EXPECT_LE(leaderboards.Points(game, "orlun_daily", id), 0);
  for (int n = 1; n <= 3; ++n) {
    EXPECT_EQ(leaderboards.Points(game, "orlun_hof", "dxl_id_fake_" + std::to_string(n) + "_qftest"), n * 1000)
        << log.substr(log.size() > 4000 ? log.size() - 4000 : 0);
  }
}

// The game the binary ranks under, from its shipped configuration.
std::string ShippedGame() {
  std::ifstream in(fs::path(QF_RESOURCES_DIR) / "config" / "ConfigMain.json");
  const nlohmann::json config = nlohmann::json::parse(in, nullptr, false);
  return config.is_object() ? config.value("leaderboard_game", "") : "";
}

TEST_F(OrlunLeaderboardAppTest, TheFirstScoringRoundClimbsPastALandmarkOnTheOpenedLeaderboard) {
  game = ShippedGame();
  ASSERT_FALSE(game.empty());
  // A new player starts last, at 0 points, under the landmark Lena; any scoring round lifts the
  // player over her and three more, to second under the leader, so she is not among the new rows.
  leaderboards.AddLandmark(game, "orlun_daily", "lm-leader", "Queen Mab", 1'000'000);
  for (int i = 0; i < 3; ++i)
    leaderboards.AddPlayer(game, "orlun_daily", "p-above-" + std::to_string(i), "Above " + std::to_string(i), 8 - i);
  leaderboards.AddLandmark(game, "orlun_daily", "lm-lena", "Lena", 5);
  for (int i = 0; i < 2; ++i)
    leaderboards.AddPlayer(game, "orlun_daily", "p-below-" + std::to_string(i), "Below " + std::to_string(i), 3 - i);
  // The round's reply may come after the round's end has looked for ranks to show: then the next
  // round's end shows it, so no later reply may take its place first.
  leaderboards.HoldRanksAfterAPass();

  qftest::GameProcess run(QF_APP_BINARY, {"--headless", "--time-scale", "20", "--data-dir", (dir_ / "data").string(),
                                          "--server", documents.BaseUrl(), "--server-ca", LoopbackServer::CaFile(),
                                          "--debug", "Game/AutoPlay/ON"});
  ASSERT_TRUE(run.Started());
  if (!run.WaitFor("the player's row passed the landmark Lena (rank 5) and stands at rank 2", seconds(400))) {
    leaderboards.ReleaseHeldRanks();
    const int code = run.Stop();
    FAIL() << "no climb past the landmark; the game ended with " << code << "\n" << run.Log();
  }
  EXPECT_TRUE(run.Logged("the player's row climbs from rank 8 past the landmark Lena (rank 5)")) << run.Log();
  leaderboards.ReleaseHeldRanks();
  EXPECT_EQ(run.Stop(), 0) << run.Log();

  // The service told of the pass once, to the player whose points now stand over hers.
  EXPECT_EQ(leaderboards.PassedLandmarks(), std::vector<std::string>{"lm-lena"});
  Identify();
  ASSERT_FALSE(id.empty());
  EXPECT_GT(leaderboards.Points(game, "orlun_daily", id), 8);
}

}  // namespace
