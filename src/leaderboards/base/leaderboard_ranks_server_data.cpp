/*
 * Reads a ranks reply into rows and prepares the few rows around the user that a modal shows and
 * animates. The JSON constructor parses the players, builds a three-row window from clones, notes
 * the time and then reads the version data; the other constructor takes ready rows. Each row holds
 * a before and an after state, and a rank-up is expressed only by changing the before state.
 * Queries about the user look at the window, while serverRanks keeps the full list. Bad single
 * fields read as 0 or empty text, but a reply without a player list, or with a negative reset
 * time, throws.
 */
#include "leaderboards/base/leaderboard_ranks_server_data.h"

#include "leaderboards/base/ranks_reply_fields.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include <nlohmann/json.hpp>

#include "account/facebook/facebook_manager.h"
#include "core/config/config_main.h"
#include "core/config/config_manager.h"
#include "core/util/logger.h"
#include "platform/scene/engine.h"
#include "round/players/player.h"

namespace Quenfold {

namespace RanksReplyFields {

// Numbers arrive as JSON numbers or as numeric text; anything else, or a missing member, reads as 0.
std::int64_t ReadInt64(const Json& object, const char* key) {
  if (!object.is_object()) return 0;
  auto found = object.find(key);
  if (found == object.end()) return 0;
  const Json& value = *found;
  if (value.is_number_integer()) return value.get<std::int64_t>();
  if (value.is_number_float()) {
    const double d = value.get<double>();
    // Converting a double outside the range of int64 is undefined, so limits just inside it are
    // checked first. Written as a negated test, it also turns away NaN. 12.9 becomes 12, and 1e19
    // becomes 0.
    if (!(d > -9.2e18 && d < 9.2e18)) return 0;
    return static_cast<std::int64_t>(d);
  }
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    std::int64_t parsed = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // The whole text must be a number: "15" and "-1" are read, while "12a", " 5" and "1.5" give 0.
    if (error == std::errc() && end == text.data() + text.size()) return parsed;
  }
  return 0;
}

int ReadInt(const Json& object, const char* key) {
  const std::int64_t value = ReadInt64(object, key);
  // A value too large for int becomes 0 and is not cut down to its low bits: 3000000000 reads as
  // 0.
  if (value > INT32_MAX || value < INT32_MIN) return 0;
  return static_cast<int>(value);
}

// Other types are turned into their JSON text, so an fbid sent as the number 0 becomes "0", the
// same as when it is sent as text. Missing and null give empty text.
std::string ReadText(const Json& object, const char* key) {
  if (!object.is_object()) return {};
  auto found = object.find(key);
  if (found == object.end() || found->is_null()) return {};
  // Strings are taken directly because dump would keep their quotes.
  if (found->is_string()) return found->get<std::string>();
  return found->dump();
}

bool ReadBool(const Json& object, const char* key) {
  auto found = object.find(key);
  if (found == object.end()) return false;
  if (found->is_boolean()) return found->get<bool>();
  // Text counts as true when it is exactly "true" or a number other than 0: "1" is true, "True" is
  // not.
  if (found->is_string()) return found->get_ref<const std::string&>() == "true" || ReadInt64(object, key) != 0;
  return ReadInt64(object, key) != 0;
}

// Returns a shared null value when the member is missing, so lookups can be chained without checks
// in between. The result refers into the given object, which must outlive it.
const Json& Member(const Json& object, const char* key) {
  static const Json kNone;
  if (!object.is_object()) return kNone;
  auto found = object.find(key);
  return found == object.end() ? kNone : *found;
}

}  // namespace RanksReplyFields

using namespace RanksReplyFields;

// For everyone but the user, oldPoints is set to the current points, so that sorting by old points
// leaves the other players in their current order. The before values start equal to the after
// values, which means no animation.
LeaderboardRanksRow::LeaderboardRanksRow(std::string fbid, int rank, int oldRank, std::int64_t points,
                                         std::int64_t oldPoints, int countryId, std::string name, bool isUser,
                                         int orderInServerData, std::string ldbId)
    : rank(rank),
      oldRank(oldRank),
      orderInServerData(orderInServerData),
      points(points),
      oldPoints(isUser ? oldPoints : points),
      countryId(countryId),
      fbid(std::move(fbid)),
      name(std::move(name)),
      isUser(isUser),
      ldbId(std::move(ldbId)),
      orderInModalBeforeAnim(orderInServerData),
      orderInModalAfterAnim(orderInServerData),
      visibleRankBeforeAnim(rank),
      visibleRankAfterAnim(rank),
      visiblePointsBeforeAnim(points),
      visiblePointsAfterAnim(points) {
  if (oldRank > 0) SetValuesBeforeAnim();
}

void LeaderboardRanksRow::SetValuesBeforeAnim() {
  // Ranks start at 1, so anything lower means that no earlier rank is known and the current values
  // stay.
  if (oldRank < 1) return;
  visibleRankBeforeAnim = oldRank;
  visiblePointsBeforeAnim = oldPoints;
}

std::string LeaderboardRanksRow::ToString() const {
  return "[LeaderboardRanksRow: rank=" + std::to_string(rank) + ", oldRank=" + std::to_string(oldRank) +
         ", orderInServerData=" + std::to_string(orderInServerData) + ", points=" + std::to_string(points) +
         ", countryId=" + std::to_string(countryId) + ", fbid=" + fbid + ", name=" + name +
         ", isUser=" + (isUser ? "True" : "False") + "]";
}

// Built on first use and then kept, so later changes to the row's name, country or id do not reach
// the player.
std::shared_ptr<Player> LeaderboardRanksRow::GetDummyPlayer() {
  if (dummyPlayer_) return dummyPlayer_;
  auto player = std::make_shared<Player>(name + "_ldb");
  player->SetCountry(countryId);
  player->SetFacebookId(fbid);
  player->isLdbPlayer = true;
  // Rows without a real id carry "0" or junk; such text must not become a picture address.
  const bool realId = !fbid.empty() && std::all_of(fbid.begin(), fbid.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
                      fbid.find_first_not_of('0') != std::string::npos;
  player->SetPhotoPath(realId ? FacebookManager::BuildAvatarFacebookUrl(fbid).value_or(std::string()) : std::string());
  dummyPlayer_ = std::move(player);
  return dummyPlayer_;
}

// Goes through the constructor, so the copy starts with fresh animation values and without the
// cached player. The window can thus be rearranged without touching the server's rows.
std::shared_ptr<LeaderboardRanksRow> LeaderboardRanksRow::Clone() const {
  return std::make_shared<LeaderboardRanksRow>(fbid, rank, oldRank, points, oldPoints, countryId, name, isUser,
                                               orderInServerData, ldbId);
}

// Whole seconds, or 0 when no engine is running. The values are only meaningful compared with each
// other in the same run.
int LeaderboardRanksServerData::SecondsSinceStart() {
  platform::Engine* engine = platform::Engine::CurrentOrNull();
  return engine != nullptr ? static_cast<int>(engine->GetTime().RealtimeSinceStartupPrecise()) : 0;
}

LeaderboardRanksServerData::LeaderboardRanksServerData(LeaderboardTypes::Types type, const Json* serverResponse,
                                                       bool switchPointsAndRank)
    : leaderboardType(type) {
  // Must come first: it throws on a null reply, and the dereference at the end of this constructor
  // relies on that.
  serverRanks = ParseRanksJson(serverResponse, "players");
  modalRanks3 = ProcessRanksForAnimations(3, serverRanks, switchPointsAndRank, true);
  secondsTimeWhenFecthed = SecondsSinceStart();
  GetPayloadsFromJson(*serverResponse);
}

// For rows that are already built. Points and rank are always switched here, and no data about a
// finished version is filled in.
LeaderboardRanksServerData::LeaderboardRanksServerData(LeaderboardTypes::Types type, LeaderboardRows rows,
                                                       int resetSeconds, int version)
    : leaderboardType(type), serverRanks(std::move(rows)) {
  modalRanks3 = ProcessRanksForAnimations(3, serverRanks, true, true);
  secondsTimeWhenFecthed = SecondsSinceStart();
  version_payload_seconds = resetSeconds;
  version_payload_version = version;
}

LeaderboardRows LeaderboardRanksServerData::ParseRanksJson(const Json* serverResponse, const std::string& dataField) {
  if (serverResponse == nullptr || serverResponse->is_null()) throw LeaderboardDataException(kEmpty);
  const Json& players = Member(Member(*serverResponse, "data"), dataField.c_str());
  // An empty array passes and gives no rows; only a missing or differently typed list is an error.
  if (!players.is_array()) throw LeaderboardDataException(std::string(kMalformed) + serverResponse->dump());

  // oldRank, oldPoints and ldbid are not required and read as 0 or empty text when missing.
  static constexpr const char* kRequired[] = {"fbid", "name", "rank", "points", "isMe", "country"};
  LeaderboardRows rows;
  rows.reserve(players.size());
  int order = 0;
  for (const Json& element : players) {
    bool complete = element.is_object();
    for (const char* member : kRequired) {
      // Does not stop at the first gap, so the log names every missing member of the row.
      if (!element.is_object() || !element.contains(member)) {
        Logger::Error(std::string("LDB Cannot find field ") + member + " in " + element.dump());
        complete = false;
      }
    }
    if (!complete) continue;
    rows.push_back(std::make_shared<LeaderboardRanksRow>(
        ReadText(element, "fbid"), ReadInt(element, "rank"), ReadInt(element, "oldRank"), ReadInt64(element, "points"),
        ReadInt64(element, "oldPoints"), ReadInt(element, "country"), ReadText(element, "name"),
        ReadBool(element, "isMe"), order, ReadText(element, "ldbid")));
    // Counts accepted rows only, so a skipped element leaves no gap in the order.
    ++order;
  }

  // Duplicate user rows: a row with old data wins over those without; of those alone the first stays.
  // One pass to count, one to drop: a reply may carry the user many times.
  std::size_t userRows = 0;
  std::size_t withoutOldData = 0;
  for (const auto& row : rows) {
    if (!row->isUser) continue;
    ++userRows;
    if (row->oldPoints == 0 && row->oldRank == 0) ++withoutOldData;
  }
  if (userRows > 1) {
    bool keepFirst = withoutOldData == userRows;
    std::size_t kept = 0;
    for (auto& row : rows) {
      // Of user rows with old rank and points 0/0, 5/100 and 0/0 only the middle one stays; if all
      // are 0/0, the first stays. The exchange runs only for a user row without old data, so
      // keepFirst is used up by the first such row. Two rows that both have old data are both
      // kept, and GetUserRow then throws.
      const bool dropped = row->isUser && row->oldPoints == 0 && row->oldRank == 0 && !std::exchange(keepFirst, false);
      if (!dropped) rows[kept++] = std::move(row);
    }
    // Cuts off the tail, whose pointers have been moved forward.
    rows.resize(kept);
  }
  return rows;
}

void LeaderboardRanksServerData::GetPayloadsFromJson(const Json& serverResponse) {
  const Json& data = Member(serverResponse, "data");
  const Json& payload = Member(data, "version_payload");
  if (!payload.is_object() || !payload.contains("reset_at"))
    Logger::Error("LDB cannot find data in json version_payload.reset_at");
  if (!payload.is_object() || !payload.contains("version"))
    Logger::Error("LDB cannot find data in json version_payload.version");
  // Missing values are only logged and read as 0, which means that the reset is due now. Only a
  // negative time is taken as stale and throws.
  version_payload_seconds = ReadInt(payload, "reset_at");
  version_payload_version = ReadInt(payload, "version");
  if (version_payload_seconds < 0) {
    throw LeaderboardDataException(std::string(kStaleData) + LeaderboardTypes::ToString(leaderboardType) + " " +
                                   ConfigManager::ConfigMain().Leaderboard_game() + " " + ConfigManager::ConfigMain().App_name());
  }
  // Without last_version the lookup gives null and all four values become 0.
  const Json& last = Member(data, "last_version");
  last_version_rank = ReadInt(last, "rank");
  last_version_points = ReadInt64(last, "points");
  last_version_magic_reward = ReadInt(last, "reward");
  last_version_version = ReadInt(last, "version");
}

// Goes on after the first match on purpose, to find a second user row and throw. Returns null when
// the user is not listed.
std::shared_ptr<LeaderboardRanksRow> LeaderboardRanksServerData::GetUserRow(const LeaderboardRows& rows) {
  std::shared_ptr<LeaderboardRanksRow> user;
  for (const auto& row : rows) {
    if (!row->isUser) continue;
    if (user != nullptr) throw LeaderboardDataException(kDuplicateUser);
    user = row;
  }
  return user;
}

// Takes the user and the nearest rows on both sides, up to maxRanksTokeep, in list order. If the
// user climbed and has rows below, the before state puts the user lower and moves the passed rows
// up one slot. Without a user row the result is empty.
LeaderboardRows LeaderboardRanksServerData::ProcessRanksForAnimations(int maxRanksTokeep, const LeaderboardRows& rows,
                                                                      bool switchPointsAndRank,
                                                                      bool putUserInLastPlace) {
  if (maxRanksTokeep < 1) throw InvalidOperationException("Bad developer detected");
  const std::shared_ptr<LeaderboardRanksRow> userInRows = GetUserRow(rows);
  if (userInRows == nullptr) return {};
  std::shared_ptr<LeaderboardRanksRow> user = userInRows->Clone();
  LeaderboardRows result{user};
  if (maxRanksTokeep == 1) return result;

  // Neighbours by position in the list: removed duplicate rows leave gaps in the server order.
  const auto userIndex =
      static_cast<long>(std::find(rows.begin(), rows.end(), userInRows) - rows.begin());
  const long count = static_cast<long>(rows.size());
  LeaderboardRows below;
  // Counts the user too, so the loop also ends when the list has fewer rows than wanted.
  long taken = 1;
  long offset = -1;
  while (static_cast<int>(result.size()) < maxRanksTokeep && taken < count) {
    const long index = userIndex + offset;
    if (index >= 0 && index < count) {
      std::shared_ptr<LeaderboardRanksRow> clone = rows[static_cast<std::size_t>(index)]->Clone();
      ++taken;
      if (offset < 0) {
        result.insert(result.begin(), clone);
      } else {
        below.push_back(clone);
        result.push_back(clone);
      }
    }
    // The offsets run -1, 1, -2, 2 and so on, nearest rows first and the one above before the one
    // below. An index outside the list is passed over, so at an edge the other side fills the
    // window.
    offset = -offset;
    if (offset < 0) --offset;
  }
  for (std::size_t j = 0; j < result.size(); ++j) {
    result[j]->orderInModalBeforeAnim = static_cast<int>(j);
    result[j]->orderInModalAfterAnim = static_cast<int>(j);
  }
  // A smaller rank is better, so 12 after 15 is a climb. Without a climb or without a row below,
  // the slots stay equal before and after.
  if (user->oldRank < 1 || user->rank >= user->oldRank || below.empty()) return result;

  if (putUserInLastPlace) {
    HelperSwitchAnimationRowsBefore(*user, *result.back(), switchPointsAndRank);
    for (std::size_t j = 0; j < below.size(); ++j) {
      // Each row below the user starts one slot higher. For the window 10, user, 13 the user
      // starts in slot 2 and row 13 in slot 1; row 10 does not move.
      HelperSwitchAnimationRowsBefore(*below[j], *result[static_cast<std::size_t>(user->orderInModalAfterAnim) + j],
                                      switchPointsAndRank);
    }
    return result;
  }

  LeaderboardRows sorted = result;
  // Finds the slot the old points would have given. If the user went from 150 to 500 points above
  // rows with 400 and 100, the sorted order is 400, 150, 100, so the user starts in slot 1 and the
  // row with 400 in slot 0. The sort is stable, so ties keep their order.
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a->oldPoints > b->oldPoints; });
  const auto newIndex = static_cast<std::size_t>(std::find(result.begin(), result.end(), user) - result.begin());
  auto oldIndex = static_cast<std::size_t>(std::find(sorted.begin(), sorted.end(), user) - sorted.begin());
  if (oldIndex <= newIndex) {
    Logger::Warn("Sorting leaderboard ranks failed. New position " + std::to_string(newIndex) + "(" +
                 std::to_string(user->points) + ") in lower or equal than old position " + std::to_string(oldIndex) +
                 "(" + std::to_string(user->oldPoints) + ")! ");
    // When the old points do not place the user lower, the last slot is used, so the climb is
    // still shown.
    oldIndex = result.size() - 1;
  }
  HelperSwitchAnimationRowsBefore(*user, *result[oldIndex], switchPointsAndRank);
  for (std::size_t i = newIndex + 1; i <= oldIndex; ++i) {
    HelperSwitchAnimationRowsBefore(*result[i], *result[i - 1], switchPointsAndRank);
  }
  return result;
}

// Reads only the after values of rowB and writes only the before values of rowA, so the order of
// calls does not matter. Without switching, the user keeps the own old rank and points, while
// other rows take over the rank but keep their points.
void LeaderboardRanksServerData::HelperSwitchAnimationRowsBefore(LeaderboardRanksRow& rowA,
                                                                 const LeaderboardRanksRow& rowB,
                                                                 bool switchPointsAndRank) {
  rowA.orderInModalBeforeAnim = rowB.orderInModalAfterAnim;
  if (switchPointsAndRank) {
    rowA.visiblePointsBeforeAnim = rowB.visiblePointsAfterAnim;
    rowA.visibleRankBeforeAnim = rowB.visibleRankAfterAnim;
  } else if (!rowA.isUser) {
    rowA.visibleRankBeforeAnim = rowB.visibleRankAfterAnim;
  }
}

std::shared_ptr<LeaderboardRanksRow> LeaderboardRanksServerData::GetRowByOrderBeforeAnim(int order,
                                                                                         const LeaderboardRows& rows) {
  for (const auto& row : rows)
    if (row->orderInModalBeforeAnim == order) return row;
  return nullptr;
}

// Keeps rows whose rank number is at least the given one: with 5, ranks 5 and 6 stay and 4 goes.
// The rows are shared with the input list, so their new order numbers show up there as well.
LeaderboardRows LeaderboardRanksServerData::ClearPlayersUnderRank(int rank, const LeaderboardRows& rows) {
  LeaderboardRows kept;
  for (const auto& row : rows)
    if (row->rank >= rank) kept.push_back(row);
  for (std::size_t i = 0; i < kept.size(); ++i) kept[i]->orderInServerData = static_cast<int>(i);
  return kept;
}

bool LeaderboardRanksServerData::RanksContainsRank(int rank, const LeaderboardRows& rows) {
  return std::any_of(rows.begin(), rows.end(), [rank](const auto& row) { return row->rank == rank; });
}

// Compares pointers, not contents, so a clone of a listed row is not found.
bool LeaderboardRanksServerData::RanksContainsRank(const std::shared_ptr<LeaderboardRanksRow>& row,
                                                   const LeaderboardRows& rows) {
  return std::find(rows.begin(), rows.end(), row) != rows.end();
}

void LeaderboardRanksServerData::LogRanks(const LeaderboardRows& rows) {
  for (const auto& row : rows) Logger::Info(row->ToString());
}

bool LeaderboardRanksServerData::UserIsInLeaderboard() const {
  return std::any_of(modalRanks3.begin(), modalRanks3.end(), [](const auto& row) { return row->isUser; });
}

// Looks at the slots only; a user whose points or rank changed without a change of slot gives
// false.
bool LeaderboardRanksServerData::UserIsInLeaderboardAndHasRankUpAnimation() const {
  const auto user = GetUserRow(modalRanks3);
  return user != nullptr && user->orderInModalBeforeAnim != user->orderInModalAfterAnim;
}

int LeaderboardRanksServerData::GetSecondsUntilReset() const {
  // Fetched at second 100 with 600 to go, it returns 450 at second 250, and 0 from second 700 on.
  return std::max(0, secondsTimeWhenFecthed + version_payload_seconds - SecondsSinceStart());
}

// Empty when the user is not listed, so the caller can tell that apart from a rank of 0.
std::optional<int> LeaderboardRanksServerData::GetCurrentVersionRank() const {
  const auto user = GetUserRow(modalRanks3);
  if (user == nullptr) return std::nullopt;
  return user->rank;
}

std::optional<std::int64_t> LeaderboardRanksServerData::GetCurrentVersionPoints() const {
  const auto user = GetUserRow(modalRanks3);
  if (user == nullptr) return std::nullopt;
  return user->points;
}

}  // namespace Quenfold
