/*
 * Parses the computer opponents' profiles from a JSON resource, inserts them when the table is
 * updated, and draws random ones as players. ReadSeed drops bad profiles one by one but throws on
 * text that is not an array, and AtUpdate lets that exception through to whoever registers the
 * table. A draw reads the candidate rows and chooses among them in memory. It leaves the use
 * counts alone: IncrementUseCount raises them, and ResetUseCountForAll zeroes them once GetUseRate
 * reaches the threshold.
 */
#include "tournaments/manager/opponents_table.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "core/util/bounded_json.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "platform/maths/random.h"
#include "platform/system/resources.h"
#include "round/players/player.h"
#include "tournaments/opponents.h"

namespace Quenfold {

namespace {

// Up to `count` of the rows, each subset as likely as any other, in drawn order.
template <class Row>
std::vector<Row> DrawRows(std::vector<Row> rows, int count) {
  // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
  // unsigned number and select every row.
  const auto wanted = std::min(rows.size(), static_cast<std::size_t>(std::max(count, 0)));
  for (std::size_t i = 0; i < wanted; ++i) {
    const auto pick = i + static_cast<std::size_t>(platform::Random::Range(0, static_cast<std::int32_t>(rows.size() - i)));
    // The drawn row moves to the front and the displaced one stays available for later steps. For
    // rows A B C D and two draws with offsets 2 and 2, the list becomes C B A D, then C D A B, and
    // the resize leaves C D.
    std::swap(rows[i], rows[pick]);
  }
  rows.resize(wanted);
  return rows;
}

// "country_id" holds a decimal integer as text: optional sign, digits, nothing else.
bool ParseDecimal(const std::string& text, int& out) {
  // Starts behind a sign when there is one; empty text starts at 0 and is refused by the next
  // check, as is a lone sign.
  std::size_t i = text.empty() || (text[0] != '-' && text[0] != '+') ? 0 : 1;
  // Nine digits at most, so the largest value, 999999999, fits an int and the sum below cannot
  // overflow.
  if (i >= text.size() || text.size() - i > 9) return false;
  long value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  // Written on success only, so a refused text leaves out as it was. For "-42" the loop builds 4,
  // then 42, and the sign makes it -42. Reading text[0] is valid because empty text has already
  // returned.
  out = static_cast<int>(text[0] == '-' ? -value : value);
  return true;
}

std::string TablePrefixed(const std::string& what) { return std::string(OpponentsTable::LOG_LOCATION) + what; }

}  // namespace

std::vector<OpponentsTable::OpponentsSchema> OpponentsTable::ReadSeed(std::string_view text) {
  const Json profiles = ParseBoundedJson(text, 4);
  if (!profiles.is_array()) throw FormatException(TablePrefixed("the seed is not a list of profiles"));
  Logger::Info(TablePrefixed("json objects in file " + std::to_string(profiles.size())));
  std::vector<OpponentsSchema> rows;
  rows.reserve(profiles.size());
  std::size_t index = 0;
  for (const Json& profile : profiles) {
    // Counted before any check, so the number in the log is the profile's zero-based position in
    // the array, skipped ones included.
    const std::string at = "profile " + std::to_string(index++);
    if (!profile.is_object()) {
      Logger::Error(TablePrefixed(at + " is not an object, skipped"));
      continue;
    }
    auto name = profile.find("name");
    auto facebookId = profile.find("facebook_id");
    auto country = profile.find("country_id");
    auto bundle = profile.find("bundle");
    auto gender = profile.find("gender");
    // The kinds are checked before any value is read, so the typed reads further down do not meet
    // a wrong kind and one bad profile cannot abort the whole seed.
    if (name == profile.end() || !name->is_string() || facebookId == profile.end() || !facebookId->is_string() ||
        country == profile.end() || !country->is_string() || bundle == profile.end() || !bundle->is_boolean() ||
        gender == profile.end() || !gender->is_number_integer()) {
      Logger::Error(TablePrefixed(at + " lacks a key or has one of the wrong kind, skipped"));
      continue;
    }
    OpponentsSchema row;
    if (!ParseDecimal(country->get<std::string>(), row.Country)) {
      Logger::Error(TablePrefixed(at + " has a country_id that is not a decimal integer, skipped"));
      continue;
    }
    // Read in a wider type first, so that a number too large for an int is skipped instead of
    // being cut down to some other gender.
    const auto genderValue = gender->get<long long>();
    if (genderValue < std::numeric_limits<int>::min() || genderValue > std::numeric_limits<int>::max()) {
      Logger::Error(TablePrefixed(at + " has a gender out of range, skipped"));
      continue;
    }
    row.Name = name->get<std::string>();
    row.FacebookId = facebookId->get<std::string>();
    // The one JSON key "bundle" fills both columns. As getOpponents selects on HasAvatar = 1, a
    // profile seeded with bundle false is stored but never drawn.
    row.HasAvatar = bundle->get<bool>() ? 1 : 0;
    row.Bundle = row.HasAvatar;
    row.Gender = static_cast<int>(genderValue);
    rows.push_back(std::move(row));
  }
  return rows;
}

void OpponentsTable::AtUpdate(int oldVersion) {
  Logger::Info("OpponentsTable AtUpdate " + std::to_string(oldVersion));
  const std::optional<std::string> text = platform::Resources::LoadText(kResourceName);
  if (!text) {
    const std::string message = std::string("OpponentsTable") + LOG_LOCATION + "file not loaded";
    Logger::Error(message);
    // Raised inside the registration's savepoint: the table goes with it and is seeded next time.
    throw InvalidOperationException(message);
  }
  std::vector<OpponentsSchema> rows = ReadSeed(*text);
  const int inserted = dbHelper->InsertAll(rows);
  Logger::Warn("OpponentsTable Insert all : " + std::to_string(inserted));
}

std::vector<std::unique_ptr<Player>> OpponentsTable::getOpponents(int maxOpponents) {
  std::vector<std::unique_ptr<Player>> players;
  if (maxOpponents <= 0) return players;
  try {
    // Every candidate in a fixed order, drawn through the engine's seeded random source: the
    // same seed gives the same bracket, which the database's own random() would not.
    static const std::string kCandidates =
        std::string("SELECT * FROM \"") + kTableName + "\" WHERE HasAvatar = 1 ORDER BY Id";
    std::vector<OpponentsSchema> rows = dbHelper->Query<OpponentsSchema>(kCandidates);
    for (const OpponentsSchema& row : DrawRows(std::move(rows), maxOpponents)) {
      Opponents record{.Id = row.Id, .Name = row.Name, .FacebookId = row.FacebookId, .Country = row.Country,
                       .HasAvatar = row.HasAvatar, .UseCount = row.UseCount, .Bundle = row.Bundle, .Gender = row.Gender};
      players.push_back(std::make_unique<Player>(record));
    }
  } catch (const SQLiteException& e) {
    Logger::Error(TablePrefixed("getOpponents failed ") + e.what());
  }
  return players;
}

void OpponentsTable::ClearDataBase() {
  dbHelper->Drop<OpponentsSchema>();
  Logger::Info(TablePrefixed("table was cleared"));
}

// Sets the count to 1 whatever it was before, whereas the overload for a list adds 1 to each.
void OpponentsTable::IncrementUseCount(const Player& player) {
  dbHelper->Execute(std::string("UPDATE \"") + kTableName + "\" SET UseCount = 1 WHERE FacebookId = ?",
                    {player.GetFacebookId()});
}

void OpponentsTable::IncrementUseCount(const std::vector<Player*>& players) {
  // One transaction for the whole list, so the counts of a group of players change together; null
  // entries are passed over.
  dbHelper->InTransaction([&] {
    for (const Player* player : players) {
      if (player == nullptr) continue;
      dbHelper->Execute(std::string("UPDATE \"") + kTableName + "\" SET UseCount = UseCount + 1 WHERE FacebookId = ?",
                        {player->GetFacebookId()});
    }
  });
}

double OpponentsTable::GetUseRate() {
  const int all = Count();
  const int used = dbHelper->ExecuteScalar<int>(std::string("SELECT COUNT(1) FROM \"") + kTableName + "\" WHERE UseCount >= ?",
                                                {MAX_OPPONENT_USE_COUNT});
  Logger::Info(TablePrefixed("entries count = " + std::to_string(all)));
  // Without the cast the integer division would give 0 for a share below 1.
  const double rate = all == 0 ? std::numeric_limits<double>::quiet_NaN() : static_cast<double>(used) / all;
  Logger::Info(TablePrefixed("Use Rate = " + std::to_string(rate)));
  return rate;
}

// The threshold itself counts: 180 used of 200 give 0.9 and reset, 179 give 0.895 and do not.
void OpponentsTable::ResetUseCountForAll() {
  // NaN (no rows) compares false: nothing to reset.
  if (GetUseRate() >= OPPONENT_USE_COUNT_RESET_THRESHOLD) {
    dbHelper->Execute(std::string("UPDATE \"") + kTableName + "\" SET UseCount = 0");
  }
}

}  // namespace Quenfold
