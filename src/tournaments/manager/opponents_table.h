#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/storage/db_helper.h"
#include "core/storage/table_mapping.h"

namespace Quenfold {

class Player;


struct OpponentsTableRow : DBSchemaBase {
  std::string Name;
  std::string FacebookId;
  int Country = 0;
  int HasAvatar = 0;
  int UseCount = 0;
  int Bundle = 0;
  int Gender = 0;  // 1 = male
  static void Describe(TableMapping<OpponentsTableRow>& m) {
    m.tableName = "OpponentsSchema";
    Columns(m);
  }
  // The same columns for every table of profiles.
  template <class Row>
  static void Columns(TableMapping<Row>& m) {
    m.Column("Name", &OpponentsTableRow::Name)
        .Column("FacebookId", &OpponentsTableRow::FacebookId)
        .Column("Country", &OpponentsTableRow::Country)
        .Column("HasAvatar", &OpponentsTableRow::HasAvatar)
        .Column("UseCount", &OpponentsTableRow::UseCount)
        .Column("Bundle", &OpponentsTableRow::Bundle)
        .Column("Gender", &OpponentsTableRow::Gender);
  }
};

// The computer opponents' profiles in the shared database, seeded once from the text resource
// "opponents_gender" and drawn at random for each bracket.
class OpponentsTable : public DBTableBase<OpponentsTableRow> {
 public:
  using OpponentsSchema = OpponentsTableRow;

  static constexpr const char* kTableName = "OpponentsSchema";
  static constexpr const char* kResourceName = "opponents_gender";
  static constexpr const char* LOG_LOCATION = "OpponentsDBHelper ";
  static constexpr double OPPONENT_USE_COUNT_RESET_THRESHOLD = 0.9;
  static constexpr int MAX_OPPONENT_USE_COUNT = 1;
  static constexpr int kVersion = 1;

  explicit OpponentsTable(DBHelper& helper) : DBTableBase(helper), TableName(kTableName) {}

  std::string GetTableName() const override { return TableName; }
  int GetVersion() const override { return kVersion; }
  // Seeds the table from the resource. A missing resource or a failed insert raises, so the
  // helper's savepoint rolls the table back and the next registration seeds again.
  void AtUpdate(int oldVersion) override;

  // Up to maxOpponents new players for random profiles with a picture; an SQLite error gives the
  // players made so far.
  std::vector<std::unique_ptr<Player>> getOpponents(int maxOpponents);
  void ClearDataBase();

  void IncrementUseCount(const Player& player);
  void IncrementUseCount(const std::vector<Player*>& players);
  // The share of profiles used at least MAX_OPPONENT_USE_COUNT times; NaN without rows.
  double GetUseRate();
  void ResetUseCountForAll();

  // The rows of the seed text: a JSON array of profiles. A profile missing a key, of the wrong
  // kind or with a "country_id" that is not a decimal integer is skipped with a log; a text that
  // is not an array raises.
  static std::vector<OpponentsSchema> ReadSeed(std::string_view text);

  const std::string TableName;
};

}  // namespace Quenfold
