// Durable writes in a data folder where someone planted links: the bytes land in the target and
// nowhere else, and a write that fails leaves nothing beside the target.
#include "core/storage/durable_file.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace Quenfold
