// The game's binary run end to end: flags, the data folder and the end of start-up decide
// whether it runs and how it ends.
#include <fcntl.h>
#include <cerrno>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/render/png.h"
#include "platform/system/data_folder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// What the game's process gets besides its arguments and environment.
struct Child {
  std::optional<rlim_t> fileSizeLimit;  // ulimit -f, in bytes
  std::optional<uid_t> user;             // run as this user (and its own group), when root

  static Child As(uid_t user) {
    Child child;
    child.user = user;
    return child;
  }
};

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class AppTest : public ::testing::Test {
 protected:
  AppTest() {
    std::string pattern = (fs::temp_directory_path() / "qf-app-XXXXXX").string();
    // Without its own folder a test would work in (and remove) paths relative to the checkout.
    char* made = ::mkdtemp(pattern.data());
    if (made == nullptr) throw std::runtime_error("cannot make a temporary folder " + pattern);
    dir_ = made;
  }
  ~AppTest() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  // Runs the game with the arguments; `env` entries ("NAME=value") replace or add to this
  // process's environment, and "NAME=" alone removes NAME.
  Outcome Start(const std::vector<std::string>& args, const std::vector<std::string>& env = {}, const Child& child = {}) {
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

    // Pipes, not files: a file size limit given to the child must not cut its output short.
    int outPipe[2], errPipe[2];
    if (::pipe2(outPipe, O_CLOEXEC) != 0 || ::pipe2(errPipe, O_CLOEXEC) != 0) {
      ADD_FAILURE() << "no pipes for " << argvp[0];
      return {};
    }
    Outcome run;
    // Only calls that are safe after fork until the exec.
    const pid_t pid = ::fork();
    if (pid == 0) {
      if (::dup2(outPipe[1], 1) < 0 || ::dup2(errPipe[1], 2) < 0) ::_exit(120);
      if (child.fileSizeLimit) {
        const rlimit limit{*child.fileSizeLimit, *child.fileSizeLimit};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(121);
      }
      if (child.user && ::geteuid() == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(*child.user) != 0 || ::setuid(*child.user) != 0) ::_exit(122);
      }
      ::execve(argvp[0], argvp.data(), envp.data());
      ::_exit(127);
    }
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    // Both pipes are read while the child runs, so neither fills up and holds it.
    auto drain = [](int fd, std::string* into) {
      char buffer[4096];
      for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
        if (n > 0) into->append(buffer, static_cast<std::size_t>(n));
        else if (errno != EINTR) break;
      }
      ::close(fd);
    };
    std::thread outReader(drain, outPipe[0], &run.out);
    drain(errPipe[0], &run.err);
    outReader.join();
    if (pid < 0) {
      ADD_FAILURE() << "cannot start " << argvp[0];
      return run;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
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
  // The variants are those the build ships a bundle for.
  EXPECT_TRUE(Has(run.out, "the variant to boot: cravel, orlun, sedrin, tournament (default orlun)"))
      << run.out;
  EXPECT_EQ(run.err, "");
}

// Bad flags end the run before anything starts: no module is loaded, nothing is written.
TEST_F(AppTest, BadFlagsAreRefusedAtStart) {
  const fs::path emptyCa = dir_ / "empty.pem";
  const fs::path notPem = dir_ / "not.pem";
  std::ofstream(emptyCa).flush();
  std::ofstream(notPem) << "-----BEGIN CERTIFICATE-----\nnot base64 at all\n-----END CERTIFICATE-----\n";
  const std::string variants = "; the variants are: cravel, orlun, sedrin, tournament";
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{"--frames", "99999999999999999999"}, "--frames needs a whole number of frames"},
      {{"--frames", "-1"}, "--frames needs a whole number of frames"},
      {{"--frames", "12x"}, "--frames needs a whole number of frames"},
      {{"--screenshot", "/no/such/folder/shot.png"}, "cannot save the screenshot /no/such/folder/shot.png"},
      {{"--screenshot", "/tmp"}, "it is a folder"},
      {{"--screenshot", "/tmp/" + std::string(300, 's') + ".png"}, "its name is too long"},
      {{"--screenshot", "/proc/shot.png"}, "no file can be written in the folder /proc"},
      {{"--data-dir", ""}, "--data-dir needs a folder"},
      {{"--bogus"}, "unknown option --bogus"},
      {{"--time-scale", "0"}, "--time-scale needs a number above 0"},
      {{"--time-scale", "fast"}, "--time-scale needs a number above 0"},
      {{"--time-scale", "1001"}, "--time-scale needs a number above 0 and at most 1000"},
      {{"--debug", "//"}, "--debug needs a command path"},
      {{"--debug"}, "--debug needs a value"},
      {{"--window", "800"}, "--window needs WIDTHxHEIGHT"},
      {{"--window", "1080x"}, "--window needs WIDTHxHEIGHT"},
      {{"--window", "1080x-700"}, "--window needs WIDTHxHEIGHT"},
      {{"--window", "10x10"}, "each from 100 to 8192"},
      {{"--window", "1080x700px"}, "--window needs WIDTHxHEIGHT"},
      {{"--window"}, "--window needs a value"},
      {{"--server", "ftp://127.0.0.1"}, "--server needs an http:// or https:// address"},
      {{"--server", "http://a b"}, "--server needs an http:// or https:// address"},
      {{"--server", "http://"}, "it names no host"},
      {{"--server", "http:///path"}, "it names no host"},
      {{"--server", "http://127.0.0.1:99999"}, "its port is not a number from 1 to 65535"},
      {{"--server", "https://127.0.0.1:0/api"}, "its port is not a number from 1 to 65535"},
      {{"--server", "https://127.0.0.1:"}, "its port is empty"},
      {{"--server", "https://user@127.0.0.1"}, "it names a user"},
      {{"--server-ca", "/no/such/ca.pem"}, "--server-ca needs a certificate file"},
      {{"--server-ca", emptyCa.string()}, "it is empty"},
      {{"--server-ca", notPem.string()}, "it holds no certificate in PEM form"},
      {{"--variant", "nosuch"}, "unknown variant \"nosuch\"" + variants},
      {{"--variant", "ORLUN"}, "unknown variant \"ORLUN\"" + variants},
      {{"--variant", "../modules/orlun"}, "not a path like \"../modules/orlun\"" + variants},
      {{"--variant", "orlun.json"}, "not a path like \"orlun.json\"" + variants},
      {{"--socket-server", "https://127.0.0.1:4443"}, "--socket-server needs a wss://HOST[:PORT] address"},
      {{"--socket-server", "wss://127.0.0.1:0"}, "--socket-server needs a wss://HOST[:PORT] address"},
      {{"--socket-server", "wss://host/socket.io/"}, "--socket-server needs a wss://HOST[:PORT] address"},
      {{"--socket-server", "wss://"}, "--socket-server needs a wss://HOST[:PORT] address"},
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
  fs::create_symlink(dir_ / "loop-b", dir_ / "loop-a");
  fs::create_symlink(dir_ / "loop-a", dir_ / "loop-b");
  // A folder on the way this user cannot enter (as root: run as another user, for whom this
  // test's own folder is closed too).
  fs::create_directories(dir_ / "closed");
  fs::permissions(dir_ / "closed", fs::perms::none);
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> env;
    Child child;
    const char* reason;
  };
  const Case cases[] = {
      {"a file", {"--data-dir", (dir_ / "a-file").string()}, {}, {}, "it is not a folder"},
      {"under a file", {"--data-dir", (dir_ / "a-file" / "data").string()}, {}, {}, "it cannot be made"},
      {"read-only", {"--data-dir", "/sys"}, {}, {}, "no file can be written in it"},
      {"the default folder", {}, {"QF_TEST=", "XDG_DATA_HOME=" + (dir_ / "a-file").string()}, {}, "it cannot be made"},
      {"a 5000-character name", {"--data-dir", (dir_ / std::string(5000, 'd')).string()}, {}, {}, "its name is too long"},
      {"a loop of links", {"--data-dir", (dir_ / "loop-a" / "data").string()}, {}, {}, "Too many levels of symbolic links"},
      {"a parent that cannot be entered", {"--data-dir", (dir_ / "closed" / "data").string()}, {}, Child::As(65534),
       "Permission denied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = {"--headless", "--frames", "30"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    Outcome run = Start(args, c.env, c.child);
    // The other user could not even start the game: the build lies in a folder only its owner
    // may enter (a build under root's home). Nothing of the game is tried then.
    if (c.child.user && run.exitCode == 127) {
      GTEST_SKIP() << "user " << *c.child.user << " cannot run " << QF_APP_BINARY
                   << ": a folder on its way is closed to that user; build the game outside a private folder to run this case";
    }
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(Has(run.err, "cannot be used")) << run.err.substr(0, 2000);
    EXPECT_TRUE(Has(run.err, c.reason)) << run.err.substr(0, 2000);
    EXPECT_FALSE(Has(run.out, "Loading")) << run.out;
  }
}

// With no home folder the game keeps its data in a folder only this user may enter, and one
// that someone else could have made is refused.
TEST_F(AppTest, WithNoHomeTheDataFolderIsOneOnlyThisUserMayEnter) {
  const fs::path own = dir_ / ("quenfold-" + std::to_string(::geteuid()));
  const std::vector<std::string> noHome = {"QF_TEST=", "HOME=", "XDG_DATA_HOME=", "TMPDIR=" + dir_.string()};
  // No frames: the run ends as soon as it is past the start checks.
  Outcome run = Start({"--headless", "--frames", "0"}, noHome);
  EXPECT_TRUE(Has(run.err, "loading not finished after 0 frames")) << run.err;
  struct stat st {};
  ASSERT_EQ(::lstat(own.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  struct Case {
    const char* name;
    std::function<void()> plant;
    const char* reason;
  };
  const Case cases[] = {
      {"a link", [&] { fs::create_directory_symlink(dir_ / "elsewhere", own); }, "it is a link"},
      {"others may enter it", [&] {
         fs::create_directories(own);
         fs::permissions(own, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
       },
       "other users may enter it"},
  };
  fs::create_directories(dir_ / "elsewhere");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(own);
    c.plant();
    run = Start({"--headless", "--frames", "0"}, noHome);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(Has(run.err, c.reason)) << run.err;
    EXPECT_TRUE(Has(run.err, "give a data folder with --data-dir")) << run.err;
    EXPECT_TRUE(fs::is_empty(dir_ / "elsewhere"));
  }
}

TEST_F(AppTest, ASecondInstanceOnTheSameFolderIsRefused) {
  fs::create_directories(Data());
  std::string why;
  auto running = platform::DataFolder::Lock::Take(Data(), &why);  // as the first instance holds it
  ASSERT_NE(running, nullptr) << why;
  for (const auto& entry : fs::directory_iterator(Data())) fs::remove_all(entry.path());  // nothing in it tells
  Outcome run = Start({"--headless", "--frames", "30", "--data-dir", Data().string()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(Has(run.err, "the game is already running on the data folder " + Data().string())) << run.err;
  EXPECT_FALSE(Has(run.out, "Loading")) << run.out;

  running.reset();
  run = Start({"--headless", "--frames", "30", "--data-dir", Data().string()});
  EXPECT_EQ(run.exitCode, 0) << run.err;
}

// Past the file size limit a write fails and is logged; the game goes on and saves the rest.
TEST_F(AppTest, AWritePastTheFileSizeLimitFailsAloneAndTheRestIsSaved) {
  Child limited;
  limited.fileSizeLimit = 1024;  // the settings fit, the bigger deal lists and the database do not
  Outcome run = Start({"--headless", "--frames", "40", "--data-dir", Data().string()}, {}, limited);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(Has(run.err, "File too large")) << run.err;
  EXPECT_TRUE(Has(ReadAll(Data() / "settings.json"), "{")) << "the settings were saved";
  for (const auto& entry : fs::recursive_directory_iterator(Data())) {
    EXPECT_FALSE(Has(entry.path().filename().string(), ".tmp-")) << "a failed write left " << entry.path();
  }
}

// A link where the database, its folder or the deal lists' folder should be would lead the
// game's writes out of the data folder: the run keeps it aside with an error line, goes on in a
// file or folder of its own, and leaves what the link led to as it was.
TEST_F(AppTest, ALinkWhereAStoresFileOrFolderShouldBeIsKeptAside) {
  const fs::path outside = dir_ / "outside";
  struct Case {
    const char* name;
    fs::path planted;
    bool folder;
  };
  const Case cases[] = {
      {"the database", Data() / "db" / "qfdb", false},
      {"the database's folder", Data() / "db", true},
      {"the deal lists' folder", Data() / "shuffle", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(Data());
    fs::remove_all(outside);
    fs::create_directories(outside);
    fs::create_directories(c.planted.parent_path());
    if (c.folder) {
      fs::create_directory_symlink(outside, c.planted);
    } else {
      fs::create_symlink(outside / "qfdb", c.planted);
    }
    Outcome run = Start({"--headless", "--frames", "120", "--data-dir", Data().string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(fs::is_empty(outside)) << "the game wrote where the link led";
    EXPECT_TRUE(Has(run.err, "[Error]") && Has(run.err, "kept as " + c.planted.string() + ".damaged-")) << run.err;
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(c.folder ? c.planted : c.planted.parent_path())));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(Data() / "db" / "qfdb")));
  }
}

// Files the game reads only when another fails, or leaves for a crash report, are looked at at
// the start: damage to each is told in one warning line naming it.
TEST_F(AppTest, DamageToBackupsAndTheLastCrashReportIsToldAtTheStart) {
  // Long enough for the first round to load its saved round, with room for the services that
  // hold the splash a few frames.
  const std::vector<std::string> start = {"--headless", "--frames", "240", "--data-dir", Data().string()};
  ASSERT_EQ(Start(start).exitCode, 0);
  const std::string damaged = "#crc32 00000000\n{\"not\": \"what was sealed\"}";
  const fs::path files[] = {Data() / "settings.bck", Data() / "boardStateLocalStorageKey.bck", Data() / "dxl_backup",
                            Data() / "crash_tabs.json"};
  // The round's main file holds a round, so that its backup is only looked at.
  std::ofstream(Data() / "boardStateLocalStorageKey.dat") << "{\"version\":3}";
  for (const fs::path& file : files) std::ofstream(file, std::ios::binary | std::ios::trunc) << damaged;

  Outcome run = Start(start);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    std::size_t lines = 0;
    for (std::size_t at = run.err.find(file.string() + " "); at != std::string::npos;
         at = run.err.find(file.string() + " ", at + 1)) {
      const std::size_t begin = run.err.rfind('\n', at) + 1;
      EXPECT_EQ(run.err.compare(begin, 10, "[Warning] "), 0) << run.err.substr(begin, at - begin + 200);
      ++lines;
    }
    EXPECT_EQ(lines, 1u) << run.err;
  }
  // The crash report is the run's own now and the document backup was kept aside: the next
  // start tells neither again (a backup stays until a save replaces it).
  run = Start(start);
  for (const fs::path& file : {Data() / "dxl_backup", Data() / "crash_tabs.json"}) {
    EXPECT_FALSE(Has(run.err, file.string() + " ")) << run.err;
  }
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

// A headless run lays the screens out for the window size asked, and its picture has that size.
TEST_F(AppTest, TheWindowSizeAskedIsTheScreensSize) {
  Outcome run = Start({"--headless", "--frames", "30", "--data-dir", Data().string(), "--window", "1080x700",
                       "--screenshot", (dir_ / "wide.png").string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The PNG header's width and height, big-endian, after the signature and the header's length and name.
  const std::string png = ReadAll(dir_ / "wide.png");
  ASSERT_GE(png.size(), 24u);
  auto number = [&png](std::size_t at) {
    std::uint32_t n = 0;
    for (std::size_t i = 0; i < 4; ++i) n = n << 8 | static_cast<unsigned char>(png[at + i]);
    return n;
  };
  EXPECT_EQ(number(16), 1080u);
  EXPECT_EQ(number(20), 700u);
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

// The toast command queues a toast that slides in over the running Orlun round: its gold badge
// and dark banner sit at the top, where the round's menu button and header are without it.
TEST_F(AppTest, TheTestToastSlidesIntoAnOrlunRound) {
  const auto badgeIsGold = [this](const std::vector<std::string>& extra, const char* shot) {
    std::vector<std::string> args = {"--headless", "--frames", "450", "--data-dir", (Data() / shot).string(),
                                     "--screenshot", (dir_ / shot).string()};
    args.insert(args.end(), extra.begin(), extra.end());
    Outcome run = Start(args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::string error;
    std::optional<platform::PixelBuffer> image = platform::LoadPng(dir_ / shot, &error);
    if (!image) {
      ADD_FAILURE() << error;
      return false;
    }
    // The badge is gold with a dark star, the banner's body dark.
    const platform::Color badge = image->At(120, 120);
    const platform::Color body = image->At(600, 120);
    return badge.r > badge.g && badge.g > badge.b && body.r + body.g + body.b < 0.8f;
  };
  EXPECT_TRUE(badgeIsGold({"--debug", "Toasts/Test toast"}, "toast.png"));
  EXPECT_FALSE(badgeIsGold({}, "no-toast.png"));
}

// The round debug commands come with every game screen; in the Orlun round, the user alone on
// the driver's one board, they close the round as the climb's own end would, with the outcome
// asked for, or send every card home.
TEST_F(AppTest, TheRoundDebugCommandsEndTheOrlunRound) {
  struct Case {
    const char* command;
    const char* result;
  };
  const Case cases[] = {
      {"Game/Win game", "Orlun round: result=Won floor=1 next_floor=2"},
      {"Game/Lose game 4K", "Orlun round: result=Lost4K floor=1 next_floor=1"},
      {"Game/Win game 4K", "Orlun round: result=Won4K floor=1 next_floor=2"},
  };
  int folder = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const std::string data = (Data() / std::to_string(++folder)).string();
    Outcome run = Start({"--headless", "--frames", "1500", "--data-dir", data, "--time-scale",
                         "4", "--debug", c.command});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(Has(run.out + run.err, std::string("Debug command \"") + c.command + "\" failed")) << run.err;
    EXPECT_TRUE(Has(run.out, c.result)) << run.out;
    EXPECT_FALSE(Has(run.out + run.err, "[Exception]")) << run.err;
  }
}

// Each variant walks from its splash into its start queue, passing by the screens whose nodes
// decline; the report names each screen as its node attaches (the root after the first screen it
// opens). The detective-magic scene starts straight into its debug game.
TEST_F(AppTest, EachVariantWalksFromItsSplashIntoItsFirstQueue) {
  ASSERT_FALSE(dir_.empty()) << "no temporary folder";
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> screens;
  };
  const Case cases[] = {
      // The practice game's start ribbon attaches within the practice screen's own attach.
      {{"--variant", "tournament"}, {"SplashScreenLoaderScreen", "ApplicationRoot", "GameStartScreen", "PracticeGameScreen"}},
      {{"--variant", "sedrin"}, {"SplashScreenLoaderScreen", "ApplicationRoot", "GameStartScreen", "PracticeGameScreen"}},
      {{"--variant", "cravel"}, {"SplashScreenLoaderScreen", "ApplicationRootScreen", "OrlunScreen", "MenuBarScreen"}},
      {{"--scene", "detective-magic"}, {"GameScreen", "ApplicationRootScreen"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[1]);
    // A fresh data folder for each run, inside the test's own folder.
    const fs::path data = dir_ / ("run-" + c.args[1]);
    std::vector<std::string> args = {"--headless", "--frames", "300", "--data-dir", data.string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    Outcome run = Start(args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Every module a variant's screens ask for is in its bundle.
    EXPECT_FALSE(Has(run.out + run.err, "requested, but is not in build")) << run.err;
    std::vector<std::string> screens;
    const std::string prefix = "Screen opened: ";
    for (std::size_t at = run.out.find(prefix); at != std::string::npos; at = run.out.find(prefix, at + 1)) {
      const std::size_t end = run.out.find('\n', at);
      screens.push_back(run.out.substr(at + prefix.size(), end - at - prefix.size()));
    }
    ASSERT_GE(screens.size(), c.screens.size()) << run.out;
    screens.resize(c.screens.size());
    EXPECT_EQ(screens, c.screens) << run.out;
  }
}

// The tutorial's debug command opens the intro slides over the running game.
TEST_F(AppTest, TheTutorialsDebugCommandOpensTheIntroSlides) {
  Outcome run = Start({"--headless", "--frames", "400", "--data-dir", Data().string(), "--time-scale", "4", "--debug",
                       "FTUE/Open FTUE"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(Has(run.out, "Screen opened: FTUEScreen")) << run.out;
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

// An int setting the game stored in the data folder's settings file; none when absent.
std::optional<int> StoredInt(const fs::path& data, const std::string& key) {
  std::string text = ReadAll(data / "settings.json");
  if (text.starts_with("#crc32 ")) text.erase(0, text.find('\n') + 1);
  const nlohmann::json settings = nlohmann::json::parse(text, nullptr, false);
  if (!settings.is_object() || !settings.contains("int") || !settings["int"].contains(key)) return std::nullopt;
  return settings["int"][key].get<int>();
}

// A development run opens the magic shop the way an empty balance does and buys its first
// package through the cell's buy button with the local store: the magic arrives, flies into the
// counter, and only then does the Orlun shop close as purchased.
TEST_F(AppTest, TheMagicShopSellsThroughItsCellAndClosesOnceTheMagicHasFlownIn) {
  Outcome run = Start({"--headless", "--frames", "420", "--data-dir", Data().string(), "--debug", "Magic/Clear magic",
                       "--debug", "Shops/Buy in next shop", "--debug", "Shops/Open magic shop"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string all = run.out + run.err;
  const std::size_t opened = all.find("Screen opened: MagicShopScreen");
  const std::size_t buying = all.find("Shop debug: buying ");
  const std::size_t closed = all.find("Shop finished: ShopType defaultShop, Magic, purchased");
  ASSERT_NE(opened, std::string::npos) << all;
  ASSERT_NE(buying, std::string::npos) << all;
  ASSERT_NE(closed, std::string::npos) << all;
  EXPECT_LT(opened, buying);
  EXPECT_LT(buying, closed);
  // The package's sku starts with the magic it holds, all of the balance after the clear.
  const int quantity = std::stoi(all.substr(buying + std::string("Shop debug: buying ").size()));
  EXPECT_GT(quantity, 0);
  EXPECT_EQ(StoredInt(Data(), "ppKeyMagicQuantity"), quantity);
  EXPECT_FALSE(Has(all, "which it did not spawn")) << all;
}

// The main menu's SHOP of the tournament variants opens the shop their shop manager picks, over
// the menu, for a player past the practice round.
TEST_F(AppTest, TheMainMenusShopOpensTheVariantsShop) {
  for (const char* variant : {"tournament", "sedrin"}) {
    SCOPED_TRACE(variant);
    const fs::path data = Data() / variant;
    fs::create_directories(data);
    std::ofstream(data / "settings.json") << R"({"int":{"ftue_4_fin_main":1,"ftue_4_val_main":2},"float":{},"string":{}})";
    Outcome run = Start({"--headless", "--variant", variant, "--frames", "700", "--data-dir", data.string(), "--debug",
                         "UI/Tap when shown=ExtrasBtn"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string all = run.out + run.err;
    EXPECT_TRUE(Has(all, "Modal Stack: /MagicShopNode/MainMenuNode/")) << all;
    for (const char* fault : {"ShopManager NOT received", "Missing shop manager", "Shop shown without shop model"}) {
      EXPECT_FALSE(Has(all, fault)) << all;
    }
  }
}

// A player with no magic who presses the magic button in a round gets the magic shop, and
// buying there fills the balance. (The autoplayer grants itself each magic it spends, so it
// never presses on an empty balance.)
TEST_F(AppTest, TheMagicButtonPressedWithNoMagicOpensTheMagicShop) {
  Outcome run = Start({"--headless", "--frames", "900", "--data-dir", Data().string(), "--debug", "Magic/Clear magic",
                       "--debug", "UI/Tap when shown=MagicButtonLarge", "--debug", "Shops/Buy in next shop"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The log's own lines only, so that they are in the order they happened.
  const std::string& all = run.err;
  const std::size_t round = all.find("<Round Started>");
  ASSERT_NE(round, std::string::npos) << all;
  const std::size_t tapped = all.find("UI/Tap when shown taps MagicButtonLarge", round);
  const std::size_t opened = all.find("NTVM NodeEnter MagicShopNode");
  const std::size_t refused = all.find("AtMagicActionEvent did nothing!");
  const std::size_t buying = all.find("Shop debug: buying ");
  const std::size_t closed = all.find("Shop finished: ShopType defaultShop, Magic, purchased");
  ASSERT_NE(tapped, std::string::npos) << all;
  ASSERT_NE(opened, std::string::npos) << all;
  ASSERT_NE(refused, std::string::npos) << all;
  ASSERT_NE(buying, std::string::npos) << all;
  ASSERT_NE(closed, std::string::npos) << all;
  EXPECT_LT(tapped, opened);
  EXPECT_LT(opened, buying);
  EXPECT_LT(buying, closed);
  EXPECT_LT(tapped, refused);
  // No magic was played on the way: the balance is what the package held.
  const int quantity = std::stoi(all.substr(buying + std::string("Shop debug: buying ").size()));
  EXPECT_GT(quantity, 0);
  EXPECT_EQ(StoredInt(Data(), "ppKeyMagicQuantity"), quantity);
  // The game has no piggy bank, so its shop looks for none.
  EXPECT_EQ(all.find("[Error]"), std::string::npos) << all;
}

// Buying a package that the catalog maps to a bigger one ("10_magic_5" to "20_magic_5") makes
// the Orlun flow follow the closed shop with the upsale offer.
TEST_F(AppTest, ADefaultShopPurchaseOfAMappedPackageIsFollowedByTheUpsaleOffer) {
  Outcome run = Start({"--headless", "--frames", "700", "--data-dir", Data().string(), "--debug", "Magic/Clear magic",
                       "--debug", "Shops/Buy in next shop=10_magic_5", "--debug", "Shops/Open magic shop"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string all = run.out + run.err;
  const std::size_t buying = all.find("Shop debug: buying 10_magic_5");
  const std::size_t closed = all.find("Shop finished: ShopType defaultShop, Magic, purchased");
  // The log's own line, so that it is ordered with the shop's lines.
  const std::size_t upsale = all.find("NodeEnter UpsaleShopNode");
  ASSERT_NE(buying, std::string::npos) << all;
  ASSERT_NE(closed, std::string::npos) << all;
  ASSERT_NE(upsale, std::string::npos) << all;
  EXPECT_LT(buying, closed);
  EXPECT_LT(closed, upsale);
  EXPECT_EQ(StoredInt(Data(), "ppKeyMagicQuantity"), 10);
}

// The balances live in the settings: a fresh start stores the bundle's 5 magic, an autoplayed run
// that spends and wins magic stores the balance it ends with, and the next start goes on from it.
TEST_F(AppTest, TheMagicBalanceIsStoredAndTheNextRunStartsFromIt) {
  const std::vector<std::string> start = {"--headless", "--frames", "300", "--data-dir", Data().string()};
  Outcome run = Start(start);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(StoredInt(Data(), "ppKeyMagicQuantity"), 5);
  EXPECT_GT(StoredInt(Data(), "ppKeyMagicLastUpdate").value_or(0), 1'700'000'000);
  EXPECT_EQ(StoredInt(Data(), "ppKeyDiamondsQuantity").value_or(0), 0);

  run = Start({"--headless", "--frames", "900", "--time-scale", "40", "--data-dir", Data().string(), "--debug",
               "Game/AutoPlay/ON"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_TRUE(Has(run.out, "Orlun round: result=")) << run.out;
  const std::optional<int> played = StoredInt(Data(), "ppKeyMagicQuantity");
  ASSERT_TRUE(played.has_value());
  EXPECT_NE(*played, 5);

  run = Start(start);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(StoredInt(Data(), "ppKeyMagicQuantity"), played);
}

// The currency commands of the debug menu change the stored balances, and the next run goes on
// from them; a piggy-bank amount that is not a number changes nothing. The command line runs its
// commands again after each round start, so a balance grows by 10 for each run it reports. The
// Sedrin game has all three currencies.
TEST_F(AppTest, CurrencyDebugCommandsChangeTheStoredBalances) {
  const auto run = [this](std::vector<std::string> commands) {
    std::vector<std::string> args = {"--variant", "sedrin", "--headless", "--frames", "120", "--data-dir", Data().string()};
    for (std::string& command : commands) {
      args.push_back("--debug");
      args.push_back(std::move(command));
    }
    Outcome outcome = Start(args);
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    EXPECT_FALSE(Has(outcome.err, "was never registered")) << outcome.err;
    int runs = 0;
    const std::string line = "Debug command: Magic/Magic +10";
    for (std::size_t at = outcome.out.find(line); at != std::string::npos; at = outcome.out.find(line, at + 1)) ++runs;
    EXPECT_GE(runs, 1) << outcome.out;
    return runs;
  };
  const int first = run({"Magic/Magic +10", "Piggy Bank/Piggy Bank +input=abc"});
  EXPECT_EQ(StoredInt(Data(), "ppKeyMagicQuantity"), 5 + 10 * first) << "the bundle's 5 and 10 a run";
  EXPECT_EQ(StoredInt(Data(), "ppKeyPiggyBankQuantity").value_or(0), 0);
  const int second = run({"Magic/Magic +10", "Diamonds/Diamonds +10", "Piggy Bank/Piggy Bank +input=7",
                          "Magic/Clear DailyFree CD", "Diamonds/Clear Diamonds DailyFree CD"});
  EXPECT_EQ(StoredInt(Data(), "ppKeyMagicQuantity"), 5 + 10 * (first + second));
  EXPECT_EQ(StoredInt(Data(), "ppKeyDiamondsQuantity"), 10 * second);
  EXPECT_EQ(StoredInt(Data(), "ppKeyPiggyBankQuantity"), 7 * second);
  // The daily resets store a claim a day and a bit ago.
  EXPECT_GT(StoredInt(Data(), "rewardCooldownKey").value_or(0), 1'700'000'000);
  EXPECT_GT(StoredInt(Data(), "diamondsCooldownKey").value_or(0), 1'700'000'000);
}

}  // namespace
