/*
 * Turns one ranks reply into the rows the leaderboard screens show. The deferred constructor
 * parses the player list; each public constructor then calls Build in its own body, which reads
 * the top row and picks one of two layouts. The landmarks variant goes on to choose a passed
 * landmark and lay out the earlier standings around it. The lists hold shared pointers, so one row
 * can sit in several of them.
 */
#include "leaderboards/base/orlun_leaderboard_ranks_server_data.h"

#include <exception>
#include <string>

#include "core/util/logger.h"
#include "leaderboards/base/ranks_reply_fields.h"

namespace Quenfold {

using namespace RanksReplyFields;
using Types = LeaderboardTypes::Types;

namespace {
// Members a landmark object must carry to be accepted; without oldRank or ldbid the row still
// forms, with 0 or empty text.
constexpr const char* kRowMembers[] = {"fbid", "name", "rank", "points", "isMe", "country"};
}

const Json& OrlunLeaderboardRanksServerData::DataMember(const Json& serverResponse, const char* key) {
  return Member(Member(serverResponse, "data"), key);
}

// Makes a row from whatever object it gets: missing members become 0, empty text or false. Callers
// therefore reject unusable objects before calling.
std::shared_ptr<LeaderboardRanksRow> OrlunLeaderboardRanksServerData::RowOf(const Json& object, int orderInServerData) {
  return std::make_shared<LeaderboardRanksRow>(ReadText(object, "fbid"), ReadInt(object, "rank"),
                                               ReadInt(object, "oldRank"), ReadInt64(object, "points"),
                                               ReadInt64(object, "oldPoints"), ReadInt(object, "country"),
                                               ReadText(object, "name"), ReadBool(object, "isMe"), orderInServerData,
                                               ReadText(object, "ldbid"));
}

// Leaves the top row and the four-row list unset. Build cannot be called here, because while this
// constructor runs a virtual call reaches this class's ProcessLeaderboardFirstPlace, even when a
// landmarks object is being made.
OrlunLeaderboardRanksServerData::OrlunLeaderboardRanksServerData(Types type, const Json* serverResponse, Deferred)
    : LeaderboardRanksServerData(type) {
  serverRanks = ParseRanksJson(serverResponse, "players");
  modalRanks3 = ProcessRanksForAnimations(3, serverRanks, false, true);
  secondsTimeWhenFecthed = SecondsSinceStart();
  GetPayloadsFromJson(*serverResponse);
}

OrlunLeaderboardRanksServerData::OrlunLeaderboardRanksServerData(Types type, const Json* serverResponse)
    : OrlunLeaderboardRanksServerData(type, serverResponse, Deferred{}) {
  Build(*serverResponse);
}

void OrlunLeaderboardRanksServerData::Build(const Json& serverResponse) {
  topRank = ProcessTopRank(serverResponse);
  leaderboardFirstPlace_ = ProcessLeaderboardFirstPlace(serverResponse);
  const int firstRank = leaderboardFirstPlace_ != nullptr ? leaderboardFirstPlace_->rank : 1;
  const LeaderboardRows kept = ClearPlayersUnderRank(firstRank, serverRanks);
  // When the user stands close under firstRank and that rank is among the kept rows, all rows come
  // from the list. Otherwise the separately read top row goes first. With a top row of rank 20, a
  // user at 22 can take the first path; one at 30 takes the second.
  if (UserIsInTopFour(firstRank) && RanksContainsRank(firstRank, kept)) {
    modalRanks4_ = ProcessRanksForAnimations(4, kept, false, false);
    return;
  }
  modalRanks4_.clear();
  if (leaderboardFirstPlace_ != nullptr) modalRanks4_.push_back(leaderboardFirstPlace_);
  for (const auto& row : ProcessRanksForAnimations(3, kept, false, false)) modalRanks4_.push_back(row);
  // The three rows take the slots under the top row.
  for (std::size_t i = 1; i < modalRanks4_.size(); ++i) {
    ++modalRanks4_[i]->orderInModalBeforeAnim;
    ++modalRanks4_[i]->orderInModalAfterAnim;
  }
}

std::shared_ptr<LeaderboardRanksRow> OrlunLeaderboardRanksServerData::ProcessLeaderboardFirstPlace(
    const Json& serverResponse) {
  const Json& top = DataMember(serverResponse, "top_player");
  // Zero points stands for a missing or unreadable value as well as a real 0; Build then goes on
  // without a top row.
  if (!top.is_object() || ReadInt64(top, "points") == 0) return nullptr;
  return RowOf(top, 0);
}

int OrlunLeaderboardRanksServerData::ProcessTopRank(const Json& serverResponse) {
  try {
    return ReadInt(Member(serverResponse, "data"), "top_rank");
  } catch (const std::exception& e) {
    Logger::Warn(std::string("No top rank player! ") + e.what());
    return 0;
  }
}

// With firstRank 1, ranks 1 to 3 qualify at once. Rank 4 qualifies only as the last server row,
// for example order 6 of 7 rows; with someone listed below, the user gets the layout led by the
// separate top row.
bool OrlunLeaderboardRanksServerData::UserIsInTopFour(int firstRank) const {
  const auto user = GetUserRow(serverRanks);
  if (user == nullptr) return false;
  if (user->rank <= firstRank + 2) return true;
  return user->rank == firstRank + 3 && user->orderInServerData + 1 == static_cast<int>(serverRanks.size());
}

LeaderboardRows OrlunLeaderboardRanksServerData::GetRanksRowsFromAll() {
  LeaderboardRows all;
  // When Build put the top row in front itself, this same pointer is also the first entry of
  // modalRanks4_, so callers can meet a row twice.
  if (leaderboardFirstPlace_ != nullptr) all.push_back(leaderboardFirstPlace_);
  all.insert(all.end(), modalRanks3.begin(), modalRanks3.end());
  all.insert(all.end(), modalRanks4_.begin(), modalRanks4_.end());
  return all;
}

OrlunLeaderboardLandmarksRanksServerData::OrlunLeaderboardLandmarksRanksServerData(Types type,
                                                                                   const Json* serverResponse)
    : OrlunLeaderboardRanksServerData(type, serverResponse, Deferred{}) {
  Build(*serverResponse);
  leaderboardLandmakrs = ProcessLeaderboardLandmarks(*serverResponse);
  if (leaderboardLandmakrs.empty()) return;

  leaderboardLandmarkPassed_ = leaderboardLandmakrs.front();
  // Keeps the landmark with the largest rank number, the lowest placed one: 50, 120 and 80 give
  // 120. On a tie the earlier entry stays.
  for (const auto& landmark : leaderboardLandmakrs)
    if (landmark->rank > leaderboardLandmarkPassed_->rank) leaderboardLandmarkPassed_ = landmark;

  const LeaderboardRows oldRows =
      ClearPlayersUnderRank(leaderboardLandmarkPassed_->rank, ParseRanksJson(serverResponse, "players_old"));
  if (oldRows.empty()) return;
  LeaderboardRows selection = ProcessRanksForAnimations(4, oldRows, false, false);
  // The landmark replaces the first old row instead of being added, so the number of rows stays
  // the same. Its slots are set on the shared object, which leaderboardLandmakrs holds too.
  if (!selection.empty() && !RanksContainsRank(leaderboardLandmarkPassed_->rank, selection)) {
    leaderboardLandmarkPassed_->orderInModalBeforeAnim = 0;
    leaderboardLandmarkPassed_->orderInModalAfterAnim = 0;
    selection.front() = leaderboardLandmarkPassed_;
  }
  modalRanks4Old = std::move(selection);
}

std::shared_ptr<LeaderboardRanksRow> OrlunLeaderboardLandmarksRanksServerData::ProcessLeaderboardFirstPlace(
    const Json& serverResponse) {
  const char* member = LeaderboardTypes::IsHOFType(leaderboardType) ? "top_player" : "top_landmark";
  const Json& top = DataMember(serverResponse, member);
  if (!top.is_object() || ReadInt64(top, "points") == 0) return nullptr;
  return RowOf(top, 0);
}

LeaderboardRows OrlunLeaderboardLandmarksRanksServerData::ProcessLeaderboardLandmarks(const Json& serverResponse) {
  LeaderboardRows landmarks;
  if (LeaderboardTypes::IsHOFType(leaderboardType)) return landmarks;
  const Json& elements = DataMember(serverResponse, "landmarks");
  if (!elements.is_array()) return landmarks;
  for (const Json& element : elements) {
    if (!element.is_object()) continue;
    bool complete = true;
    for (const char* member : kRowMembers) complete = complete && element.contains(member);
    if (!complete) continue;
    // The order counts accepted landmarks: if the second of three objects lacks a country, the
    // others get 0 and 1.
    landmarks.push_back(RowOf(element, static_cast<int>(landmarks.size())));
  }
  return landmarks;
}

LeaderboardRows OrlunLeaderboardLandmarksRanksServerData::GetRanksRowsFromAll() {
  LeaderboardRows all = OrlunLeaderboardRanksServerData::GetRanksRowsFromAll();
  all.insert(all.end(), modalRanks4Old.begin(), modalRanks4Old.end());
  return all;
}

bool OrlunLeaderboardLandmarksRanksServerData::UserIsInTopFourBeforeAnimation() const {
  if (modalRanks4Old.empty()) return false;
  const auto user = GetUserRow(modalRanks4Old);
  if (user == nullptr) return false;
  return user->rank < 4 || (user->rank == 4 && user->orderInServerData + 1 == static_cast<int>(modalRanks4Old.size()));
}

bool OrlunLeaderboardLandmarksRanksServerData::UserIsInTopFourLandmarkBeforeAnimation() const {
  if (modalRanks4Old.empty() || leaderboardLandmarkPassed_ == nullptr) return false;
  const auto user = GetUserRow(modalRanks4Old);
  return user != nullptr && user->rank - leaderboardLandmarkPassed_->rank < 4;
}

bool OrlunLeaderboardLandmarksRanksServerData::UserIsInTopFourLandmark() const {
  if (leaderboardFirstPlace_ == nullptr) return false;
  const auto user = GetUserRow(serverRanks);
  // The distance is taken from the top row: under a top row of rank 20, a user at 22 counts and
  // one at 23 does not, even as the last row.
  return user != nullptr && user->rank - leaderboardFirstPlace_->rank < 3;
}

bool OrlunLeaderboardLandmarksRanksServerData::HasLandmarkPassedInNewData() const {
  if (leaderboardLandmarkPassed_ == nullptr) return false;
  // Matched by ldbId because the landmark and the board rows are parsed into separate objects, so
  // comparing pointers would not find it.
  for (const auto& row : modalRanks4_)
    if (row->ldbId == leaderboardLandmarkPassed_->ldbId) return true;
  return false;
}

}  // namespace Quenfold
