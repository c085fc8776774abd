// A landmark ranks reply of 10, 1,000 and 100,000 rows with the user in the middle, parsed from
// its text and prepared for the screens: microseconds per reply and allocations per row. And the
// rows of a reply of 1,000, 10,000 and 100,000 rows, every other one a copy of the user's, read
// and rid of the copies: nanoseconds per row, which must stay flat.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "leaderboards/base/leaderboard_ranks_server_data.h"
#include "leaderboards/base/orlun_leaderboard_ranks_server_data.h"
#include "platform/scene/engine.h"
#include "support/allocation_counter.h"

namespace {

using namespace Quenfold;

std::string LandmarkReply(int rows) {
  auto row = [](int rank, bool me) {
    nlohmann::json r = {{"rank", rank},   {"points", 1'000'000 - rank}, {"name", "Player " + std::to_string(rank)},
                        {"fbid", "0"},    {"country", 44},              {"isMe", me},
                        {"ldbid", "id" + std::to_string(rank)}};
    if (me) r["oldRank"] = rank + 40, r["oldPoints"] = 10;
    return r;
  };
  nlohmann::json players = nlohmann::json::array();
  nlohmann::json old = nlohmann::json::array();
  for (int i = 1; i <= rows; ++i) players.push_back(row(i, i == rows / 2 + 1));
  for (int i = 0; i < 6; ++i) old.push_back(row(rows / 2 + 38 + i, i == 3));
  nlohmann::json data = {{"players", players},
                         {"version_payload", {{"reset_at", 3600}, {"version", 12}}},
                         {"top_rank", 1},
                         {"top_player", row(1, false)},
                         {"top_landmark", row(rows / 2 - 1 > 0 ? rows / 2 - 1 : 1, false)},
                         {"landmarks", {row(rows / 2 + 30, false)}},
                         {"players_old", old}};
  return nlohmann::json{{"status", 200}, {"data", data}, {"execution_time", 0.008}}.dump();
}

void BM_LandmarkReply(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const std::string text = LandmarkReply(rows);
  platform::Engine engine;
  std::int64_t allocations = 0;
  for (auto _ : state) {
    const std::int64_t before = AllocationCounter::OnThisThread();
    const Json reply = Json::parse(text);
    OrlunLeaderboardLandmarksRanksServerData data(LeaderboardTypes::Types::ORLUN_DAILY, &reply);
    benchmark::DoNotOptimize(data.modalRanks4().size());
    allocations += AllocationCounter::OnThisThread() - before;
  }
  state.counters["allocs/row"] = benchmark::Counter(
      static_cast<double>(allocations) / static_cast<double>(state.iterations()) / rows);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LandmarkReply)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Every other row the user's, the one with old data in the middle, which is the one kept.
Json CopiesReply(int rows) {
  nlohmann::json players = nlohmann::json::array();
  for (int i = 1; i <= rows; ++i) {
    const bool me = i % 2 == 0;
    nlohmann::json r = {{"rank", i}, {"points", rows - i}, {"name", "p"}, {"fbid", "0"}, {"country", 44}, {"isMe", me}};
    if (me && i == rows / 2) r["oldRank"] = i + 3, r["oldPoints"] = 10;
    players.push_back(std::move(r));
  }
  return nlohmann::json{{"data", {{"players", players}}}};
}

void BM_ReplyWithUserCopies(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const Json reply = CopiesReply(rows);
  platform::Engine engine;
  LeaderboardRanksServerData data(LeaderboardTypes::Types::ORLUN_DAILY, LeaderboardRows{}, 0, 0);
  for (auto _ : state) {
    LeaderboardRows parsed = data.ParseRanksJson(&reply, "players");
    if (parsed.size() != static_cast<std::size_t>(rows / 2 + 1)) state.SkipWithError("the copies were not dropped");
    benchmark::DoNotOptimize(parsed.data());
  }
  state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_ReplyWithUserCopies)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
