// The tournament game's binary against the loopback leaderboard service, as a new player: the
// debug command's point reaches the service and the player's row comes back in the ranks.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "game_run.h"
#include "support/net/leaderboard_service.h"

namespace {

namespace fs = std::filesystem;
using qftest::LeaderboardService;
using qftest::LoopbackServer;

TEST(LeaderboardAppTest, ANewPlayersDebugPointReachesTheWeeklyBoard) {
  std::string pattern = (fs::temp_directory_path() / "qf-ldb-app-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
  LeaderboardService service(LoopbackServer::Tls::On);
  service.Server().ExpectClientParameters(true);

  const qftest::GameRun run =
      qftest::RunGame(QF_APP_BINARY,
                      {"--variant", "tournament", "--headless", "--frames", "20000", "--data-dir", (dir / "data").string(),
                       "--server", service.BaseUrl(), "--server-ca", LoopbackServer::CaFile(), "--debug", "Leaderboard/LDB +1"},
                      dir);
  const std::string log = run.Log();
  ASSERT_EQ(run.exitCode, 0) << log;

  // The session id the game used is the one id the service ranked.
  std::string id;
  std::string game;
  for (const LoopbackServer::Request& request : service.Server().Requests()) {
    if (request.path != "/leaderboard/v1/Ranks") continue;
    if (const std::string* ldb = request.Parameter("ldb_id")) id = *ldb;
    if (const std::string* named = request.Parameter("game")) game = *named;
  }
  ASSERT_FALSE(id.empty()) << log;
  // Requests come in any order: the game is read from a ranks request, which always names it.
  ASSERT_FALSE(game.empty()) << log;
  EXPECT_GE(service.Points(game, "global_weekly", id), 1) << log;
  EXPECT_NE(log.find("Debug command: Leaderboard/LDB +1"), std::string::npos) << log;
  EXPECT_TRUE(service.Server().Problems().empty());
  std::error_code ignored;
  fs::remove_all(dir, ignored);
}

}  // namespace
