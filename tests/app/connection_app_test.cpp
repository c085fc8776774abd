// The game's binary against the test Socket.IO server: with its servers down the game still
// reaches the Orlun screen, under the lost-connection popup, and the popup closes by itself once
// the servers are back.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "support/socket_server/socket_server.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The game running headless on the real clock, its log read as it comes.
class Game {
 public:
  explicit Game(const std::vector<std::string>& args) {
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    std::vector<std::string> all = {QF_APP_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, QF_APP_BINARY, &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    fd_ = out[0];
    reader_ = std::thread([this] { Read(); });
  }
  ~Game() {
    if (pid_ > 0 && !exited_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (reader_.joinable()) reader_.join();
    if (fd_ >= 0) ::close(fd_);
  }

  bool Started() const { return pid_ > 0; }

  // Waits (on the log, never a sleep) until it holds the text; false when the game ended first
  // or the limit passed.
  bool WaitFor(const std::string& text, std::chrono::seconds limit) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit, [&] { return log_.find(text) != std::string::npos || ended_; }) &&
           log_.find(text) != std::string::npos;
  }

  // Asks it to quit as a player would (it saves its screenshot on the way); its exit code.
  int Stop() {
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    exited_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  bool Logged(const std::string& text) const {
    std::lock_guard lock(mutex_);
    return log_.find(text) != std::string::npos;
  }
  // Its end, for a failure's message.
  std::string Log() const {
    std::lock_guard lock(mutex_);
    return log_.size() > 6000 ? log_.substr(log_.size() - 6000) : log_;
  }

 private:
  void Read() {
    char buffer[4096];
    for (;;) {
      const ssize_t n = ::read(fd_, buffer, sizeof buffer);
      std::lock_guard lock(mutex_);
      if (n <= 0) {
        ended_ = true;
        changed_.notify_all();
        return;
      }
      log_.append(buffer, static_cast<std::size_t>(n));
      changed_.notify_all();
    }
  }

  pid_t pid_ = -1;
  int fd_ = -1;
  bool exited_ = false;
  std::thread reader_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::string log_;
  bool ended_ = false;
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
