// 1,000 ranks replies, spread over the four Orlun kinds, through the Orlun leaderboard manager:
// each parsed from its text into the landmark ranks, priced, checked for a finished version and
// recorded in the cloud document's "leaderboard_data". Microseconds per reply.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "account/dxl/dxl_document.h"
#include "account/dxl_event_channel.h"
#include "account/dxl_manager.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/storage/qf_player_prefs.h"
#include "leaderboards/manager/orlun_leaderboard_manager.h"
#include "leaderboards/manager/orlun_leaderboard_type_manager.h"
#include "platform/scene/engine.h"
#include "platform/system/application.h"
#include "temp_data_folder.h"

namespace {

using namespace Quenfold;
using Types = LeaderboardTypes::Types;

constexpr int kReplies = 1000;
constexpr Types kKinds[] = {Types::ORLUN_DAILY, Types::ORLUN_HOF, Types::ORLUN_EVENT_DAILY, Types::ORLUN_EVENT_HOF};

// A reply of a dozen rows around the user; every fourth reply of a kind ends a version.
std::string Reply(int index) {
  auto row = [](int rank, bool me) {
    nlohmann::json r = {{"rank", rank}, {"points", 50'000 - rank}, {"name", "Player " + std::to_string(rank)},
                        {"fbid", "0"},  {"country", 44},           {"isMe", me},
                        {"ldbid", "id" + std::to_string(rank)}};
    if (me) r["oldRank"] = rank + 3, r["oldPoints"] = 10;
    return r;
  };
  nlohmann::json players = nlohmann::json::array();
  for (int rank = 1; rank <= 12; ++rank) players.push_back(row(rank, rank == 6));
  const int version = 10 + index / 16;
  nlohmann::json data = {{"players", players},
                         {"version_payload", {{"reset_at", 3600}, {"version", version}}},
                         {"top_rank", 1},
                         {"top_player", row(1, false)},
                         {"landmarks", nlohmann::json::array()},
                         {"players_old", nlohmann::json::array()},
                         {"last_version", {{"rank", 5}, {"points", 900}, {"reward", 1}, {"version", version - 1}}}};
  return nlohmann::json{{"status", 200}, {"data", data}, {"execution_time", 0.008}}.dump();
}

// The document manager's part the manager relies on: custom data lands in the document at once.
class Cloud : public DXLManager, public ListenerOwner {
 public:
  Cloud() {
    EventBus::Instance().AddListener<DxlEventChannel::CustomDataUpdated>(this, [this](DxlEventChannel::CustomDataUpdated& e) {
      (*currentDocument->projectFields())["custom_data"][e.key] = e.data;
    });
  }
};

void BM_OrlunRepliesThroughTheManager(benchmark::State& state) {
  TempDataFolder folder;
  platform::Engine engine;
  QFPlayerPrefs::ResetForTests();
  Json game = Json::object({{"game_id", "ORL1"}, {"custom_data", Json::object()}});
  Json data = Json::object({{"globals", Json::object({{"device_id", "device-1"}})},
                            {"games", Json::array({game})},
                            {"now", 1700000000},
                            {"new_user", false},
                            {"dxlId", "doc-1"}});
  DXLDocument document(Json::object({{"data", data}}), "ORL1");
  Cloud cloud;
  cloud.currentDocument = &document;
  EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<DXLManager>>(&cloud));
  OrlunLeaderboardTypeManager kinds;
  auto manager = DailyDXLLeaderboardManager::Create<OrlunLeaderboardManager>();
  std::vector<std::string> texts;
  for (int i = 0; i < kReplies; ++i) texts.push_back(Reply(i));
  for (auto _ : state) {
    for (int i = 0; i < kReplies; ++i) {
      const Types type = kKinds[i % 4];
      const Json reply = Json::parse(texts[i]);
      auto parsed = manager->ParseServerData(type, reply);
      manager->AfterRankUpdated(type, parsed);
      benchmark::DoNotOptimize(parsed.get());
    }
  }
  state.SetItemsProcessed(state.iterations() * kReplies);
  // Seconds per reply, printed with its prefix ("12u" is 12 microseconds).
  state.counters["per_reply"] = benchmark::Counter(kReplies, benchmark::Counter::kIsIterationInvariantRate |
                                                                 benchmark::Counter::kInvert);
  manager.reset();
  EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<DXLManager>>();
}
BENCHMARK(BM_OrlunRepliesThroughTheManager)->Unit(benchmark::kMillisecond);

}  // namespace
