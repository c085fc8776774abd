/*
 * Keeps leaderboards in memory and answers a game client's calls from them. The routes lead to
 * Answer or Move, which take the one mutex, find their board by game and kind, and change it
 * before replying; the test's own calls take the same mutex. Answer snapshots the ranking before
 * and after the new points, and the rows, old ranks and landmark passes come from comparing the
 * two. Held replies wait on a shared condition variable that gives the mutex up meanwhile, so a
 * test can still look, script and release. BoardOf and AddLandmarks take no lock and rely on the
 * caller's.
 */
#include "support/net/leaderboard_service.h"

#include <algorithm>
#include <utility>

namespace qftest {

namespace {

// A missing parameter and an empty one look the same to the caller, which the fallback from
// "ldb_id" to "client_session" in Answer relies on.
std::string Param(const LoopbackServer::Request& request, const std::string& key) {
  const std::string* value = request.Parameter(key);
  return value != nullptr ? *value : std::string();
}

// Every number of a JSON value as its decimal text, as some servers send them.
nlohmann::ordered_json Stringified(const nlohmann::ordered_json& value) {
  // dump gives a string, so the number 200 becomes the JSON string "200" and 0.008 becomes
  // "0.008".
  if (value.is_number()) return value.dump();
  if (value.is_object() || value.is_array()) {
    // The copy keeps the keys and their order. Strings, booleans and nulls fall through to the
    // last return unchanged.
    nlohmann::ordered_json copy = value;
    for (auto& item : copy) item = Stringified(item);
    return copy;
  }
  return value;
}

}  // namespace

LeaderboardService::LeaderboardService(LoopbackServer::Tls tls) : server_(tls) { RouteOn(server_); }

void LeaderboardService::AlsoServeOn(LoopbackServer& host) { RouteOn(host); }

void LeaderboardService::RouteOn(LoopbackServer& host) {
  // Nine paths, such as /leaderboard/v2/Ranks. The server's own per-path index is ignored, because
  // scripted faults count "Ranks" requests over all versions and servers together.
  for (int api : {1, 2, 4}) {
    for (const char* call : {"UserData", "Ranks", "DeleteUser"}) {
      const std::string name = call;
      host.Route("/leaderboard/v" + std::to_string(api) + "/" + name,
                 [this, api, name](const LoopbackServer::Request& request, int) { return Answer(request, api, name); });
    }
  }
  host.Route("/leaderboard/v4/MoveToLdb", [this](const LoopbackServer::Request& request, int) { return Move(request); });
}

void LeaderboardService::FailMoves(int count) {
  std::lock_guard lock(mutex_);
  // Replaces what is left of an earlier count instead of adding to it.
  failMoves_ = count;
}

std::vector<std::string> LeaderboardService::Moves() const {
  std::lock_guard lock(mutex_);
  return moves_;
}

LeaderboardService::Reply LeaderboardService::Move(const LoopbackServer::Request& request) {
  std::lock_guard lock(mutex_);
  const std::string game = Param(request, "game");
  const std::string target = Param(request, "ldb");
  const std::string id = Param(request, "ldb_id");
  // Recorded before the failure check, so a move answered 500 and its retry both show up in Moves.
  moves_.push_back(target);
  if (failMoves_ > 0) {
    --failMoves_;
    return Reply::Status(500, "{\"status\":500}");
  }
  // The request names only the target; the source follows from it. "orlun_event_hof" draws from
  // "orlun_event_daily", and other targets draw from "orlun_daily".
  const std::string from = target == "orlun_event_hof" ? "orlun_event_daily" : "orlun_daily";
  Board& source = BoardOf(game, from);
  // The second lookup may insert a board, but a std::map insertion leaves the reference to the
  // first one valid.
  Board& destination = BoardOf(game, target);
  // A player missing from the source board is no error: nothing moves and the reply is still 200.
  if (auto found = source.players.find(id); found != source.players.end()) {
    destination.players[id] = found->second;
    source.players.erase(found);
  }
  return Reply::Ok(R"({"status":200,"data":{}})");
}

LeaderboardService::~LeaderboardService() {
  // A handler still waiting on the condition variable would keep its worker thread busy, and Stop
  // would wait for it, so the holds are let go before the server stops.
  ReleaseLate();
  ReleaseHeldRanks();
  server_.Release();
  server_.Stop();
}

void LeaderboardService::ScriptFault(Fault fault, std::size_t after) {
  std::lock_guard lock(mutex_);
  // The key is an absolute request number counted from 0. After three requests, `after` = 1 gives
  // 3 + 1 = 4, the fifth request. A second fault for the same number replaces the first.
  faults_[ranksRequests_ + after] = fault;
}

void LeaderboardService::ReleaseLate() {
  {
    std::lock_guard lock(mutex_);
    // The flag stays set until a held reply uses it up, so a release that comes before the late
    // request lets that request straight through.
    lateGo_ = true;
  }
  lateReleased_.notify_all();
}

bool LeaderboardService::LateHeld() const {
  std::lock_guard lock(mutex_);
  return lateHeld_;
}

void LeaderboardService::FailRanks(bool on) {
  std::lock_guard lock(mutex_);
  failRanks_ = on;
}

void LeaderboardService::SetNow(std::int64_t unixSeconds) {
  std::lock_guard lock(mutex_);
  // End times are stored as absolute seconds, so moving the clock shortens or lengthens what
  // existing boards report as "reset_at". It ends no version by itself; EndVersion does that.
  now_ = unixSeconds;
}

LeaderboardService::Board& LeaderboardService::BoardOf(const std::string& game, const std::string& kind) {
  // The first lookup creates the board, even when the caller only wants its version. An end time
  // of 0 marks it as new, and it then gets one week (604800 seconds) from the current clock.
  Board& board = boards_[game + "/" + kind];
  if (board.endsAt == 0) board.endsAt = now_ + 604800;
  return board;
}

void LeaderboardService::EndVersion(const std::string& game, const std::string& kind, int reward, std::int64_t length) {
  std::lock_guard lock(mutex_);
  Board& board = BoardOf(game, kind);
  // Results are kept for one finished version only, so a player who missed the latest one no
  // longer has any.
  board.lastResults.clear();
  int rank = 0;
  // The pre-increment makes ranks start at 1. The version is stored here, before it is raised
  // below, so the results carry the number of the version that ended.
  for (const auto& [id, entry] : Ranked(board)) {
    board.lastResults[id] = {{"rank", ++rank}, {"points", entry.points}, {"reward", reward}, {"version", board.version}};
  }
  board.lastVersion = board.version;
  ++board.version;
  // The landmark ids stay, so a player added later under such an id is a landmark again.
  board.players.clear();
  board.endsAt = now_ + length;
}

void LeaderboardService::SetVersion(const std::string& game, const std::string& kind, int version) {
  std::lock_guard lock(mutex_);
  // Players, end time and last results are left as they are, unlike in EndVersion.
  BoardOf(game, kind).version = version;
}

void LeaderboardService::Seed(const std::string& game, const std::string& kind, int count) {
  std::lock_guard lock(mutex_);
  Board& board = BoardOf(game, kind);
  for (int i = 0; i < count; ++i) {
    // A count of 3 gives seed-0 three points, seed-1 two and seed-2 one. Seeding again overwrites
    // the entries with the same ids.
    board.players["seed-" + std::to_string(i)] = Entry{"Seeded " + std::to_string(i), count - i};
  }
}

void LeaderboardService::AddPlayer(const std::string& game, const std::string& kind, const std::string& ldbId,
                                   const std::string& name, std::int64_t points) {
  std::lock_guard lock(mutex_);
  BoardOf(game, kind).players[ldbId] = Entry{name, points};
}

void LeaderboardService::AddLandmark(const std::string& game, const std::string& kind, const std::string& ldbId,
                                     const std::string& name, std::int64_t points) {
  std::lock_guard lock(mutex_);
  Board& board = BoardOf(game, kind);
  board.players[ldbId] = Entry{name, points};
  board.landmarks.insert(ldbId);
}

void LeaderboardService::HoldRanksAfterAPass() {
  std::lock_guard lock(mutex_);
  // This only arms the hold. AddLandmarks starts it when a reply tells of a pass, so that reply
  // itself still goes out.
  holdAfterPass_ = true;
}

void LeaderboardService::ReleaseHeldRanks() {
  {
    std::lock_guard lock(mutex_);
    // Disarms as well, so a later pass holds nothing until HoldRanksAfterAPass is called again.
    holdAfterPass_ = false;
    holdingRanks_ = false;
  }
  // Late replies wait on the same variable with another condition, so all waiters are woken and
  // each checks its own.
  lateReleased_.notify_all();
}

std::vector<std::string> LeaderboardService::PassedLandmarks() const {
  std::lock_guard lock(mutex_);
  return passedLandmarks_;
}

std::int64_t LeaderboardService::Points(const std::string& game, const std::string& kind, const std::string& ldbId) const {
  std::lock_guard lock(mutex_);
  // Uses find and not BoardOf, so asking creates no board. An unknown board and an unknown player
  // both give -1, which differs from a player with 0 points.
  auto board = boards_.find(game + "/" + kind);
  if (board == boards_.end()) return -1;
  auto player = board->second.players.find(ldbId);
  return player == board->second.players.end() ? -1 : player->second.points;
}

bool LeaderboardService::Known(const std::string& ldbId) const {
  std::lock_guard lock(mutex_);
  // Names come from "UserData" calls alone; a player who was seeded or has only sent "Ranks" is
  // not known.
  return names_.count(ldbId) != 0;
}

std::size_t LeaderboardService::RanksRequests() const {
  std::lock_guard lock(mutex_);
  return ranksRequests_;
}

std::vector<std::string> LeaderboardService::SentPoints() const {
  std::lock_guard lock(mutex_);
  return sentPoints_;
}

std::vector<std::pair<std::string, LeaderboardService::Entry>> LeaderboardService::Ranked(const Board& board) {
  // The map hands the players over in id order and the stable sort keeps that order among equal
  // points. The result is a copy, so it stays a true snapshot when the board changes.
  std::vector<std::pair<std::string, Entry>> ranked(board.players.begin(), board.players.end());
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.second.points > b.second.points; });
  return ranked;
}

nlohmann::ordered_json LeaderboardService::RowOf(const std::pair<std::string, Entry>& player, int rank,
                                                 const std::string& me, int oldRank, std::int64_t oldPoints) const {
  nlohmann::ordered_json row = {{"rank", rank},           {"points", player.second.points},
                                {"name", player.second.name}, {"fbid", "0"},
                                {"country", 0},           {"isMe", player.first == me},
                                {"ldbid", player.first},  {"sid", player.first}};
  // Only the requesting user's row carries the old values; an old rank of 0 means the user was not
  // on the board before.
  if (player.first == me) {
    row["oldRank"] = oldRank;
    row["oldPoints"] = oldPoints;
  }
  return row;
}

void LeaderboardService::AddLandmarks(const Board& board, const std::vector<std::pair<std::string, Entry>>& before,
                                      const std::vector<std::pair<std::string, Entry>>& after, const std::string& me,
                                      int oldRank, std::int64_t oldPoints, const std::string& kind,
                                      nlohmann::ordered_json& data) {
  auto indexOf = [](const std::vector<std::pair<std::string, Entry>>& ranked, const std::string& id) {
    for (std::size_t i = 0; i < ranked.size(); ++i)
      if (ranked[i].first == id) return static_cast<std::ptrdiff_t>(i);
    return std::ptrdiff_t{-1};
  };
  // Answer has already put the user on the board, so the index is found. The caller must also have
  // created the "landmarks" and "players_old" arrays.
  const std::ptrdiff_t userAfter = indexOf(after, me);
  // A player new to the board passed nobody.
  if (oldRank > 0) {
    const std::ptrdiff_t userBefore = oldRank - 1;
    for (std::size_t i = 0; i < before.size(); ++i) {
      const std::string& id = before[i].first;
      // With the user at old rank 5, userBefore is 4 and a landmark at index 2 qualifies. If the
      // user climbs to index 1, that landmark slides to index 3, and 3 > 1 means it was passed.
      // One still at index 0 was not.
      if (board.landmarks.count(id) == 0 || static_cast<std::ptrdiff_t>(i) >= userBefore) continue;
      if (indexOf(after, id) <= userAfter) continue;
      data["landmarks"].push_back(RowOf(before[i], static_cast<int>(i) + 1, me, oldRank, oldPoints));
      passedLandmarks_.push_back(id);
      // This request is already past the wait in Answer, so the flag stops only those that reach
      // the wait later.
      if (holdAfterPass_) holdingRanks_ = true;
    }
    if (!data["landmarks"].empty()) {
      // Two rows either side of the old place, clipped at the top: for index 1 the rows are 0 to
      // 3.
      const std::size_t from = userBefore >= 2 ? static_cast<std::size_t>(userBefore) - 2 : 0;
      for (std::size_t i = from; i < before.size() && i <= static_cast<std::size_t>(userBefore) + 2; ++i)
        data["players_old"].push_back(RowOf(before[i], static_cast<int>(i) + 1, me, oldRank, oldPoints));
    }
  }
  if (kind.ends_with("_hof")) return;
  // Walks up from the row just above the user, so the first landmark met is the nearest. Without
  // one the reply has no "top_landmark" member.
  for (std::ptrdiff_t i = userAfter - 1; i >= 0; --i) {
    if (board.landmarks.count(after[static_cast<std::size_t>(i)].first) == 0) continue;
    data["top_landmark"] = RowOf(after[static_cast<std::size_t>(i)], static_cast<int>(i) + 1, me, oldRank, oldPoints);
    break;
  }
}

LeaderboardService::Reply LeaderboardService::Answer(const LoopbackServer::Request& request, int api,
                                                     const std::string& call) {
  // A unique_lock, because the waits below must release the mutex while they hold a reply.
  std::unique_lock lock(mutex_);
  const std::string game = Param(request, "game");
  // The fake players of the debug tool come without a leaderboard id.
  std::string id = Param(request, "ldb_id");
  if (id.empty()) id = Param(request, "client_session");
  if (id.empty()) return Reply::Status(400, R"({"error":"no ldb_id"})");

  if (call == "DeleteUser") {
    names_.erase(id);
    // Removes the id from the boards of every game, not just the one in the request.
    for (auto& [key, board] : boards_) board.players.erase(id);
    return Reply::Ok(R"({"status":200,"data":{}})");
  }
  if (call == "UserData") {
    // Without a name, an id such as "abcdef123" becomes "Player abcdef".
    names_[id] = Param(request, "name").empty() ? "Player " + id.substr(0, 6) : Param(request, "name");
    nlohmann::ordered_json versions = nlohmann::ordered_json::object();
    for (const char* kind : {"global_weekly", "orlun_daily", "orlun_hof", "orlun_event_daily", "orlun_event_hof",
                             "tournament_weekly"}) {
      versions[kind] = BoardOf(game, kind).version;
    }
    return Reply::Ok(nlohmann::ordered_json{{"status", 200}, {"data", {{"leaderboards_versions", versions}}}}.dump());
  }

  // Ranks.
  const std::size_t number = ranksRequests_++;
  const std::string kind = Param(request, "type");
  const std::string pointsText = Param(request, "points");
  sentPoints_.push_back(pointsText);
  if (holdingRanks_) lateReleased_.wait(lock, [this] { return !holdingRanks_; });
  // Comes before the fault lookup: a fault scripted for a request refused here is not moved on to
  // a later one.
  if (failRanks_) return Reply::Status(500, R"({"error":"Error"})");
  Fault fault{};
  bool faulty = false;
  if (auto found = faults_.find(number); found != faults_.end()) {
    fault = found->second;
    faulty = true;
    faults_.erase(found);
  }
  if (faulty) {
    switch (fault) {
      case Fault::NoReply: return Reply::Of(Reply::Kind::CutShort, 64);
      case Fault::Status500: return Reply::Status(500, R"({"error":"Error"})");
      // Returns before the board is touched, so the points of this request are not stored.
      case Fault::LateStatus500:
        lateHeld_ = true;
        lateReleased_.wait(lock, [this] { return lateGo_; });
        lateGo_ = false;
        lateHeld_ = false;
        return Reply::Status(500, R"({"error":"Error"})");
      case Fault::EmptyBody: return Reply::Ok("");
      case Fault::MalformedBody: return Reply::Ok(R"({"status":200,"data":{"players":[{"rank":1,)");
      // The remaining faults alter or delay a finished reply, so the request goes on and its
      // points count.
      default: break;
    }
  }
  std::int64_t points = 0;
  try {
    // Empty text, text without a leading number and a number too large all throw and give 400.
    points = std::stoll(pointsText);
  } catch (const std::exception&) {
    return Reply::Status(400, R"({"error":"bad points"})");
  }
  Board& board = BoardOf(game, kind);
  auto ranked = Ranked(board);
  // Kept because `ranked` is computed anew after the update, and the landmarks need both orders.
  const auto rankedBefore = ranked;
  int oldRank = 0;
  std::int64_t oldPoints = 0;
  for (std::size_t i = 0; i < ranked.size(); ++i) {
    if (ranked[i].first == id) {
      oldRank = static_cast<int>(i) + 1;
      oldPoints = ranked[i].second.points;
    }
  }
  nlohmann::ordered_json before = nlohmann::ordered_json::array();
  // Creates the entry for a newcomer, so even a request with 0 points puts the user on the board.
  Entry& me = board.players[id];
  me.name = names_.count(id) ? names_[id] : "Player";
  // The weekly boards add what they are sent; the Orlun boards keep the score.
  if (api == 1 || kind == "tournament_weekly") {
    // A player with 50 points who sends 30 has 80 here. On the other boards the score becomes 30,
    // even though that is lower, and 0 or less leaves it at 50.
    me.points += points;
  } else if (points > 0) {
    me.points = points;
  }
  ranked = Ranked(board);
  std::size_t at = 0;
  for (std::size_t i = 0; i < ranked.size(); ++i)
    if (ranked[i].first == id) at = i;
  // The user's neighbourhood: two rows above and two below.
  nlohmann::ordered_json players = nlohmann::ordered_json::array();
  // For index 5 the rows are 3 to 7, ranks 4 to 8. At index 0 there is nothing above, so at most
  // three rows come back.
  const std::size_t from = at >= 2 ? at - 2 : 0;
  for (std::size_t i = from; i < ranked.size() && i <= at + 2; ++i) {
    players.push_back(RowOf(ranked[i], static_cast<int>(i) + 1, id, oldRank, oldPoints));
  }
  if (faulty && fault == Fault::TwoUserRows) {
    // Both rows carry old data, so neither is the stray one a client may drop.
    const int rank = static_cast<int>(at) + 1;
    // At rank 3 the first row says old rank 4 with 1 point, and the added one old rank 5 with 2
    // points.
    for (auto& row : players)
      if (row["isMe"].get<bool>()) row["oldRank"] = rank + 1, row["oldPoints"] = 1;
    players.push_back(RowOf(ranked[at], rank, id, rank + 2, 2));
  }
  nlohmann::ordered_json data = {{"players", players},
                                 {"version_payload", {{"reset_at", board.endsAt - now_}, {"version", board.version}}}};
  if (faulty && fault == Fault::NegativeResetAt) data["version_payload"]["reset_at"] = -5;
  // Not removed once sent: each reply to this player repeats it until the next EndVersion.
  if (auto last = board.lastResults.find(id); last != board.lastResults.end()) data["last_version"] = last->second;
  if (api == 4) {
    data["top_rank"] = 1;
    if (!ranked.empty()) data["top_player"] = RowOf(ranked.front(), 1, id, oldRank, oldPoints);
    data["landmarks"] = nlohmann::ordered_json::array();
    data["players_old"] = nlohmann::ordered_json::array();
    if (!board.landmarks.empty()) AddLandmarks(board, rankedBefore, ranked, id, oldRank, oldPoints, kind, data);
  }
  nlohmann::ordered_json reply = {{"status", 200}, {"data", data}, {"execution_time", 0.008}};
  if (faulty && fault == Fault::NumbersAsStrings) reply = Stringified(reply);
  if (faulty && fault == Fault::Late) {
    // Held until the test lets it go; the body is the state as it was when the request came.
    lateHeld_ = true;
    // The points are already stored and the mutex is free during the wait, so newer requests can
    // be answered before this one.
    lateReleased_.wait(lock, [this] { return lateGo_; });
    lateGo_ = false;
    lateHeld_ = false;
  }
  return Reply::Ok(reply.dump());
}

}  // namespace qftest
