/*
 * Keeps one SQLite connection per database file name and runs SQL on it. GetInstance finds or
 * builds the helper under a lock; building checks the file, opens it, looks for damage and makes
 * the version table, and a damaged file is moved aside before one second attempt. SQL goes through
 * Run or ExecuteCommand, which hold a Statement for the length of the call and turn SQLite
 * failures into SQLiteException. OpenAfterThisFrame does the same opening on a worker and posts
 * the outcome to the main thread.
 */
#include "core/storage/db_helper.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <span>
#include <system_error>

#include "core/storage/durable_file.h"
#include "core/storage/file_storage_tab.h"
#include "core/storage/storage_path.h"
#include "core/storage/stored_file.h"
#include "core/util/logger.h"
#include "platform/frame/dispatcher.h"
#include "platform/frame/routine.h"
#include "platform/scene/engine.h"
#include "platform/scene/worker.h"

namespace Quenfold {
namespace fs = std::filesystem;
namespace {

// The map owns the helpers, so a reference from GetInstance lives only until ResetInstance or
// ResetAllForTests removes its entry.
std::map<std::string, std::unique_ptr<DBHelper>>& Instances() {
  static std::map<std::string, std::unique_ptr<DBHelper>> instances;
  return instances;
}
// Guards the map: the database is opened on a worker while the main thread may ask for it.
std::mutex& InstancesMutex() {
  static std::mutex mutex;
  return mutex;
}

// The strings and the callback are taken by value because the coroutine goes on after its caller
// has returned.
platform::Routine OpenOnWorker(std::string folderPath, std::string fileName, DBHelper::OpenedFn done) {
  co_await platform::NextFrame();
  platform::Engine* engine = platform::Engine::CurrentOrNull();
  // The engine is looked up after the wait, as it may have gone in the meantime; `done` is then
  // not called.
  if (engine == nullptr) co_return;
  platform::MainThreadDispatcher* dispatcher = &engine->Dispatcher();
  // The engine joins the worker before its dispatcher goes.
  platform::StartWorker("Database", [folderPath = std::move(folderPath), fileName = std::move(fileName),
                                     done = std::move(done), dispatcher]() mutable {
    DBHelper* helper = nullptr;
    // An exception is carried to the main thread as a pointer, so `done` gets either a helper or
    // an error.
    std::exception_ptr error;
    try {
      helper = &DBHelper::GetInstance(folderPath, fileName);
    } catch (...) {
      error = std::current_exception();
    }
    dispatcher->Post([done = std::move(done), helper, error] { done(helper, error); });
  });
}

// Owns one prepared statement for its scope. If preparing fails the destructor does not run, but
// SQLite has then left no statement to finalise.
class Statement {
 public:
  Statement(sqlite3* db, std::string_view sql) : db_(db) {
    const char* tail = nullptr;
    // The length is passed, so the text needs no closing NUL. SQLite compiles only the first
    // statement in it, and `tail` is not used, so each call must carry a single statement.
    int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, &tail);
    if (rc != SQLITE_OK) Fail(rc);
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  void Bind(int index, const DBValue& v) {
    int rc;
    if (v.IsNull()) {
      rc = sqlite3_bind_null(stmt_, index);
    } else if (v.IsInteger()) {
      rc = sqlite3_bind_int64(stmt_, index, v.AsInteger());
    } else if (v.IsReal()) {
      rc = sqlite3_bind_double(stmt_, index, v.AsReal());
    } else {
      std::string text = v.AsText();
      // SQLITE_TRANSIENT makes SQLite copy the text at once; `text` is gone before the statement
      // is stepped.
      rc = sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK) Fail(rc);
  }

  int ParameterCount() const { return sqlite3_bind_parameter_count(stmt_); }
  int ParameterIndex(const std::string& name) const { return sqlite3_bind_parameter_index(stmt_, name.c_str()); }

  // True while there is a row.
  bool Step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Fail(rc);
  }

  std::vector<std::string> Names() const {
    int n = sqlite3_column_count(stmt_);
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      const char* name = sqlite3_column_name(stmt_, i);
      names.emplace_back(name ? name : "");
    }
    return names;
  }

  void Values(std::vector<DBValue>& out) const {
    int n = sqlite3_column_count(stmt_);
    out.clear();
    for (int i = 0; i < n; ++i) {
      switch (sqlite3_column_type(stmt_, i)) {
        case SQLITE_INTEGER:
          out.emplace_back(static_cast<long long>(sqlite3_column_int64(stmt_, i)));
          break;
        case SQLITE_FLOAT:
          out.emplace_back(sqlite3_column_double(stmt_, i));
          break;
        case SQLITE_NULL:
          out.emplace_back();
          break;
        default: {
          // Blobs land here too and are read as text. The text is fetched before its size, because
          // fetching may convert the value and change its byte count.
          const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
          int size = sqlite3_column_bytes(stmt_, i);
          out.emplace_back(std::string(text ? text : "", static_cast<std::size_t>(size)));
        }
      }
    }
  }

 private:
  [[noreturn]] void Fail(int rc) const { throw SQLiteException(rc, sqlite3_errmsg(db_)); }

  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

constexpr const char* kDatabaseCompanions[] = {"-journal", "-wal", "-shm"};

// Moves a damaged database (and its journals) aside; answers the copy's path.
std::string KeepDamagedCopy(const std::string& path) { return StoredFile::KeepAside(path, kDatabaseCompanions); }

}  // namespace

bool SQLiteException::IsCorruption() const {
  // Extended codes keep the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, and 779 &
  // 0xFF is 11, SQLITE_CORRUPT.
  int primary = resultCode_ & 0xFF;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool SameColumnName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The casts matter because tolower is undefined for negative values, which a plain char above
    // 127 can be.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

DBHelper& DBHelper::GetInstance(const std::string& fileName) {
  return GetInstance(StoragePath::persistentDataPath() + DB_LOCATION, fileName);
}

DBHelper& DBHelper::GetInstance(const std::string& folderPath, const std::string& fileName) {
  std::lock_guard lock(InstancesMutex());
  auto& instances = Instances();
  // The file name alone is the key: once a name has a helper, a call with another folder gets that
  // same helper.
  auto it = instances.find(fileName);
  if (it == instances.end()) {
    // The helper is built before the entry is made, so when the constructor throws the map is
    // unchanged and the next call tries again.
    it = instances.emplace(fileName, std::unique_ptr<DBHelper>(new DBHelper(folderPath, fileName))).first;
  }
  // A helper closed through Close stays in the map, and asking for it throws until ResetInstance
  // removes it.
  if (!it->second->IsOpen()) throw ArgumentException("DB connection lost or could not be created for " + fileName);
  return *it->second;
}

void DBHelper::ResetInstance(const std::string& fileName) {
  std::lock_guard lock(InstancesMutex());
  auto& instances = Instances();
  auto it = instances.find(fileName);
  if (it == instances.end()) return;
  it->second->Close();
  instances.erase(it);
}

void DBHelper::ResetAllForTests() {
  std::lock_guard lock(InstancesMutex());
  Instances().clear();
}

void DBHelper::OpenAfterThisFrame(const std::string& fileName, OpenedFn done) {
  const std::string folderPath = StoragePath::persistentDataPath() + DB_LOCATION;
  platform::Engine* engine = platform::Engine::CurrentOrNull();
  if (engine == nullptr) {
    DBHelper* helper = nullptr;
    std::exception_ptr error;
    try {
      helper = &GetInstance(folderPath, fileName);
    } catch (...) {
      error = std::current_exception();
    }
    done(helper, error);
    return;
  }
  engine->StartRoutine(OpenOnWorker(folderPath, fileName, std::move(done)));
}

DBHelper::DBHelper(const std::string& folderPath, const std::string& fileName) {
  // Names come from code, but a name must never lead out of its folder.
  if (!DurableFile::IsPlainFileName(fileName)) throw ArgumentException("\"" + fileName + "\" is not a plain file name");
  StoredFile::RequireFolder(folderPath, true);
  path_ = (fs::path(folderPath) / fileName).string();
  Open();
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  Logger::Info("DBHelper " + path_ + " 00:00:00.3000000");
}

DBHelper::~DBHelper() { Close(); }

namespace {

// SQLite takes a file shorter than its header for an empty database and writes a new one over
// it, so a cut or foreign file would be lost: one that is not empty and does not start as every
// database starts counts as damaged, and is set aside like any other.
bool StartsAsADatabase(const std::string& path) {
  std::error_code error;
  const auto size = fs::file_size(path, error);
  if (error || size == 0) return true;  // missing or empty: a new database
  static constexpr char kHeader[] = "SQLite format 3";  // with its NUL, the first 16 bytes
  // The array's 16 bytes are 15 characters and the NUL. A file of 5 bytes makes the read fail,
  // which counts as not a database.
  char head[sizeof kHeader] = {};
  std::ifstream in(path, std::ios::binary);
  return in.read(head, sizeof head) && std::equal(std::begin(head), std::end(head), std::begin(kHeader));
}

bool IsLink(const std::string& path) {
  struct stat st {};
  // lstat looks at the link itself where stat would follow it, so a link that leads nowhere is
  // found too. A missing file gives false.
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// A database or journal that is a link would have SQLite read and write whatever it leads to:
// it is kept aside, with one error line, and the store goes on without it.
void KeepAsideLinks(const std::string& path, std::span<const char* const> companions) {
  std::vector<std::string> files{path};
  for (const char* suffix : companions) files.push_back(path + suffix);
  for (const std::string& file : files) {
    if (IsLink(file)) Logger::Error("The database file " + file + " is a link" + StoredFile::KeepAsideNote(file));
  }
}

}  // namespace

void DBHelper::OpenOnce() {
  KeepAsideLinks(path_, kDatabaseCompanions);
  // Using SQLite's own code makes IsCorruption true, so Open treats this file like damage found
  // later.
  if (!StartsAsADatabase(path_)) throw SQLiteException(SQLITE_NOTADB, "file is not a database");
  // No link is followed, should one be planted after the look above.
  int rc = sqlite3_open_v2(path_.c_str(), &db_,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX | SQLITE_OPEN_NOFOLLOW,
                           nullptr);
  if (rc != SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails. Its message must be read before
    // Close drops it; without a handle only the general text for the code is left.
    std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    Close();
    throw SQLiteException(rc, message);
  }
  sqlite3_extended_result_codes(db_, 1);
  try {
    // Damage SQLite only meets when it reads the damaged page (a flipped bit in an index) would
    // otherwise go unseen for many starts, and grow with every write.
    std::vector<std::string> problems;
    // A sound database answers with the single row "ok"; otherwise up to 4 rows each describe a
    // problem.
    Run("PRAGMA quick_check(4)", {}, [&problems](const std::vector<std::string>&, const std::vector<DBValue>& values) {
      if (!values.empty() && values.front().AsText() != "ok") problems.push_back(values.front().AsText());
    });
    if (!problems.empty()) {
      std::string found;
      for (const std::string& problem : problems) found += (found.empty() ? "" : "; ") + problem;
      throw SQLiteException(SQLITE_CORRUPT, "the database check found damage: " + found);
    }
    CreateTable<VersionTableSchema>();
  } catch (...) {
    // The handle must be closed before Open moves the file aside, and db_ must be null for the
    // second OpenOnce.
    Close();
    throw;
  }
}

void DBHelper::Open() {
  try {
    OpenOnce();
  } catch (const SQLiteException& e) {
    // Only a damaged file is set aside; a busy or failing disk must not cost the data. The
    // damaged file is kept for a look later, never deleted.
    if (!e.IsCorruption()) throw;
    Logger::Exception(e);
    ReportToFileStorageTab(e.what(), path_);
    std::string kept;
    try {
      kept = KeepDamagedCopy(path_);
    } catch (const std::exception& moveError) {
      Logger::Error("The database " + path_ + " is damaged and could not be set aside (" + moveError.what() +
                    "); it is left as it is");
      // Throws the damage error again; a bare `throw` here would pass on moveError instead.
      throw e;
    }
    Logger::Error("The database " + path_ + " is damaged (" + e.what() + "): kept it as " + kept +
                  " and started a new one");
    // This attempt is outside the try, so a second failure goes to the caller and cannot loop.
    OpenOnce();
  }
  if (db_ == nullptr) throw InvalidOperationException("DBHelper _dbConnection is null " + path_);
}

void DBHelper::Close() {
  if (db_ == nullptr) return;
  // With statements still unfinished, sqlite3_close_v2 puts off the real closing until they are
  // finalised. Clearing db_ makes a second Close harmless.
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

void DBHelper::Run(std::string_view sql, const std::vector<DBValue>& args, const RowFn& onRow) {
  if (db_ == nullptr) throw InvalidOperationException("DBHelper " + path_ + " is closed");
  Statement statement(db_, sql);
  int count = statement.ParameterCount();
  // SQLite numbers parameters from 1. Surplus arguments are ignored and marks without one stay
  // NULL.
  for (int i = 0; i < count && i < static_cast<int>(args.size()); ++i) statement.Bind(i + 1, args[static_cast<std::size_t>(i)]);
  std::vector<std::string> names;
  std::vector<DBValue> values;
  bool first = true;
  while (statement.Step()) {
    // Without a callback the rows are still stepped through, since stepping is what runs the
    // statement.
    if (!onRow) continue;
    if (first) names = statement.Names();
    first = false;
    // The same vector is refilled for each row, so a callback must copy what it wants to keep.
    statement.Values(values);
    onRow(names, values);
  }
}

int DBHelper::Execute(std::string_view sql, const std::vector<DBValue>& args) {
  Run(sql, args, nullptr);
  // SQLite counts the rows of the latest INSERT, UPDATE or DELETE; after other statements, such as
  // CREATE TABLE, the number is left from an earlier one.
  return Changes();
}

int DBHelper::ExecuteCommand(std::string_view sql, const std::map<std::string, DBValue>& parameters) {
  if (db_ == nullptr) throw InvalidOperationException("DBHelper " + path_ + " is closed");
  Statement statement(db_, sql);
  for (const auto& [name, value] : parameters) {
    // Index 0 means the SQL has no such parameter. A name given as "id" is then tried as ":id",
    // "@id" and "$id", and skipped when none fits.
    int index = statement.ParameterIndex(name);
    for (const char* mark : {":", "@", "$"}) {
      if (index != 0) break;
      index = statement.ParameterIndex(mark + name);
    }
    if (index != 0) statement.Bind(index, value);
  }
  Logger::Info("ExecuteCommand " + std::string(sql));
  while (statement.Step()) {
  }
  return Changes();
}

void DBHelper::InTransaction(const std::function<void()>& work) {
  static constexpr const char* kSavepoint = "\"qf_tx\"";
  // Savepoints nest where BEGIN would fail, so work may call InsertAll or another InTransaction.
  // The shared name is fine, as SQLite takes the innermost match.
  Execute(std::string("SAVEPOINT ") + kSavepoint);
  try {
    work();
  } catch (...) {
    try {
      Execute(std::string("ROLLBACK TO ") + kSavepoint);
      // ROLLBACK TO undoes the work but leaves the savepoint open; without the RELEASE an
      // outermost transaction would stay open.
      Execute(std::string("RELEASE ") + kSavepoint);
    } catch (const std::exception& e) {
      // A failed rollback is only logged, so the caller still gets the error that stopped the
      // work.
      Logger::Exception(e);
    }
    throw;
  }
  Execute(std::string("RELEASE ") + kSavepoint);
}

int DBHelper::Changes() const { return db_ ? sqlite3_changes(db_) : 0; }
std::int64_t DBHelper::LastInsertRowId() const { return db_ ? sqlite3_last_insert_rowid(db_) : 0; }

std::string DBHelper::Quote(std::string_view identifier) {
  std::string out = "\"";
  for (char c : identifier) {
    out += c;
    // Doubling keeps the quote from ending the identifier: a"b becomes "a""b".
    if (c == '"') out += '"';
  }
  out += '"';
  return out;
}

}  // namespace Quenfold
