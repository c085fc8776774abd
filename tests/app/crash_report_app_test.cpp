// The game's binary killed by SIGSEGV, then started again against a loopback log-collection
// service: the next start posts the crash once, and removes its record only after a 2xx.
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "game_process.h"
#include "support/net/log_service.h"
#include "support/net/loopback_server.h"

namespace {

namespace fs = std::filesystem;
using qftest::LogService;
using qftest::LoopbackServer;

// Runs the game three times on one temporary data folder: the first run is killed once a round is
// playable, and the next two start with the log service's address and token in their environment.
// The record file in that folder carries the crash from run to run, and its text, read after the
// kill, is what both posts must contain. The variables have to be set before a game is spawned,
// because the child gets its environment at that moment.
class Game : public qftest::GameProcess {
 public:
  explicit Game(const std::vector<std::string>& args) : GameProcess(QF_APP_BINARY, args) {}
};

// The limits only end a failing run; what is checked is what the game did.
constexpr std::chrono::seconds kStartLimit{90};
constexpr std::chrono::seconds kQuitLimit{30};

class CrashReportAppTest : public ::testing::Test {
 protected:
  CrashReportAppTest() {
    std::string pattern = (fs::temp_directory_path() / "qf-crash-app-XXXXXX").string();
    // mkdtemp fills in the X's in place and returns null on failure, which leaves dir_ empty for
    // the test to assert on.
    if (char* made = ::mkdtemp(pattern.data())) dir_ = made;
  }
  ~CrashReportAppTest() override {
    ::unsetenv("QF_LOGSERVICE_URL");
    ::unsetenv("QF_LOGSERVICE_TOKEN");
    std::error_code ignored;
    if (!dir_.empty() && dir_.filename().string().starts_with("qf-crash-app-")) fs::remove_all(dir_, ignored);
  }
  std::vector<std::string> Args() const { return {"--headless", "--data-dir", dir_.string()}; }
  fs::path Record() const { return dir_ / "last_crash.txt"; }
  std::string RecordText() const {
    std::ifstream in(Record());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path dir_;
};

TEST_F(CrashReportAppTest, AKilledRunsCrashIsPostedByTheNextStartAndKeptUntilTheServiceTakesIt) {
  ASSERT_FALSE(dir_.empty());
  {
    Game game(Args());
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.WaitFor("round playable", kStartLimit)) << game.Log();
    // Passes only if the signal itself ended the process; a crash handler that exited with a code
    // would give -1.
    EXPECT_EQ(game.EndWithSignal(SIGSEGV), SIGSEGV) << game.Log();
  }
  const std::string crash = RecordText();
  ASSERT_EQ(crash.rfind("Fatal signal 11 (SIGSEGV)\n#0 ", 0), 0u) << crash;

  LoopbackServer server;
  server.ExpectClientParameters(false);
  LogService service(server);
  ::setenv("QF_LOGSERVICE_URL", service.AddressTemplate().c_str(), 1);
  ::setenv("QF_LOGSERVICE_TOKEN", LogService::kToken, 1);
  struct Case {
    const char* name;
    LogService::Answer answer;
    bool kept;
  };
  // The order matters: the 5xx run leaves the record for the 2xx run to post, while a 2xx first
  // would leave nothing to send.
  const Case cases[] = {{"5xx", LogService::Answer::Fail, true}, {"2xx", LogService::Answer::Accept, false}};
  std::size_t posts = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    service.SetAnswer(c.answer);
    Game game(Args());
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.WaitFor("round playable", kStartLimit)) << game.Log();
    // The service outlives both runs, so the count is cumulative: 1 in the first, 2 in the second.
    ASSERT_TRUE(server.WaitForRequests(++posts)) << game.Log();
    if (!c.kept) EXPECT_TRUE(game.WaitFor("Found crash lastReportFatal signal 11", kStartLimit)) << game.Log();
    // Stopping also drains the pipe, so the token check below searches the complete log.
    ASSERT_EQ(game.StopWithin(kQuitLimit), 0) << game.Log();
    EXPECT_FALSE(game.Logged(LogService::kToken)) << game.Log();
    const std::vector<LogService::Post> seen = service.Posts();
    ASSERT_EQ(seen.size(), posts);  // once a run, however many lines it writes
    EXPECT_EQ(seen.back().document["errorClass"], "CrashReport_lastReport");
    EXPECT_EQ(seen.back().document["Message"], crash);
    EXPECT_EQ(seen.back().document["LEVEL"], "Error");
    EXPECT_EQ(fs::exists(Record()), c.kept);
  }
}

}  // namespace
