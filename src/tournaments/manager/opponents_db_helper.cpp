/*
 * Keeps opponent profiles in an SQLite table and hands them out at random as players. The table
 * has to exist before anything is stored, drawn or counted, which is what CreateDb sees to. A draw
 * marks its rows as used, GetUseRate measures the used share, and ResetUseCountForAll clears the
 * marks once that share reaches the threshold. The loader component creates the store in Awake, or
 * at the first load if Awake has not run, and fills it with the profiles that
 * OpponentsTable::ReadSeed parses.
 */
#include "tournaments/manager/opponents_db_helper.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "core/storage/db_helper.h"
#include "core/util/logger.h"
#include "platform/maths/random.h"
#include "platform/system/resources.h"
#include "round/players/player.h"
#include "round/players/player_game_data.h"

namespace Quenfold {

namespace {

std::string Prefixed(const std::string& what) { return std::string(OpponentsDBHelper::LOG_LOCATION) + what; }

const std::string kQuoted = std::string("\"") + OpponentsDBHelper::kTableName + "\"";

}  // namespace

OpponentsDBHelper::OpponentsDBHelper(const std::string& fileName) : db_(&DBHelper::GetInstance(fileName)) {}

void OpponentsDBHelper::CreateDb() { db_->CreateTable<OpponentsDBHelperRow>(); }

// Both versions are ignored: the table is dropped and made anew, so stored profiles and their use
// counts are lost and have to be loaded again.
void OpponentsDBHelper::onUpgrade(int /*oldVersion*/, int /*newVersion*/) {
  db_->Drop<OpponentsDBHelperRow>();
  CreateDb();
}

void OpponentsDBHelper::AddPlayer(const Player& player) {
  OpponentsDBHelperRow row;
  row.Name = player.GetFirstName();
  row.FacebookId = player.GetFacebookId();
  row.Country = player.GetCountry();
  row.HasAvatar = player.HasAvatar() ? 1 : 0;
  row.UseCount = player.GetUseCount();
  // A player without game data is stored as not bundled.
  row.Bundle = player.gameData && player.gameData->IsBundle() ? 1 : 0;
  row.Gender = player.GetGender() == Player::Gender::Male ? 1 : 2;
  Logger::Info(Prefixed("Inserting " + row.Name + " to db"));
  // A running total over the life of the store; LoadOpponentsJson takes a difference of it to
  // report a single load.
  insertions += db_->Insert(row);
}

std::vector<std::unique_ptr<Player>> OpponentsDBHelper::getOpponents(int count) {
  std::vector<std::unique_ptr<Player>> players;
  if (count <= 0) return players;
  try {
    // In a fixed order, drawn through the engine's seeded random source.
    std::vector<OpponentsDBHelperRow> rows = db_->Query<OpponentsDBHelperRow>("SELECT * FROM " + kQuoted + " ORDER BY Id");
    const auto wanted = std::min(rows.size(), static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < wanted; ++i) {
      // A partial shuffle: position i receives one of the rows from i on, so no row is drawn
      // twice. With 10 rows and i = 3 the offset is drawn for the 7 rows left, at indexes 3 to 9.
      const auto pick = i + static_cast<std::size_t>(platform::Random::Range(0, static_cast<std::int32_t>(rows.size() - i)));
      std::swap(rows[i], rows[pick]);
    }
    rows.resize(wanted);
    for (const OpponentsDBHelperRow& row : rows) {
      Opponents record{.Id = row.Id, .Name = row.Name, .FacebookId = row.FacebookId, .Country = row.Country,
                       .HasAvatar = row.HasAvatar, .UseCount = row.UseCount, .Bundle = row.Bundle, .Gender = row.Gender};
      Logger::Info(Prefixed(record.ToString()));
      players.push_back(std::make_unique<Player>(record));
      // Runs after the player has joined the list, so a failed update still returns that player.
      // The query above does not filter on UseCount, so a used profile can be drawn again.
      db_->Execute("UPDATE " + kQuoted + " SET UseCount = ? WHERE Id = ?", {MAX_OPPONENT_USE_COUNT, row.Id});
    }
  } catch (const SQLiteException& e) {
    Logger::Error(Prefixed("getOpponents failed ") + e.what());
  }
  return players;
}

double OpponentsDBHelper::GetUseRate() {
  const int all = db_->ExecuteScalar<int>("SELECT COUNT(1) FROM " + kQuoted);
  const int used = db_->ExecuteScalar<int>("SELECT COUNT(1) FROM " + kQuoted + " WHERE UseCount >= ?",
                                           {MAX_OPPONENT_USE_COUNT});
  Logger::Info(Prefixed("entries count = " + std::to_string(all)));
  // The cast comes before the division, as two ints would give 0 for a share below 1.
  const double rate = all == 0 ? std::numeric_limits<double>::quiet_NaN() : static_cast<double>(used) / all;
  Logger::Info(Prefixed("Use Rate = " + std::to_string(rate)));
  return rate;
}

// With 10 profiles, 9 used ones give 0.9 and trigger the reset, while 8 give 0.8 and leave the
// counts alone.
void OpponentsDBHelper::ResetUseCountForAll() {
  // NaN (no rows) compares false: nothing to reset.
  if (GetUseRate() >= OPPONENT_USE_COUNT_RESET_THRESHOLD) db_->Execute("UPDATE " + kQuoted + " SET UseCount = 0");
}

int OpponentsDBHelper::Update(const std::string& tableName, const std::string& name, const std::string& newName) {
  // A table name cannot be bound; an unknown one is refused rather than pasted into the statement.
  if (tableName != kTableName) {
    Logger::Error(Prefixed("Update refused for unknown table " + tableName));
    return 0;
  }
  return db_->Execute("UPDATE " + kQuoted + " SET Name = ? WHERE Name = ?", {newName, name});
}

void OpponentsLoadFromJson::Awake() {
  store_ = std::make_unique<OpponentsDBHelper>(kFileName);
  store_->CreateDb();
  store_->getOpponents(5);
}

void OpponentsLoadFromJson::LoadOpponentsJson() {
  if (!store_) Awake();
  const std::optional<std::string> text = platform::Resources::LoadText(OpponentsTable::kResourceName);
  if (!text) {
    Logger::Error(std::string("OpponentsLoadFromJson") + OpponentsDBHelper::LOG_LOCATION + "file not loaded");
    return;
  }
  const int before = store_->insertions;
  try {
    // The whole text is parsed before the first insert, so malformed text adds nothing, while an
    // insert that throws leaves the earlier rows in place and counted.
    for (const OpponentsTableRow& row : OpponentsTable::ReadSeed(*text)) {
      Opponents record{.Name = row.Name, .FacebookId = row.FacebookId, .Country = row.Country,
                       .HasAvatar = row.HasAvatar, .Bundle = row.Bundle, .Gender = row.Gender};
      store_->AddPlayer(Player(record));
    }
  } catch (const std::exception& e) {
    Logger::Error(std::string("LoadOpponentsFromJson failed ") + e.what());
  }
  Logger::Info("LoadOpponentsFromJson insertions made " + std::to_string(store_->insertions - before));
}

}  // namespace Quenfold
