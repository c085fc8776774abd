#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/net/loopback_server.h"

namespace qftest {

// The leaderboard service on a loopback server: "UserData", "Ranks" and "DeleteUser" under
// v1, v2 and v4, and v4's "MoveToLdb", which moves a player's entry and points from the daily
// board (or the event's) to the hall of fame named by "ldb". Players are ranked per game, kind and version; the weekly API (v1) and
// the tournament board add the points they are sent, the others keep the score they are sent (0
// only fetches). Each kind's version
// ends when a test says so, at a time on the service's clock, with a chosen reward for the players
// of the finished version. Tests seed large boards and script faults for coming "Ranks" requests.
class LeaderboardService {
 public:
  using Reply = LoopbackServer::Reply;
  enum class Fault { NoReply, Status500, EmptyBody, MalformedBody, NegativeResetAt, TwoUserRows, NumbersAsStrings, Late, LateStatus500 };

  explicit LeaderboardService(LoopbackServer::Tls tls = LoopbackServer::Tls::Off);
  ~LeaderboardService();

  LoopbackServer& Server() { return server_; }
  // Answers the leaderboard calls on another server too (the document service's, so one address
  // serves a whole game); that server must stop before this service goes.
  void AlsoServeOn(LoopbackServer& host);
  std::string BaseUrl() const { return server_.BaseUrl(); }

  // The next "Ranks" request (after `after` others) meets this fault.
  void ScriptFault(Fault fault, std::size_t after = 0);
  // While on, every "Ranks" request (retries too) is answered 500.
  void FailRanks(bool on);
  // Lets a late reply go.
  void ReleaseLate();
  // A late reply waits for ReleaseLate.
  bool LateHeld() const;
  void SetNow(std::int64_t unixSeconds);
  // The kind's current version ends now: a new one starts, ending `length` seconds later, and
  // every player of the old one is owed `reward`.
  void EndVersion(const std::string& game, const std::string& kind, int reward, std::int64_t length = 604800);
  // The kind's current version becomes `version`.
  void SetVersion(const std::string& game, const std::string& kind, int version);
  // `count` players with points count, count-1, ... 1 on the kind's current version.
  void Seed(const std::string& game, const std::string& kind, int count);
  // A player with these points on the kind's current version.
  void AddPlayer(const std::string& game, const std::string& kind, const std::string& ldbId, const std::string& name,
                 std::int64_t points);
  // A landmark player: ranked as any other, listed (at its rank before the request) among the
  // "landmarks" of a v4 reply whose request lifts the user from below it to above it, with the
  // user's old neighbourhood as "players_old"; on the daily boards the nearest landmark above the
  // user comes as "top_landmark".
  void AddLandmark(const std::string& game, const std::string& kind, const std::string& ldbId, const std::string& name,
                   std::int64_t points);
  // The landmarks the replies said the user passed, by leaderboard id, in order.
  std::vector<std::string> PassedLandmarks() const;
  // After the first reply that tells of a passed landmark, every later "Ranks" request waits
  // for ReleaseHeldRanks, so the client's rank data stays the one with the pass until then.
  void HoldRanksAfterAPass();
  void ReleaseHeldRanks();

  // The next `count` "MoveToLdb" requests are answered 500.
  void FailMoves(int count);
  // The "ldb" of every "MoveToLdb" request, in order.
  std::vector<std::string> Moves() const;

  std::int64_t Points(const std::string& game, const std::string& kind, const std::string& ldbId) const;
  bool Known(const std::string& ldbId) const;
  std::size_t RanksRequests() const;
  // The "points" of every "Ranks" request, in order.
  std::vector<std::string> SentPoints() const;

 private:
  struct Entry {
    std::string name;
    std::int64_t points = 0;
  };
  struct Board {
    int version = 1;
    std::int64_t endsAt = 0;
    std::map<std::string, Entry> players;  // by leaderboard id
    std::set<std::string> landmarks;        // leaderboard ids
    // The finished version's results: rank, points and reward per player.
    int lastVersion = 0;
    std::map<std::string, nlohmann::ordered_json> lastResults;
  };

  void RouteOn(LoopbackServer& host);
  Reply Move(const LoopbackServer::Request& request);
  Reply Answer(const LoopbackServer::Request& request, int api, const std::string& call);
  Board& BoardOf(const std::string& game, const std::string& kind);
  // Players sorted by points, highest first (ties by id).
  static std::vector<std::pair<std::string, Entry>> Ranked(const Board& board);
  // The landmark members of a v4 reply: the landmarks the request lifted the user past, the
  // user's old neighbourhood, and the nearest landmark above the user.
  void AddLandmarks(const Board& board, const std::vector<std::pair<std::string, Entry>>& before,
                    const std::vector<std::pair<std::string, Entry>>& after, const std::string& me, int oldRank,
                    std::int64_t oldPoints, const std::string& kind, nlohmann::ordered_json& data);
  nlohmann::ordered_json RowOf(const std::pair<std::string, Entry>& player, int rank, const std::string& me,
                               int oldRank, std::int64_t oldPoints) const;

  LoopbackServer server_;
  mutable std::mutex mutex_;
  std::int64_t now_ = 1'800'000'000;
  std::map<std::string, Board> boards_;  // by game and kind
  std::map<std::string, std::string> names_;
  std::map<std::size_t, Fault> faults_;   // by the number of the "Ranks" request they answer
  std::size_t ranksRequests_ = 0;
  bool failRanks_ = false;
  std::vector<std::string> sentPoints_;
  int failMoves_ = 0;
  std::vector<std::string> moves_;
  std::vector<std::string> passedLandmarks_;
  bool holdAfterPass_ = false;
  bool holdingRanks_ = false;
  std::condition_variable lateReleased_;
  bool lateGo_ = false;
  bool lateHeld_ = false;
};

}  // namespace qftest
