// The append-only record file a store writes beside its document: records read back in order,
// a record cut short by a crash is left out and never joins the next one, and damage is bounded.
#include "core/storage/journal_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/storage_fixture.h"

namespace Quenfold {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kJournalLimit = 4096;

std::string JournalText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteJournalText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

class JournalFileTest : public StorageTest {
 protected:
  fs::path Path() const { return DataDir() / "round.jnl"; }
  std::vector<std::string> ReadBack(bool* torn = nullptr) const { return JournalFile::Read(Path(), kJournalLimit, torn); }
};

TEST_F(JournalFileTest, RecordsReadBackInOrderAcrossProcessesAndAReplaceStartsAfresh) {
  EXPECT_TRUE(ReadBack().empty()) << "no file reads as no records";
  {
    JournalFile journal(Path(), kJournalLimit);
    EXPECT_TRUE(journal.Open().empty());
    journal.Append("m 0 {\"a\":1}");
    journal.Append("n 0");
    journal.Append("");
    EXPECT_EQ(ReadBack(), (std::vector<std::string>{"m 0 {\"a\":1}", "n 0", ""}))
        << "each record is in the file as soon as it was appended";
  }
  JournalFile again(Path(), kJournalLimit);
  EXPECT_EQ(again.Open(), (std::vector<std::string>{"m 0 {\"a\":1}", "n 0", ""}));
  again.Append("later");
  again.Replace({"kept"});
  again.Append("after");
  EXPECT_EQ(ReadBack(), (std::vector<std::string>{"kept", "after"}));
  EXPECT_THROW(again.Append("two\nlines"), std::invalid_argument);
  EXPECT_EQ(ReadBack().size(), 2u);
}

// Each line is the record's CRC-32 in eight lower-case hex digits, leading zeros kept, a blank and
// the record: journals written by earlier builds read back.
TEST_F(JournalFileTest, EachLineStartsWithTheRecordsChecksumInEightHexDigits) {
  JournalFile journal(Path(), kJournalLimit);
  journal.Append("move 24");
  journal.Append("");
  journal.Append("123456789");
  EXPECT_EQ(JournalText(Path()), "004cbbae move 24\n00000000 \ncbf43926 123456789\n");
  WriteJournalText(Path(), "004cbbae move 24\n00000000 \ncbf43926 123456789\n");
  EXPECT_EQ(ReadBack(), (std::vector<std::string>{"move 24", "", "123456789"}));
}

// Starting the journal again with one record empties the same file: no new file is made, and
// the appends after it follow that record.
TEST_F(JournalFileTest, StartingWithARecordEmptiesTheSameFile) {
  JournalFile journal(Path(), kJournalLimit);
  journal.Append("m 0 {}");
  journal.Append("m 1 {}");
  const auto inode = [this] {
    struct stat info {};
    EXPECT_EQ(::stat(Path().c_str(), &info), 0);
    return info.st_ino;
  };
  const auto before = inode();
  journal.StartWith("d saved");
  journal.Append("m 0 {}");
  EXPECT_EQ(ReadBack(), (std::vector<std::string>{"d saved", "m 0 {}"}));
  EXPECT_EQ(inode(), before);
  EXPECT_THROW(journal.StartWith("two\nlines"), std::invalid_argument);
  EXPECT_THROW(journal.StartWith(std::string(kJournalLimit, 'y')), std::length_error);
  EXPECT_EQ(ReadBack().size(), 2u) << "a refused record leaves the file as it was";

  // Before any append the file is opened first, by writing it whole.
  JournalFile fresh(DataDir() / "fresh.jnl", kJournalLimit);
  fresh.StartWith("d saved");
  EXPECT_EQ(JournalFile::Read(DataDir() / "fresh.jnl", kJournalLimit), std::vector<std::string>{"d saved"});
}

// A crash while a record is written leaves any prefix of its line: the whole records before it
// read, and the next process writes its records where they read too.
TEST_F(JournalFileTest, ARecordCutShortAnywhereIsLeftOutAndTheNextAppendReadsAgain) {
  {
    JournalFile journal(Path(), kJournalLimit);
    journal.Append("first");
    journal.Append("second record");
  }
  const std::string whole = JournalText(Path());
  const std::size_t secondAt = whole.find('\n') + 1;
  for (std::size_t cut = secondAt + 1; cut < whole.size(); ++cut) {
    SCOPED_TRACE(cut);
    WriteJournalText(Path(), whole.substr(0, cut));
    bool torn = false;
    EXPECT_EQ(ReadBack(&torn), std::vector<std::string>{"first"});
    EXPECT_TRUE(torn);
    JournalFile next(Path(), kJournalLimit);
    EXPECT_EQ(next.Open(), std::vector<std::string>{"first"});
    next.Append("third");
    EXPECT_EQ(ReadBack(&torn), (std::vector<std::string>{"first", "third"}));
    EXPECT_FALSE(torn);
  }
}

TEST_F(JournalFileTest, DamageEndsTheRecordsThereAndTheLimitHolds) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> records;
  };
  // "00000000 " is the checksum of the empty record.
  const Case cases[] = {
      {"a flipped byte in a record", "00000000 \n9271ee57 firsT\n00000000 \n", {""}},
      {"no checksum", "00000000 \nfirst\n", {""}},
      {"a checksum without its space", "00000000\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteJournalText(Path(), c.text);
    bool torn = false;
    EXPECT_EQ(ReadBack(&torn), c.records);
    EXPECT_TRUE(torn);
  }

  // A journal past its limit is damage; the next process starts it empty.
  WriteJournalText(Path(), std::string(kJournalLimit + 1, 'x'));
  EXPECT_THROW(ReadBack(), StoredFile::DamagedFileError);
  JournalFile journal(Path(), kJournalLimit);
  EXPECT_TRUE(journal.Open().empty());
  EXPECT_THROW(journal.Append(std::string(kJournalLimit, 'y')), std::length_error);
  journal.Append("fits");
  EXPECT_EQ(ReadBack(), std::vector<std::string>{"fits"});
}

// A link planted at the journal's name is never written through.
TEST_F(JournalFileTest, ALinkAtTheJournalsNameIsNotFollowed) {
  const fs::path victim = DataDir() / "victim";
  std::ofstream(victim) << "someone else's";
  fs::create_symlink(victim, Path());
  EXPECT_THROW(ReadBack(), StoredFile::DamagedFileError);
  JournalFile journal(Path(), kJournalLimit);
  EXPECT_TRUE(journal.Open().empty());
  journal.Append("mine");
  EXPECT_EQ(JournalText(victim), "someone else's");
  EXPECT_FALSE(fs::is_symlink(Path()));
  EXPECT_EQ(ReadBack(), std::vector<std::string>{"mine"});
}

}  // namespace
}  // namespace Quenfold
