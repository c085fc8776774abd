// The tournament game's binary against the loopback leaderboard service, as a new player: the
// debug command's point reaches the service and the player's row comes back in the ranks.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "support/net/leaderboard_service.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using qftest::LeaderboardService;
using qftest::LoopbackServer;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(LeaderboardAppTest, ANewPlayersDebugPointReachesTheWeeklyBoard) {
  std::string pattern = (fs::temp_directory_path() / "qf-ldb-app-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
  LeaderboardService service(LoopbackServer::Tls::On);
  service.Server().ExpectClientParameters(true);

  const fs::path err = dir / "err.txt";
  const fs::path out = dir / "out.txt";
  std::vector<std::string> all = {QF_APP_BINARY, "--variant", "tournament", "--headless", "--frames", "20000",
                                  "--data-dir", (dir / "data").string(), "--server", service.BaseUrl(),
                                  "--server-ca", LoopbackServer::CaFile(), "--debug", "Leaderboard/LDB +1"};
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = -1;
  int status = -1;
  if (posix_spawn(&pid, QF_APP_BINARY, &actions, nullptr, argv.data(), environ) == 0) ::waitpid(pid, &status, 0);
  posix_spawn_file_actions_destroy(&actions);
  const std::string log = ReadAll(out) + ReadAll(err);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log;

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
