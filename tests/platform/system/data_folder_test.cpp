#include "platform/system/data_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "support/engine_fixture.h"

namespace platform {
namespace {

class DataFolderTest : public EngineTest {};

TEST_F(DataFolderTest, OnlyAFolderThatTakesFilesCanBeUsed) {
  std::ofstream(DataDir() / "a-file") << "x";
  struct Case {
    const char* name;
    std::filesystem::path folder;
    const char* problem;  // empty: usable
  };
  const Case cases[] = {
      {"existing folder", DataDir(), ""},
      {"new folder", DataDir() / "new" / "deeper", ""},
      {"empty path", "", "no data folder given"},
      {"a file", DataDir() / "a-file", "it is not a folder"},
      {"under a file", DataDir() / "a-file" / "sub", "it cannot be made"},
      {"read-only folder", "/sys", "no file can be written in it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string problem = DataFolder::Problem(c.folder);
    if (*c.problem == '\0') {
      EXPECT_EQ(problem, "");
      EXPECT_TRUE(std::filesystem::is_directory(c.folder));
    } else {
      EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
  }
  EXPECT_FALSE(std::filesystem::exists(DataDir() / ".write-check"));
}

TEST_F(DataFolderTest, OneLockAtATimePerFolder) {
  std::string why;
  std::unique_ptr<DataFolder::Lock> first = DataFolder::Lock::Take(DataDir(), &why);
  ASSERT_NE(first, nullptr) << why;
  EXPECT_EQ(DataFolder::Lock::Take(DataDir(), &why), nullptr);
  EXPECT_EQ(why, "already in use by another instance of the game");
  std::filesystem::create_directories(DataDir() / "other");
  EXPECT_NE(DataFolder::Lock::Take(DataDir() / "other", &why), nullptr);
  first.reset();
  EXPECT_NE(DataFolder::Lock::Take(DataDir(), &why), nullptr);
  EXPECT_EQ(DataFolder::Lock::Take(DataDir() / "missing", &why), nullptr);
  EXPECT_NE(why.find("cannot open the lock file"), std::string::npos);
}

}  // namespace
}  // namespace platform
