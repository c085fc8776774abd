// A child process saves in a loop and is killed at a random moment, many times over; every
// store must then open with the last or the one-before-last complete document, and the file
// store's backup must hold the document before its main one. Some children save before they
// load, as a feature that writes at start does.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "core/storage/db_helper.h"
#include "core/storage/durable_file.h"
#include "core/storage/file_storage.h"
#include "core/storage/key_value_settings.h"
#include "core/storage/qf_player_prefs.h"
#include "core/storage/stored_file.h"
#include "platform/scene/engine.h"
#include "platform/system/application.h"

namespace Quenfold {
namespace {

// A document whose body follows from its number, so a mix of two saves shows.
struct Progress {
  int seq = 0;
  std::string body;
};
void to_json(Json& j, const Progress& p) { j = {{"seq", p.seq}, {"body", p.body}}; }
void from_json(const Json& j, Progress& p) {
  j.at("seq").get_to(p.seq);
  j.at("body").get_to(p.body);
}
std::string BodyFor(int seq) {
  std::string body;
  for (int i = 0; i < 2000; ++i) body += std::to_string(seq * 7919 + i) + ",";
  return body;
}

class ProgressStorage : public FileStorage<Progress> {
 protected:
  std::string GetKey() const override { return "progressKey"; }
};

struct SaveRow : DBSchemaBase {
  int Seq = 0;
  static void Describe(TableMapping<SaveRow>& m) { m.Column("Seq", &SaveRow::Seq); }
};
class SaveTable : public DBTableBase<SaveRow> {
 public:
  using DBTableBase::DBTableBase;
  int GetVersion() const override { return 1; }
  void AtUpdate(int) override {}
};

void ForgetStores() {
  QFPlayerPrefs::ResetForTests();
  KeyValueSettings::ResetForTests();
  DBHelper::ResetAllForTests();
}

// The child: each round saves document n into every store, then reports n on the pipe. A child
// that saves first goes on from `last` without reading the file store.
[[noreturn]] void SaveForever(int reportFd, bool saveFirst, int last) {
  {
    platform::Engine engine;  // saves go through the worker threads, as in the game
    ProgressStorage files;
    if (!saveFirst) {
      std::optional<Progress> loaded = files.LoadFile();
      last = loaded ? loaded->seq : 0;
    }
    DBHelper& db = DBHelper::GetInstance("qfdb");
    SaveTable table(db);
    db.Register(table);
    for (int n = last + 1; n < 1'000'000; ++n) {
      files.SaveFile(Progress{n, BodyFor(n)});
      QFPlayerPrefs::SetPref("seq", n);
      QFPlayerPrefs::SetPref("body", BodyFor(n).substr(0, 500));
      QFPlayerPrefs::Save(true);
      SaveRow row;
      row.Seq = n;
      table.Insert(row);
      files.Flush();
      KeyValueSettings::Flush();
      char done = 1;
      if (::write(reportFd, &done, 1) != 1) break;
    }
  }
  ::_exit(0);
}

class CrashSafetyTest : public ::testing::Test {
 protected:
  CrashSafetyTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qf-crash-XXXXXX").string();
    if (char* made = ::mkdtemp(pattern.data())) dir_ = made;
    platform::Application::SetPersistentDataPath(dir_);
    ForgetStores();
  }
  ~CrashSafetyTest() override {
    ForgetStores();
    platform::Application::ResetForTests();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  std::filesystem::path dir_;
};

TEST_F(CrashSafetyTest, EveryStoreOpensWithACompleteDocumentAfterAKill) {
  std::mt19937 random(20240611);
  int completed = 0;  // saves the children reported, over all rounds
  for (int round = 0; round < 50; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    const bool saveFirst = round % 2 == 1;
    if (child == 0) {
      ::close(fds[0]);
      SaveForever(fds[1], saveFirst, completed);
    }
    ::close(fds[1]);

    // Let a few saves complete, then kill somewhere inside a later one. A child that saved first
    // is often killed in its second save, while its first one alone decided the backup.
    int wait = saveFirst && round % 4 == 1 ? 1 : std::uniform_int_distribution<int>(1, 4)(random);
    char byte;
    for (int i = 0; i < wait && ::read(fds[0], &byte, 1) == 1; ++i) ++completed;
    volatile std::uint64_t spin = 0;
    std::uint64_t spins = std::uniform_int_distribution<std::uint64_t>(0, 3'000'000)(random);
    while (spin < spins) spin = spin + 1;
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended on its own: " << status;
    while (::read(fds[0], &byte, 1) == 1) ++completed;
    ::close(fds[0]);

    ForgetStores();
    // The save in flight may or may not have landed; nothing older than the last report may show.
    std::optional<Progress> doc = ProgressStorage().LoadFile();
    ASSERT_TRUE(doc.has_value());
    EXPECT_GE(doc->seq, completed);
    EXPECT_LE(doc->seq, completed + 1);
    EXPECT_EQ(doc->body, BodyFor(doc->seq));
    if (doc->seq >= 2) {
      // The one before, or the same one when the kill came between the backup and the write.
      std::optional<std::string> backupText = DurableFile::Read(dir_ / "progressKey.bck");
      ASSERT_TRUE(backupText.has_value());
      Progress backup = Json::parse(StoredFile::Open(*backupText)).get<Progress>();
      EXPECT_GE(backup.seq, doc->seq - 1);
      EXPECT_LE(backup.seq, doc->seq);
      EXPECT_EQ(backup.body, BodyFor(backup.seq));
    }

    int seq = QFPlayerPrefs::GetPref("seq", -1);
    EXPECT_GE(seq, completed);
    EXPECT_LE(seq, completed + 1);
    EXPECT_EQ(QFPlayerPrefs::GetPref("body", ""), BodyFor(seq).substr(0, 500));

    DBHelper& db = DBHelper::GetInstance("qfdb");
    SaveTable table(db);
    int rows = table.Count();
    EXPECT_GE(rows, completed);
    EXPECT_LE(rows, completed + 1);
    EXPECT_EQ(db.ExecuteScalar<std::string>("PRAGMA integrity_check"), "ok");

    // The next child goes on from what this one left; keep the three stores in step.
    completed = doc->seq;
    db.Execute("DELETE FROM SaveRow WHERE Seq > ?", {completed});
    for (int n = rows + 1; n <= completed; ++n) {
      SaveRow row;
      row.Seq = n;
      table.Insert(row);
    }
    QFPlayerPrefs::SetPref("seq", completed);
    QFPlayerPrefs::SetPref("body", BodyFor(completed).substr(0, 500));
    QFPlayerPrefs::Save(true);
    ForgetStores();
  }
  EXPECT_GT(completed, 50);
}

}  // namespace
}  // namespace Quenfold
