// The game's binary against the test Socket.IO server: with its servers down the game still
// reaches the Orlun screen, under the lost-connection popup, and the popup closes by itself once
// the servers are back.
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "game_process.h"
#include "support/socket_server/socket_server.h"
#include "qf_build_paths.h"

namespace {

namespace fs = std::filesystem;

// The game running headless on the real clock, its log read as it comes.
class Game : public qftest::GameProcess {
 public:
  explicit Game(const std::vector<std::string>& args) : GameProcess(QF_APP_BINARY, args) {}
};

class ConnectionAppTest : public ::testing::Test {
 protected:
  ConnectionAppTest() {
    std::string pattern = (fs::temp_directory_path() / "qf-conn-app-XXXXXX").string();
    if (char* made = ::mkdtemp(pattern.data())) dir_ = made;
  }
  ~ConnectionAppTest() override {
    std::error_code ignored;
    // Only the folder this test made.
    if (!dir_.empty() && dir_.filename().string().starts_with("qf-conn-app-")) fs::remove_all(dir_, ignored);
  }

  std::vector<std::string> Args(const fs::path& shot) const {
    return {"--headless", "--data-dir", (dir_ / "data").string(), "--time-scale", "4",
            "--socket-server", "wss://" + server.Host(), "--server-ca", std::string(QF_TEST_CERTS_DIR) + "/ca.pem",
            "--screenshot", shot.string()};
  }

  // Kept where a person can look at it.
  static void Keep(const fs::path& shot, const std::string& name) {
    const fs::path dir = QF_TEST_OUTPUT_DIR;
    fs::create_directories(dir);
    std::error_code ec;
    fs::copy_file(shot, dir / name, fs::copy_options::overwrite_existing, ec);
    EXPECT_FALSE(ec) << ec.message();
  }

  fs::path dir_;
  qftest::SocketServer server;
};

TEST_F(ConnectionAppTest, WithItsServersDownTheGameReachesTheOrlunScreenUnderThePopupWhichClosesWhenTheyReturn) {
  ASSERT_FALSE(dir_.empty());
  fs::create_directory(dir_ / "data");
  server.Command("refuse on");

  // Down: the start does not wait for ever, and the popup covers the Orlun screen.
  const fs::path down = dir_ / "down.png";
  {
    Game game(Args(down));
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.WaitFor("Loading finished", std::chrono::seconds(90))) << game.Log();
    ASSERT_TRUE(game.WaitFor("Lost connection popup shown", std::chrono::seconds(60))) << game.Log();
    ASSERT_TRUE(game.WaitFor("round playable", std::chrono::seconds(60))) << game.Log();
    EXPECT_EQ(game.Stop(), 0) << game.Log();
    EXPECT_TRUE(game.Logged("Socket error")) << "the server really refused";
  }
  ASSERT_TRUE(fs::exists(down));
  Keep(down, "connection_app_servers_down.png");

  // Back while the game still tries: the popup closes by itself.
  const fs::path back = dir_ / "back.png";
  Game game(Args(back));
  ASSERT_TRUE(game.Started());
  ASSERT_TRUE(game.WaitFor("Lost connection popup shown", std::chrono::seconds(90))) << game.Log();
  const std::size_t tests = server.CountEvents("connection_test");
  server.Command("refuse off");
  ASSERT_TRUE(game.WaitFor("Lost connection popup closed", std::chrono::seconds(60))) << game.Log();
  // The connect closed it; its connection test reaches the server right after.
  EXPECT_TRUE(server.RunUntil([] {}, [&] { return server.CountEvents("connection_test") > tests; }))
      << "the game reconnected and tested the connection";
  EXPECT_EQ(game.Stop(), 0) << game.Log();
  ASSERT_TRUE(fs::exists(back));
  Keep(back, "connection_app_servers_back.png");
}

// The developers' command shows the servers-down popup on a game with no socket server at all.
TEST_F(ConnectionAppTest, TheMaintenanceCommandShowsTheServersDownPopup) {
  ASSERT_FALSE(dir_.empty());
  fs::create_directory(dir_ / "data");
  const fs::path shot = dir_ / "maintenance.png";
  Game game({"--headless", "--data-dir", (dir_ / "data").string(), "--time-scale", "4", "--screenshot",
             shot.string(), "--debug", "PersistentConnection/Show Modal Maintenance"});
  ASSERT_TRUE(game.Started());
  ASSERT_TRUE(game.WaitFor("Lost connection popup shown: servers down", std::chrono::seconds(90))) << game.Log();
  // It stays over the game once the round can be played.
  ASSERT_TRUE(game.WaitFor("round playable", std::chrono::seconds(90))) << game.Log();
  EXPECT_FALSE(game.Logged("Lost connection popup closed")) << game.Log();
  EXPECT_EQ(game.Stop(), 0) << game.Log();
  EXPECT_FALSE(game.Logged("was never registered")) << game.Log();
  ASSERT_TRUE(fs::exists(shot));
  Keep(shot, "connection_app_maintenance.png");
}

}  // namespace
