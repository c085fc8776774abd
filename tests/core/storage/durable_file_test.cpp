// Durable writes in a data folder where someone planted links: the bytes land in the target and
// nowhere else, and a write that fails leaves nothing beside the target.
#include "core/storage/durable_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "support/storage_fixture.h"

namespace Quenfold {
namespace {

namespace fs = std::filesystem;

std::string Text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class DurableFileTest : public StorageTest {
 public:
  DurableFileTest() {
    fs::create_directories(Outside());
    std::ofstream(Victim()) << "someone else's file";
  }
  fs::path Outside() const { return DataDir() / "outside"; }
  fs::path Victim() const { return Outside() / "victim"; }
  fs::path Store() const { return DataDir() / "store"; }
  fs::path In(const std::string& name) const { return Store() / name; }
};

TEST_F(DurableFileTest, LinksPlantedBesideTheTargetAreNeverWrittenThrough) {
  struct Case {
    const char* name;
    std::vector<std::string> links;  // names in the store folder that point at the victim
    std::function<void(DurableFileTest&)> write;
  };
  const Case cases[] = {
      {"write, at the temporary's old name", {"doc.tmp"}, [](DurableFileTest& t) { DurableFile::Write(t.In("doc"), "new"); }},
      {"write with backup, at both old temporary names",
       {"doc.tmp", "doc.bck.tmp"},
       [](DurableFileTest& t) {
         DurableFile::Write(t.In("doc"), "old");
         DurableFile::WriteWithBackup(t.In("doc"), t.In("doc.bck"), "new", true);
         EXPECT_EQ(Text(t.In("doc.bck")), "old");
       }},
      {"the target itself is a link: replaced, not followed", {"doc"}, [](DurableFileTest& t) {
         DurableFile::Write(t.In("doc"), "new");
         EXPECT_FALSE(fs::is_symlink(t.In("doc")));
       }},
      {"unsynced write, the target a link: replaced, not followed", {"doc", "doc.tmp"}, [](DurableFileTest& t) {
         DurableFile::WriteUnsynced(t.In("doc"), "new");
         EXPECT_FALSE(fs::is_symlink(t.In("doc")));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(Store());
    fs::create_directories(Store());
    for (const std::string& link : c.links) fs::create_symlink(Victim(), In(link));
    c.write(*this);
    EXPECT_EQ(Text(In("doc")), "new");
    EXPECT_EQ(Text(Victim()), "someone else's file");
  }
}

TEST_F(DurableFileTest, AFailedWriteLeavesNoTemporaryBehind) {
  fs::create_directories(In("doc") / "inside");  // a folder in the target's place: the rename fails
  EXPECT_THROW(DurableFile::Write(In("doc"), "new"), std::system_error);
  EXPECT_THROW(DurableFile::WriteWithBackup(In("doc"), In("doc.bck"), "new", false), std::system_error);
  EXPECT_EQ(Names(Store()), std::vector<std::string>{"doc"});
}

// The file's inode: a write makes a new one, a write left out keeps it.
ino_t Inode(const fs::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// A pair whose own durable writes left the same bytes in both files leaves them as they are on
// a save of those bytes; anything that changed, replaced or removed either file, a save of other
// bytes or one that keeps the backup, writes again.
TEST_F(DurableFileTest, ASaveOfWhatBothFilesHoldIsLeftOutOnlyWhileTheFilesAreThePairsOwn) {
  using Pair = DurableFile::BackedUpPair;
  auto replaceWithCopy = [](DurableFileTest& t, const std::string& name) {
    fs::copy_file(t.In(name), t.In("copy"));
    fs::rename(t.In("copy"), t.In(name));
  };
  struct Case {
    const char* name;
    std::function<void(DurableFileTest&, Pair&)> meddle;  // after the pair holds "same" in both files
    const char* bytes;
    bool rotate;
    bool written;
  };
  const Case cases[] = {
      {"the same bytes again", [](DurableFileTest&, Pair&) {}, "same", true, false},
      {"other bytes", [](DurableFileTest&, Pair&) {}, "sane", true, true},
      {"the backup is kept", [](DurableFileTest&, Pair&) {}, "same", false, true},
      {"main removed", [](DurableFileTest& t, Pair&) { fs::remove(t.In("doc")); }, "same", true, true},
      {"backup removed", [](DurableFileTest& t, Pair&) { fs::remove(t.In("doc.bck")); }, "same", true, true},
      {"main changed in place, same size",
       [](DurableFileTest& t, Pair&) { std::ofstream(t.In("doc"), std::ios::binary | std::ios::trunc) << "sane"; },
       "same", true, true},
      {"backup cut short",
       [](DurableFileTest& t, Pair&) { std::ofstream(t.In("doc.bck"), std::ios::binary | std::ios::trunc) << "sa"; },
       "same", true, true},
      {"main replaced by another file holding the bytes",
       [&](DurableFileTest& t, Pair&) { replaceWithCopy(t, "doc"); }, "same", true, true},
      {"backup replaced by another file holding the bytes",
       [&](DurableFileTest& t, Pair&) { replaceWithCopy(t, "doc.bck"); }, "same", true, true},
      {"main a link to a file holding the bytes",
       [](DurableFileTest& t, Pair&) {
         fs::copy_file(t.In("doc"), t.Outside() / "copy");
         fs::remove(t.In("doc"));
         fs::create_symlink(t.Outside() / "copy", t.In("doc"));
       },
       "same", true, true},
      {"a new pair over files an earlier one left",
       [](DurableFileTest& t, Pair& pair) { pair = Pair(t.In("doc"), t.In("doc.bck")); }, "same", true, true},
      {"the last rotation failed, the backup put back by hand",
       [](DurableFileTest& t, Pair& pair) {
         fs::remove(t.In("doc.bck"));
         fs::create_directories(t.In("doc.bck") / "inside");  // the rename to the backup fails
         bool reported = false;
         EXPECT_TRUE(pair.Write("same", true, [&](const std::exception&) { reported = true; }));
         EXPECT_TRUE(reported);
         fs::remove_all(t.In("doc.bck"));
         fs::copy_file(t.In("doc"), t.In("doc.bck"));
       },
       "same", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(Store());
    fs::remove(Outside() / "copy");
    Pair pair(In("doc"), In("doc.bck"));
    EXPECT_TRUE(pair.Write("old", false, {}));
    EXPECT_TRUE(pair.Write("same", true, {}));
    // The backup holds "old" yet: this one writes, and the backup becomes "same" too.
    EXPECT_TRUE(pair.Write("same", true, {}));
    ASSERT_EQ(Text(In("doc.bck")), "same");
    c.meddle(*this, pair);
    const ino_t before = Inode(In("doc"));
    EXPECT_EQ(pair.Write(c.bytes, c.rotate, {}), c.written);
    EXPECT_EQ(Inode(In("doc")) != before, c.written);
    EXPECT_EQ(Text(In("doc")), c.bytes);
    EXPECT_FALSE(fs::is_symlink(In("doc")));
    // Other bytes are always written, and the backup takes what the main file held.
    EXPECT_TRUE(pair.Write("next", true, {}));
    EXPECT_EQ(Text(In("doc")), "next");
    EXPECT_EQ(Text(In("doc.bck")), c.bytes);
  }
}

// A write that failed leaves the pair unknown: the next save of the same bytes goes to the disk.
TEST_F(DurableFileTest, AfterAFailedWriteTheSameBytesAreWrittenAgain) {
  DurableFile::BackedUpPair pair(In("doc"), In("doc.bck"));
  ASSERT_TRUE(pair.Write("same", true, {}));
  ASSERT_TRUE(pair.Write("same", true, {}));
  fs::remove(In("doc"));
  fs::create_directories(In("doc") / "inside");  // the rename over the main file fails
  EXPECT_THROW(pair.Write("same", true, {}), std::system_error);
  fs::remove_all(In("doc"));
  std::ofstream(In("doc"), std::ios::binary) << "same";
  EXPECT_TRUE(pair.Write("same", true, {}));
  EXPECT_EQ(Text(In("doc")), "same");
}

}  // namespace
}  // namespace Quenfold
