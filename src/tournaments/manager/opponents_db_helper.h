#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "core/base/qf_model.h"
#include "tournaments/manager/opponents_table.h"
#include "tournaments/opponents.h"

namespace Quenfold {

class DBHelper;
class Player;

struct OpponentsDBHelperRow : OpponentsTableRow {
  static void Describe(TableMapping<OpponentsDBHelperRow>& m) {
    m.tableName = "Opponents";
    Columns(m);
  }
};

// The older opponent store: profiles in a table "Opponents" of a database file of their own.
// Nothing in the tournaments draws from it.
class OpponentsDBHelper : public QFModel {
 public:
  static constexpr const char* kTableName = "Opponents";
  static constexpr const char* LOG_LOCATION = "OpponentsDBHelper ";
  static constexpr int DB_VERSION = 1;
  static constexpr int MAX_OPPONENT_USE_COUNT = 1;
  static constexpr double OPPONENT_USE_COUNT_RESET_THRESHOLD = 0.9;

  // Opens (and creates when missing) the file in the data folder.
  explicit OpponentsDBHelper(const std::string& fileName);

  static std::string TryToGetFirstName(const std::string& name) { return OpponentFirstName(name); }

  void CreateDb();
  void onUpgrade(int oldVersion, int newVersion);
  void AddPlayer(const Player& player);
  // Up to count random profiles, each marked used; an SQLite error gives those made so far.
  std::vector<std::unique_ptr<Player>> getOpponents(int count);
  // The share of profiles used at least MAX_OPPONENT_USE_COUNT times; NaN without rows.
  double GetUseRate();
  void ResetUseCountForAll();
  // Renames a name's rows. Only this store's table is accepted; any other name changes nothing.
  int Update(const std::string& tableName, const std::string& name, const std::string& newName);

  int insertions = 0;

 private:
  DBHelper* db_;
};

// Scene component that fills the older store from the shipped profiles.
class OpponentsLoadFromJson : public QFBehaviour {
 public:
  static constexpr const char* kFileName = "opponents.db";

  void Awake() override;
  void LoadOpponentsJson();

 private:
  std::unique_ptr<OpponentsDBHelper> store_;
};

}  // namespace Quenfold
