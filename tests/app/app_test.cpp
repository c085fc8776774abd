// The game's binary run end to end: flags, the data folder and the end of start-up decide
// whether it runs and how it ends.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "platform/system/data_folder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int exitCode = -1;
  std::string out;
  std::string err;
};

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class AppTest : public ::testing::Test {
 protected:
  AppTest() {
    std::string pattern = (fs::temp_directory_path() / "qf-app-XXXXXX").string();
    if (char* made = ::mkdtemp(pattern.data())) dir_ = made;
  }
  ~AppTest() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  // Runs the game with the arguments; `env` entries ("NAME=value") replace or add to this
  // process's environment, and "NAME=" alone removes NAME.
  Outcome Start(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
    std::vector<std::string> environment;
    for (char** e = environ; *e != nullptr; ++e) {
      std::string entry = *e;
      bool replaced = false;
      for (const std::string& change : env) replaced = replaced || entry.starts_with(change.substr(0, change.find('=') + 1));
      if (!replaced) environment.push_back(entry);
    }
    for (const std::string& change : env) {
      if (!change.ends_with("=")) environment.push_back(change);
    }

    std::vector<std::string> argv{QF_APP_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> argvp, envp;
    for (std::string& a : argv) argvp.push_back(a.data());
    argvp.push_back(nullptr);
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);

    const fs::path out = dir_ / "stdout", err = dir_ / "stderr";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    Outcome run;
    int spawned = posix_spawn(&pid, argvp[0], &actions, nullptr, argvp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
      ADD_FAILURE() << "cannot start " << argvp[0];
      return run;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = ReadAll(out);
    run.err = ReadAll(err);
    return run;
  }

  fs::path Data() const { return dir_ / "data"; }
  fs::path dir_;
};

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(AppTest, HelpGoesToStandardOutput) {
  Outcome run = Start({"--help"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(Has(run.out, "usage: quenfold")) << run.out;
  EXPECT_EQ(run.err, "");
}

// Bad flags end the run before anything starts: no module is loaded, nothing is written.
TEST_F(AppTest, BadFlagsAreRefusedAtStart) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{"--frames", "99999999999999999999"}, "--frames needs a whole number of frames"},
      {{"--frames", "-1"}, "--frames needs a whole number of frames"},
      {{"--frames", "12x"}, "--frames needs a whole number of frames"},
      {{"--screenshot", "/no/such/folder/shot.png"}, "cannot save the screenshot /no/such/folder/shot.png"},
      {{"--screenshot", "/tmp"}, "it is a folder"},
      {{"--data-dir", ""}, "--data-dir needs a folder"},
      {{"--bogus"}, "unknown option --bogus"},
      {{"--time-scale", "0"}, "--time-scale needs a number above 0"},
      {{"--time-scale", "fast"}, "--time-scale needs a number above 0"},
      {{"--time-scale", "1000"}, "--time-scale needs a number above 0 and at most 100"},
      {{"--debug", "//"}, "--debug needs a command path"},
      {{"--debug"}, "--debug needs a value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    // The flag under test comes last, so it is the one that counts.
    std::vector<std::string> args = {"--headless", "--frames", "30", "--data-dir", Data().string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    Outcome run = Start(args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(Has(run.err, c.message)) << run.err;
    EXPECT_FALSE(Has(run.out, "Loading")) << run.out;
  }
}

TEST_F(AppTest, AnUnusableDataFolderEndsTheRunAtStart) {
  std::ofstream(dir_ / "a-file") << "x";
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> env;
  };
  const Case cases[] = {
      {"a file", {"--data-dir", (dir_ / "a-file").string()}, {}},
      {"under a file", {"--data-dir", (dir_ / "a-file" / "data").string()}, {}},
      {"read-only", {"--data-dir", "/sys"}, {}},
      {"the default folder", {}, {"QF_TEST=", "XDG_DATA_HOME=" + (dir_ / "a-file").string()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = {"--headless", "--frames", "30"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    Outcome run = Start(args, c.env);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(Has(run.err, "cannot be used")) << run.err;
    EXPECT_FALSE(Has(run.out, "Loading")) << run.out;
  }
}

TEST_F(AppTest, ASecondInstanceOnTheSameFolderIsRefused) {
  fs::create_directories(Data());
  std::string why;
  auto running = platform::DataFolder::Lock::Take(Data(), &why);  // as the first instance holds it
  ASSERT_NE(running, nullptr) << why;
  Outcome run = Start({"--headless", "--frames", "30", "--data-dir", Data().string()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(Has(run.err, "the game is already running on the data folder " + Data().string())) << run.err;
  EXPECT_FALSE(Has(run.out, "Loading")) << run.out;

  running.reset();
  run = Start({"--headless", "--frames", "30", "--data-dir", Data().string()});
  EXPECT_EQ(run.exitCode, 0) << run.err;
}

TEST_F(AppTest, AStartThatDoesNotFinishInTheFramesGivenFails) {
  Outcome run = Start({"--headless", "--frames", "0", "--data-dir", Data().string()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(Has(run.err, "loading not finished after 0 frames")) << run.err;

  run = Start({"--headless", "--frames", "30", "--data-dir", Data().string(), "--screenshot", (dir_ / "shot.png").string()});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(Has(run.out, "Loading finished")) << run.out;
  EXPECT_TRUE(Has(run.err, "Quenfold::TimestampQFModule status success: True")) << run.err;  // the time source boots
  EXPECT_TRUE(fs::exists(dir_ / "shot.png"));
  EXPECT_TRUE(fs::exists(Data() / "db" / "qfdb"));
}

// Debug commands named on the command line run once the game has loaded; one that no feature
// registers is reported at the end. The frame clock runs faster by the time scale.
TEST_F(AppTest, DebugCommandsRunFromTheCommandLine) {
  Outcome run = Start({"--headless", "--frames", "40", "--data-dir", Data().string(), "--time-scale", "20", "--debug",
                       "Toasts/No such command", "--debug", "Game/AutoPlay/ON"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(Has(run.out, "Loading finished")) << run.out;
  EXPECT_TRUE(Has(run.err, "the debug command \"Toasts/No such command\" was never registered")) << run.err;
}

// Floors and seeds fill 32 bits: the climb of the Orlun scene builds its floors from the largest
// of them without an overflow, and seed 0 is a seed like any other, not a damaged run.
TEST_F(AppTest, TheLargestFloorsAndSeedsBuildTheirFloors) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"highest-floor", {"--floor", "2147483647"}},
      {"highest-seed", {"--seed", "2147483647"}},
      {"both", {"--floor", "2147483647", "--seed", "2147483647"}},
      {"seed-0", {"--seed", "0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = {"--headless", "--frames", "200", "--scene", "orlun", "--climb", "1",
                                     "--data-dir", (Data() / c.name).string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    Outcome run = Start(args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Has(run.out + run.err, " Floor Layout \"")) << run.err;
    EXPECT_FALSE(Has(run.out + run.err, "corrupted orlun seed")) << run.err;
  }
}

// A stored run near the largest floor is a run like any other: the game builds its floors,
// deals its rounds and scores them; at the highest floor a won round stays there.
TEST_F(AppTest, AStoredRunNearTheLargestFloorIsPlayed) {
  struct Case {
    const char* name;
    const char* run;
    const char* played;  // a report line the climb gives
  };
  const Case cases[] = {
      {"near the top", R"({\"orlun_storage_version\":1,\"round\":2147483000,\"orlun_seed\":4242})",
       "Orlun round: result=Won4K floor=2147483000 next_floor=2147483001 "},
      {"at the top with the largest seed and multiplier",
       R"({\"orlun_storage_version\":1,\"round\":2147483646,\"orlun_seed\":2147483647,\"score_multiplier\":2147483647})",
       "Orlun round: result=Won4K floor=2147483647 next_floor=2147483647 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path data = Data() / c.name;
    fs::create_directories(data);
    std::ofstream(data / "settings.json") << R"({"int":{},"float":{},"string":{"temp_key_stor":")" << c.run << R"("}})";
    Outcome run = Start({"--headless", "--frames", "900", "--time-scale", "40", "--data-dir", data.string(), "--debug",
                         "Game/AutoPlay/ON"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Has(run.out, c.played)) << run.out;
    EXPECT_FALSE(Has(run.out + run.err, "corrupted orlun seed")) << run.err;
  }
}

}  // namespace
