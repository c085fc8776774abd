// The crash tabs are written as durably as the stores: a temporary of their own, flushed to the
// disk before it is renamed over the report, then the folder flushed. What reaches the disk is
// seen by standing in for fsync in this test program (the platform library is linked into it):
// every call is recorded by the path of what it flushed, then passed on.
#include <dlfcn.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/system/crash_reporter.h"
#include "support/engine_fixture.h"

namespace {

std::mutex flushedMutex;
bool recording = false;
std::vector<std::string> flushed;

}  // namespace

extern "C" int fsync(int fd) {
  using Fsync = int (*)(int);
  static const auto next = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
  {
    std::lock_guard lock(flushedMutex);
    if (recording) {
      char path[PATH_MAX] = {};
      const std::string link = "/proc/self/fd/" + std::to_string(fd);
      const ssize_t n = ::readlink(link.c_str(), path, sizeof path - 1);
      flushed.emplace_back(n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string());
    }
  }
  return next(fd);
}

namespace platform {
namespace {

namespace fs = std::filesystem;

class CrashTabsDurableTest : public EngineTest {
 protected:
  CrashTabsDurableTest() { Record(true); }
  ~CrashTabsDurableTest() override { Record(false); }
  static void Record(bool on) {
    std::lock_guard lock(flushedMutex);
    recording = on;
    flushed.clear();
  }
  static std::vector<std::string> Flushed() {
    std::lock_guard lock(flushedMutex);
    return flushed;
  }
  std::string Text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(CrashTabsDurableTest, TheReportIsOnTheDiskBeforeItReplacesThePreviousOne) {
  CrashReporter::AddToTab("events", "k", "v");
  ASSERT_TRUE(CrashReporter::Flush());
  ASSERT_TRUE(CrashReporter::WaitForWrites());
  const fs::path folder = fs::canonical(DataDir());
  const std::string report = (folder / CrashReporter::kFileName).string();
  // The temporary ("crash_tabs.json.tmp-..." while it is flushed) first, then the folder.
  const std::vector<std::string> seen = Flushed();
  ASSERT_EQ(seen.size(), 2u) << ::testing::PrintToString(seen);
  EXPECT_TRUE(seen[0].starts_with(report)) << seen[0];
  EXPECT_EQ(seen[1], folder.string());
  EXPECT_EQ(nlohmann::json::parse(Text(DataDir() / CrashReporter::kFileName))["events"]["k"], "v");
}

TEST_F(CrashTabsDurableTest, ALinkPlantedBesideTheReportIsNeverWrittenThrough) {
  std::ofstream(DataDir() / "victim") << "someone else's file";
  fs::create_symlink(DataDir() / "victim", DataDir() / (std::string(CrashReporter::kFileName) + ".tmp"));
  CrashReporter::AddToTab("events", "k", "v");
  ASSERT_TRUE(CrashReporter::Flush());
  ASSERT_TRUE(CrashReporter::WaitForWrites());
  EXPECT_EQ(Text(DataDir() / "victim"), "someone else's file");
  EXPECT_EQ(nlohmann::json::parse(Text(DataDir() / CrashReporter::kFileName))["events"]["k"], "v");
}

}  // namespace
}  // namespace platform
