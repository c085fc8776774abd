#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/qf_model.h"
#include "core/storage/db_value.h"
#include "core/storage/stored_file.h"
#include "core/storage/table_mapping.h"
#include "core/util/exceptions.h"

struct sqlite3;

namespace Quenfold {

template <class T>
class DBTableBase;

// An error SQLite reported, with its result code.
class SQLiteException : public Exception {
 public:
  SQLiteException(int resultCode, const std::string& message) : Exception(message), resultCode_(resultCode) {}
  int ResultCode() const { return resultCode_; }
  // The file is damaged or is not a database at all.
  bool IsCorruption() const;

 private:
  int resultCode_;
};

// One SQLite connection per database file, with a version table that lets each table be
// created and upgraded in step with the code that owns it. Outside values reach SQL only as
// bound parameters. The connection may be shared with worker threads: SQLite serialises its use
// and waits up to 300 ms for a lock held elsewhere.
class DBHelper {
 public:
  static constexpr const char* DB_LOCATION = "/db/";
  static constexpr int kBusyTimeoutMs = 300;
  // A damaged database file is kept beside it as "<file>.damaged-<UTC time>", the newest few only.
  static constexpr const char* kDamagedInfix = StoredFile::kDamagedInfix;
  static constexpr std::size_t kKeptDamagedCopies = StoredFile::kKeptDamagedCopies;

  struct VersionTableSchema : DBSchemaBase {
    std::string TableName;
    int TableVersion = 0;
    static void Describe(TableMapping<VersionTableSchema>& m) {
      m.Column("TableName", &VersionTableSchema::TableName).Column("TableVersion", &VersionTableSchema::TableVersion);
    }
  };

  // The helper of the file in the persistent data folder's "db" folder. From any thread: the
  // helpers' map is locked, and a helper being opened elsewhere is waited for.
  static DBHelper& GetInstance(const std::string& fileName);
  static DBHelper& GetInstance(const std::string& folderPath, const std::string& fileName);
  static void ResetInstance(const std::string& fileName);
  static void ResetAllForTests();

  // The helper of the file (in the "db" folder), or why it could not be had; on the main thread.
  using OpenedFn = std::function<void(DBHelper* helper, std::exception_ptr error)>;
  // Opens the file on a worker once the frame that asks is over, so the first frames do not wait
  // for the disk, and hands the helper to `done` on the main thread. Without a live engine, at
  // once on this thread.
  static void OpenAfterThisFrame(const std::string& fileName, OpenedFn done);

  ~DBHelper();
  DBHelper(const DBHelper&) = delete;
  DBHelper& operator=(const DBHelper&) = delete;

  template <class T>
  void Register(DBTableBase<T>& table);
  template <class T>
  int Drop();

  template <class T>
  std::vector<T> Query(std::string_view sql, const std::vector<DBValue>& args = {});
  template <class T>
  T ExecuteScalar(std::string_view sql, const std::vector<DBValue>& args = {});
  int Execute(std::string_view sql, const std::vector<DBValue>& args = {});
  // Binds each named parameter (":name", "@name" or "$name") and runs the command.
  int ExecuteCommand(std::string_view sql, const std::map<std::string, DBValue>& parameters);

  template <class T>
  int Insert(T& row);
  template <class T>
  int InsertAll(std::vector<T>& rows);
  template <class T>
  int InsertOrUpdate(T& row);
  template <class T>
  int Update(const T& row);
  template <class T>
  int Delete(const T& row);

  template <class T>
  static const TableMapping<T>& GetMapping() {
    static const TableMapping<T> mapping;
    return mapping;
  }

  // Creates the table of T with its primary key and indexes, when it does not exist.
  template <class T>
  void CreateTable();

  // Runs the work inside a savepoint: all of it is kept, or none of it when it throws.
  void InTransaction(const std::function<void()>& work);

  void Close();
  bool IsOpen() const { return db_ != nullptr; }
  const std::string& Path() const { return path_; }

  // Runs a statement; `onRow` gets each result row's column names and values.
  using RowFn = std::function<void(const std::vector<std::string>& names, const std::vector<DBValue>& values)>;
  void Run(std::string_view sql, const std::vector<DBValue>& args, const RowFn& onRow);

  // An identifier in double quotes, inner quotes doubled.
  static std::string Quote(std::string_view identifier);

 private:
  DBHelper(const std::string& folderPath, const std::string& fileName);

  void Open();
  void OpenOnce();
  int Changes() const;
  std::int64_t LastInsertRowId() const;
  template <class T>
  int InsertWith(T& row, bool replace);

  std::string path_;
  sqlite3* db_ = nullptr;
};

// A table class: states its version and upgrades its rows when the stored version is older.
template <class T>
class DBTableBase : public QFModel {
 public:
  explicit DBTableBase(DBHelper& helper) : dbHelper(&helper) {}

  // The version the code expects.
  virtual int GetVersion() const = 0;
  // -1 when the table was just created, else the older stored version.
  virtual void AtUpdate(int oldVersion) = 0;
  virtual std::string GetTableName() const { return DBHelper::GetMapping<T>().tableName; }

  int Insert(T& row) { return dbHelper->Insert(row); }
  int Count() { return dbHelper->ExecuteScalar<int>("SELECT COUNT(1) FROM " + Quoted()); }
  int DeleteByPk(int id) { return dbHelper->Execute("DELETE FROM " + Quoted() + " WHERE Id = ?", {id}); }
  std::optional<T> GetByPk(int id) {
    std::vector<T> rows = dbHelper->Query<T>("SELECT * FROM " + Quoted() + " WHERE Id = ?", {id});
    if (rows.empty()) return std::nullopt;
    return rows.front();
  }
  // Rows for which the condition holds. The condition is the code's own fixed text; outside
  // values go in `args` and are bound to its "?" marks.
  std::vector<T> Select(std::string_view where, const std::vector<DBValue>& args = {}) {
    return dbHelper->Query<T>("SELECT * FROM " + Quoted() + " WHERE " + std::string(where), args);
  }

  DBHelper* dbHelper;

 private:
  std::string Quoted() const { return DBHelper::Quote(GetTableName()); }
};

// ---- templates ----

template <class T>
std::vector<T> DBHelper::Query(std::string_view sql, const std::vector<DBValue>& args) {
  const TableMapping<T>& mapping = GetMapping<T>();
  std::vector<T> out;
  Run(sql, args, [&](const std::vector<std::string>& names, const std::vector<DBValue>& values) {
    T row{};
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (const auto* column = mapping.Find(names[i])) column->set(row, values[i]);
    }
    out.push_back(std::move(row));
  });
  return out;
}

template <class T>
T DBHelper::ExecuteScalar(std::string_view sql, const std::vector<DBValue>& args) {
  DBValue first;
  bool have = false;
  Run(sql, args, [&](const std::vector<std::string>&, const std::vector<DBValue>& values) {
    if (!have && !values.empty()) first = values.front();
    have = true;
  });
  if constexpr (std::is_same_v<T, std::string>) {
    return first.AsText();
  } else if constexpr (std::is_floating_point_v<T>) {
    return static_cast<T>(first.AsReal());
  } else {
    return static_cast<T>(first.AsInteger());
  }
}

template <class T>
void DBHelper::CreateTable() {
  const TableMapping<T>& mapping = GetMapping<T>();
  std::string sql = "CREATE TABLE IF NOT EXISTS " + Quote(mapping.tableName) + " (";
  bool first = true;
  for (const auto& c : mapping.columns) {
    if (!first) sql += ", ";
    first = false;
    sql += Quote(c.name) + " " + c.sqlType;
    if (c.primaryKey) sql += " PRIMARY KEY AUTOINCREMENT NOT NULL";
  }
  sql += ")";
  Execute(sql);
  for (const auto& c : mapping.columns) {
    bool endsInId = c.name.size() > 2 && c.name.compare(c.name.size() - 2, 2, "Id") == 0;
    if (c.primaryKey || !endsInId) continue;
    Execute("CREATE INDEX IF NOT EXISTS " + Quote(mapping.tableName + "_" + c.name) + " ON " +
            Quote(mapping.tableName) + " (" + Quote(c.name) + ")");
  }
}

template <class T>
void DBHelper::Register(DBTableBase<T>& table) {
  std::string name = GetMapping<T>().tableName;
  int count = ExecuteScalar<int>("SELECT COUNT(1) FROM sqlite_master WHERE type='table' AND name=?", {name});
  if (count == 0) {
    // The table and its version row are made together, or not at all.
    InTransaction([&] {
      VersionTableSchema version;
      version.TableName = name;
      version.TableVersion = table.GetVersion();
      Insert(version);
      CreateTable<T>();
      table.AtUpdate(-1);
    });
    return;
  }
  std::vector<VersionTableSchema> rows =
      Query<VersionTableSchema>("SELECT * FROM \"VersionTableSchema\" WHERE TableName = ?", {name});
  if (rows.empty() || rows.front().TableVersion >= table.GetVersion()) return;
  InTransaction([&] {
    table.AtUpdate(rows.front().TableVersion);
    VersionTableSchema version = rows.front();
    version.TableVersion = table.GetVersion();
    InsertOrUpdate(version);
  });
}

template <class T>
int DBHelper::Drop() {
  std::string name = GetMapping<T>().tableName;
  Execute("DELETE FROM \"VersionTableSchema\" WHERE TableName = ?", {name});
  return Execute("DROP TABLE IF EXISTS " + Quote(name));
}

template <class T>
int DBHelper::InsertWith(T& row, bool replace) {
  const TableMapping<T>& mapping = GetMapping<T>();
  const auto* pk = mapping.PrimaryKey();
  // The key is numbered by SQLite: an insert always gets a new one, whatever the row held; a
  // replace names its key unless it is 0 (a new row).
  bool withKey = replace && pk != nullptr && pk->get(row).AsInteger() != 0;
  std::string names;
  std::string marks;
  std::vector<DBValue> args;
  for (const auto& c : mapping.columns) {
    if (c.primaryKey && !withKey) continue;
    if (!args.empty()) {
      names += ", ";
      marks += ", ";
    }
    names += Quote(c.name);
    marks += "?";
    args.push_back(c.get(row));
  }
  std::string sql = std::string(replace ? "INSERT OR REPLACE" : "INSERT") + " INTO " + Quote(mapping.tableName) +
                    (args.empty() ? std::string(" DEFAULT VALUES") : " (" + names + ") VALUES (" + marks + ")");
  int changed = Execute(sql, args);
  if (pk != nullptr && changed > 0) pk->set(row, DBValue(static_cast<long long>(LastInsertRowId())));
  return changed;
}

template <class T>
int DBHelper::Insert(T& row) {
  return InsertWith(row, false);
}

template <class T>
int DBHelper::InsertOrUpdate(T& row) {
  return InsertWith(row, true);
}

template <class T>
int DBHelper::InsertAll(std::vector<T>& rows) {
  int count = 0;
  InTransaction([&] {
    for (T& row : rows) count += Insert(row);
  });
  return count;
}

template <class T>
int DBHelper::Update(const T& row) {
  const TableMapping<T>& mapping = GetMapping<T>();
  const auto* pk = mapping.PrimaryKey();
  if (pk == nullptr) throw InvalidOperationException("Cannot update " + mapping.tableName + ": it has no PK");
  std::string sets;
  std::vector<DBValue> args;
  for (const auto& c : mapping.columns) {
    if (c.primaryKey) continue;
    if (!sets.empty()) sets += ", ";
    sets += Quote(c.name) + " = ?";
    args.push_back(c.get(row));
  }
  if (sets.empty()) return 0;
  args.push_back(pk->get(row));
  return Execute("UPDATE " + Quote(mapping.tableName) + " SET " + sets + " WHERE " + Quote(pk->name) + " = ?", args);
}

template <class T>
int DBHelper::Delete(const T& row) {
  const TableMapping<T>& mapping = GetMapping<T>();
  const auto* pk = mapping.PrimaryKey();
  if (pk == nullptr) throw InvalidOperationException("Cannot delete " + mapping.tableName + ": it has no PK");
  return Execute("DELETE FROM " + Quote(mapping.tableName) + " WHERE " + Quote(pk->name) + " = ?", {pk->get(row)});
}

}  // namespace Quenfold
