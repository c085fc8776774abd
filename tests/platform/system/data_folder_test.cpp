/*
 * Checks how a data folder is vetted, made private, swept of leftover temporaries and locked,
 * using real files, links and modes under the fixture's folder. The vetting calls answer with a
 * text that is empty on success, so the case tables pair each folder with a piece of the expected
 * reason. Taking a lock gives null on failure and puts the reason in a string. Planted links
 * appear in several tests, to show that what they point to stays untouched.
 */
#include "platform/system/data_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/system/file_write.h"
#include "support/engine_fixture.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class DataFolderTest : public EngineTest {};

// A missing file reads as an empty string, so comparing with non-empty text also proves that the
// file exists.
std::string Text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(DataFolderTest, OnlyAFolderThatTakesFilesCanBeUsed) {
  std::ofstream(DataDir() / "a-file") << "x";
  // The two links point at each other, so resolving either one never reaches a folder. The first
  // is made while its target is still missing, which a symbolic link allows.
  fs::create_symlink(DataDir() / "loop-b", DataDir() / "loop-a");
  fs::create_symlink(DataDir() / "loop-a", DataDir() / "loop-b");
  struct Case {
    const char* name;
    std::filesystem::path folder;
    const char* problem;  // empty: usable
  };
  const Case cases[] = {
      // Names the system refuses are reasons, never exceptions.
      {"a 5000-character name", std::string(5000, 'd'), "(5000 characters) cannot be used: its name is too long"},
      {"a name with no room for the files in it", DataDir() / std::string(200, 'd') / std::string(200, 'd') / std::string(3500, 'd'),
       "its name is too long"},
      {"a loop of links", DataDir() / "loop-a" / "data", "it cannot be made or reached (Too many levels of symbolic links)"},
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
      // Problem makes what is missing, parents included: neither level of "new/deeper" exists
      // before its case runs.
      EXPECT_TRUE(std::filesystem::is_directory(c.folder));
    } else {
      // Only a part is looked for, as the message may hold more than the reason.
      EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
  }
  // The "existing folder" case tried a write right here, and its trial file must be gone again.
  EXPECT_FALSE(std::filesystem::exists(DataDir() / ".write-check"));
}

TEST_F(DataFolderTest, TheWriteCheckNeverWritesThroughAPlantedLink) {
  std::ofstream(DataDir() / "victim") << "someone else's file";
  // The link has the very name the write check uses, so a check that simply opened that name for
  // writing would change the victim.
  fs::create_symlink(DataDir() / "victim", DataDir() / ".write-check");
  EXPECT_EQ(DataFolder::Problem(DataDir()), "");
  EXPECT_EQ(Text(DataDir() / "victim"), "someone else's file");
  // The link is neither followed nor cleared away, and the folder still counts as usable.
  EXPECT_TRUE(fs::is_symlink(DataDir() / ".write-check"));
}

// With no home folder the game keeps to a folder of its own in the shared temporary folder.
TEST_F(DataFolderTest, APrivateFolderIsOnlyOneOfThisUsersOwn) {
  fs::create_directories(DataDir() / "open");
  // These bits add up to 0755, the mode quoted in the expected reason.
  fs::permissions(DataDir() / "open", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                          fs::perms::others_read | fs::perms::others_exec);
  fs::create_directories(DataDir() / "mine");
  fs::permissions(DataDir() / "mine", fs::perms::owner_all);
  // Its target passes as a case of its own, so the refusal comes from the link alone.
  fs::create_symlink(DataDir() / "mine", DataDir() / "link");
  std::ofstream(DataDir() / "a-file") << "x";
  fs::create_directories(DataDir() / "shared");
  fs::permissions(DataDir() / "shared", fs::perms::all);
  fs::create_directories(DataDir() / "sticky");
  // Both parents are open to everyone, but with the sticky bit only an entry's owner, the folder's
  // owner or root may rename or delete the entry. A new folder in "sticky" therefore can't be
  // swapped by others, while one in "shared" can.
  fs::permissions(DataDir() / "sticky", fs::perms::all | fs::perms::sticky_bit);
  struct Case {
    const char* name;
    fs::path folder;
    const char* problem;  // empty: taken
  };
  const Case cases[] = {
      {"made now", DataDir() / "new", ""},
      {"already ours", DataDir() / "mine", ""},
      {"in a shared folder with the sticky bit", DataDir() / "sticky" / "new", ""},
      {"others may enter it", DataDir() / "open", "other users may enter it (its mode is 0755)"},
      {"a link to one of ours", DataDir() / "link", "it is a link"},
      {"a file", DataDir() / "a-file", "it is not a folder"},
      {"in a shared folder anyone can swap it in", DataDir() / "shared" / "new", "other users may replace it"},
      {"its parent is missing", DataDir() / "missing" / "new", "it cannot be made"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Makes the last level only: "missing/new" fails because its parent isn't there, where Problem
    // would have made both.
    const std::string problem = DataFolder::MakePrivate(c.folder);
    if (*c.problem == '\0') {
      EXPECT_EQ(problem, "");
      struct stat st {};
      // lstat doesn't follow links, so a link left in the folder's place would fail the directory
      // check below.
      ASSERT_EQ(::lstat(c.folder.c_str(), &st), 0);
      EXPECT_TRUE(S_ISDIR(st.st_mode));
      EXPECT_EQ(st.st_mode & 0777, 0700u);
    } else {
      EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
  }
  // Giving a folder to another user takes root, so this part is skipped for others. The mode is
  // 0700 as in "mine", which leaves the owner as the only ground for refusal.
  if (::geteuid() == 0) {
    fs::create_directories(DataDir() / "theirs");
    fs::permissions(DataDir() / "theirs", fs::perms::owner_all);
    ASSERT_EQ(::chown((DataDir() / "theirs").c_str(), 65534, 65534), 0);
    EXPECT_EQ(DataFolder::MakePrivate(DataDir() / "theirs"), "it belongs to another user");
  }
}

TEST_F(DataFolderTest, LeftoverTemporariesAreRemovedAndNothingElse) {
  const fs::path outside = DataDir() / "outside";
  const fs::path data = DataDir() / "data";
  fs::create_directories(outside);
  fs::create_directories(data / "db");
  std::ofstream(outside / "victim") << "x";
  // Has a real temporary's name but can be reached from the data folder only through the "linked"
  // folder link, so it survives unless the sweep follows that link.
  const fs::path leftOverTemporary = FileWrite::TemporaryName(outside / "kept");
  std::ofstream(leftOverTemporary) << "not in the data folder";
  // One lies at the top and one in a subfolder, so the sweep has to go down the tree.
  const fs::path temporaries[] = {FileWrite::TemporaryName(data / "settings.json"),
                                  FileWrite::TemporaryName(data / "db" / "qfdb")};
  for (const fs::path& t : temporaries) std::ofstream(t) << "half a file";
  // A link with a temporary's name is removed itself, while the file it points to keeps its text.
  const fs::path plantedLink = FileWrite::TemporaryName(data / "crash_tabs.json");
  fs::create_symlink(outside / "victim", plantedLink);
  // Near misses: a bare ".tmp" ending or a "tmp-12" ending isn't enough to be taken for a
  // temporary.
  const fs::path kept[] = {data / "settings.json", data / "settings.json.tmp", data / "notes.tmp-12",
                           data / "db" / "qfdb"};
  for (const fs::path& k : kept) std::ofstream(k) << "kept";
  fs::create_directory_symlink(outside, data / "linked");  // not followed

  DataFolder::RemoveLeftoverTemporaries(data);
  for (const fs::path& t : temporaries) EXPECT_FALSE(fs::exists(t)) << t;
  // Asks about the link itself; exists would follow it and answer for the victim.
  EXPECT_FALSE(fs::is_symlink(plantedLink));
  for (const fs::path& k : kept) EXPECT_EQ(Text(k), "kept") << k;
  EXPECT_EQ(Text(outside / "victim"), "x");
  EXPECT_TRUE(fs::exists(leftOverTemporary));
}

TEST_F(DataFolderTest, OneLockAtATimePerFolder) {
  std::string why;
  std::unique_ptr<DataFolder::Lock> first = DataFolder::Lock::Take(DataDir(), &why);
  ASSERT_NE(first, nullptr) << why;
  // The lock excludes a second taker even within one process, so the test needs no other instance.
  EXPECT_EQ(DataFolder::Lock::Take(DataDir(), &why), nullptr);
  EXPECT_EQ(why, "already in use by another instance of the game");
  std::filesystem::create_directories(DataDir() / "other");
  // The returned lock is a temporary that ends with this statement, as does the one taken again
  // after the reset.
  EXPECT_NE(DataFolder::Lock::Take(DataDir() / "other", &why), nullptr);
  first.reset();
  EXPECT_NE(DataFolder::Lock::Take(DataDir(), &why), nullptr);
  // Unlike Problem, Take doesn't make a missing folder; it reports that it can't open it.
  EXPECT_EQ(DataFolder::Lock::Take(DataDir() / "missing", &why), nullptr);
  EXPECT_NE(why.find("cannot open the folder"), std::string::npos);
}

// The lock is held on the folder by the running instance, not told by a file that is there.
TEST_F(DataFolderTest, NoFileDeletedFromTheFolderLetsASecondLockIn) {
  std::string why;
  std::unique_ptr<DataFolder::Lock> first = DataFolder::Lock::Take(DataDir(), &why);
  ASSERT_NE(first, nullptr) << why;
  // Empties the folder but leaves the folder itself, which carries the lock. A lock kept in a file
  // inside would be lost here, and the second Take would succeed.
  for (const auto& entry : fs::directory_iterator(DataDir())) fs::remove_all(entry.path());
  // Durable writes open and close the folder: that gives the lock up neither.
  EXPECT_EQ(FileWrite::SyncFolder(DataDir()), 0);
  EXPECT_EQ(DataFolder::Lock::Take(DataDir(), &why), nullptr);
  EXPECT_EQ(why, "already in use by another instance of the game");
}

}  // namespace
}  // namespace platform
