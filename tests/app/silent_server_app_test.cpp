// The game's binary with its server address at a loopback server that takes every request and
// never answers, on a fresh data folder and on one that has played offline: the round becomes
// playable while the server still holds the cloud document's request, and SIGTERM ends the game
// while it holds it.
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "game_process.h"
#include "support/net/loopback_server.h"

namespace {

namespace fs = std::filesystem;
using qftest::LoopbackServer;
using Reply = LoopbackServer::Reply;

class Game : public qftest::GameProcess {
 public:
  explicit Game(const std::vector<std::string>& args) : GameProcess(QF_APP_BINARY, args) {}
};

class SilentServerAppTest : public ::testing::Test {
 protected:
  SilentServerAppTest() {
    std::string pattern = (fs::temp_directory_path() / "qf-silent-app-XXXXXX").string();
    if (char* made = ::mkdtemp(pattern.data())) dir_ = made;
  }
  ~SilentServerAppTest() override {
    std::error_code ignored;
    // Only the folder this test made.
    if (!dir_.empty() && dir_.filename().string().starts_with("qf-silent-app-")) fs::remove_all(dir_, ignored);
  }

  std::vector<std::string> Args(const std::string& folder) const {
    return {"--headless", "--data-dir", (dir_ / folder).string()};
  }

  fs::path dir_;
};

// The limits only end a failing run; what is checked is the order of what the game does.
constexpr std::chrono::seconds kStartLimit{90};
constexpr std::chrono::seconds kQuitLimit{30};

TEST_F(SilentServerAppTest, TheGameStartsAndQuitsWhileTheServerHoldsItsRequests) {
  ASSERT_FALSE(dir_.empty());
  LoopbackServer server(LoopbackServer::Tls::On);
  server.Fallback([](const LoopbackServer::Request&, int) { return Reply::Of(Reply::Kind::Hang); });

  // A folder that has played offline: a first start without any server, to its round.
  fs::create_directory(dir_ / "offline");
  {
    Game game(Args("offline"));
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.WaitFor("round playable", kStartLimit)) << game.Log();
    ASSERT_EQ(game.StopWithin(kQuitLimit), 0) << game.Log();
  }

  for (const char* folder : {"fresh", "offline"}) {
    SCOPED_TRACE(folder);
    fs::create_directories(dir_ / folder);
    const std::size_t before = server.RequestCount();
    std::vector<std::string> args = Args(folder);
    args.insert(args.end(), {"--server", server.BaseUrl(), "--server-ca", LoopbackServer::CaFile()});
    Game game(args);
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.WaitFor("round playable", kStartLimit)) << game.Log();
    // The cloud document was asked for and never answered: its request neither held the start
    // nor ended before the round.
    EXPECT_TRUE(server.WaitForRequests(before + 1)) << game.Log();
    EXPECT_TRUE(game.Logged("MigrateUserToNewDXL: get v1 document")) << game.Log();
    EXPECT_TRUE(game.Logged("the game starts without the cloud document")) << game.Log();
    EXPECT_FALSE(game.Logged("failed to get v1 document")) << game.Log();

    EXPECT_EQ(game.StopWithin(kQuitLimit), 0) << game.Log();
    EXPECT_TRUE(game.Logged("/dxl3/v1/User got no response: Request aborted")) << "the quit ended the held request\n"
                                                                               << game.Log();
    EXPECT_FALSE(game.Logged("[Error]")) << game.Log();
  }
}

}  // namespace
