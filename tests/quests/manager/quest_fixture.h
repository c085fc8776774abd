/*
 * Runs the quest module against a test quest service, with a cloud document, a tournament manager
 * and play statistics that a test sets by hand and that reach the module over the global event
 * bus. Start() starts the module and then announces these three; Settle() pumps frames until a
 * chain of requests has run out. Custom data published on the bus is written back into the
 * document, so later reads find it. The destructor closes the module and clears the bus before the
 * members go.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "account/dxl/dxl_document.h"
#include "account/dxl_event_channel.h"
#include "account/dxl_manager.h"
#include "account/i_play_stats.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/config/config_main.h"
#include "core/config/config_manager.h"
#include "core/util/invariant_text.h"
#include "platform/frame/clock.h"
#include "quests/iquest_provider.h"
#include "quests/manager/quest_qf_module.h"
#include "quests/quest_channel.h"
#include "quests/manager/quest_manager.h"
#include "support/net/net_fixture.h"
#include "support/net/quest_service.h"
#include "support/test_module_manager.h"
#include "tournaments/base_tournament_manager.h"

namespace Quenfold {

// The cloud document of one player; custom data sent by features lands in it at once.
class QuestTestCloud : public DXLManager {
 public:
  explicit QuestTestCloud(std::string id) { Load(std::move(id)); }
  // Changes the player but keeps the custom data gathered so far.
  void Load(std::string id) {
    dxlId = std::move(id);
    Rebuild();
  }
  // Builds a new document and frees the former one, so a pointer taken earlier from
  // currentDocument must not be used after this call.
  void Rebuild() {
    Json game = Json::object({{"game_id", Game()}, {"custom_data", custom}});
    Json data = Json::object({{"globals", Json::object({{"device_id", "device-1"}})},
                              {"games", Json::array({game})},
                              {"now", 1700000000},
                              {"new_user", false},
                              {"dxlId", dxlId}});
    document = std::make_unique<DXLDocument>(Json::object({{"data", data}}), Game());
    // With an empty id the document is built but not offered, which is how tests reach the state
    // without data.
    currentDocument = dxlId.empty() ? nullptr : document.get();
  }
  static std::string Game() { return "quenfold"; }

  std::string dxlId;
  Json custom = Json::object();
  std::unique_ptr<DXLDocument> document;
};

class QuestTestTournament : public BaseTournamentManager {
 public:
  std::optional<bool> TournamentRoundInProgress() const override { return inRound; }
  // Set it before ending a round or logging an event, since the manager's reaction to both depends
  // on it.
  std::optional<bool> inRound = false;
};

class QuestTestStats : public IPlayStats {
 public:
  int GetNumPlayedGames() const override { return played; }
  int GetTournamentsPlayed() const override { return 0; }
  int GetTournamentWins() const override { return 0; }
  void OverrideNumPlayedGames(int value) override { played = value; }
  void SetTournamentsPlayed(int, bool) override {}
  void SetTournamentWins(int, bool) override {}
  // Zero makes a new player, who gets no quest at the first merge; raise it before Start() for a
  // player with games.
  int played = 0;
};

// A server quest in the service's form.
inline nlohmann::ordered_json ServerQuest(const std::string& id, const std::string& event, const std::string& difficulty,
                                          int required, int reward = 2) {
  // Has no accepted_at or finished, so the quest reads as Available until a test adds them.
  return {{"project", "SDR1"},
          {"reward_type", "diamonds"},
          {"reward_value", reward},
          {"event_type", event},
          {"multiplier", 1},
          {"required_value", required},
          {"difficulty", difficulty},
          {"event_reset_type", "daily"},
          {"title", {{"en", "Title " + id}}},
          {"objective", {{"en", "Objective " + id}}},
          {"id", id}};
}

// The quest module against the quest service, with the cloud document, the tournament manager and
// the statistics announced as the game announces them.
class QuestNetTest : public NetTest {
 protected:
  QuestNetTest() {
    UseApiBase(service.BaseUrl());
    // Service and device share one clock, so moving the test time moves both.
    service.UseClock([] { return platform::Clock::UnixNow(); });
    modules.Add(&module);
    IEventBus& bus = EventBus::Instance();
    bus.AddListener<DxlEventChannel::CustomDataUpdated>(this, [this](DxlEventChannel::CustomDataUpdated& e) {
      cloud.custom[e.key] = e.data;
      // Needed because the document holds a copy of custom, made when it was built.
      cloud.Rebuild();
    });
    bus.AddListener<QuestChannel::QuestsUpdated>(this, [this](QuestChannel::QuestsUpdated&) { ++updates; });
  }
  ~QuestNetTest() override {
    // Comes first, while the cloud, the statistics and the service still exist.
    module.AtCloseApp();
    IEventBus& bus = EventBus::Instance();
    bus.RemoveAllListeners(this);
    // These events carry addresses of fixture members; left on the bus, they would outlive the
    // objects they point to.
    bus.RemoveStickyEvents<StickyChannel::ProviderRequestAsync<DXLManager>>();
    bus.RemoveStickyEvents<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>();
    bus.RemoveStickyEvents<StickyChannel::ProviderRequestAsync<IPlayStats>>();
  }

  void Announce() {
    IEventBus& bus = EventBus::Instance();
    bus.Publish(std::make_shared<StickyChannel::ProviderRequestAsync<DXLManager>>(&cloud));
    bus.Publish(std::make_shared<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(&tournament));
    bus.Publish(std::make_shared<StickyChannel::ProviderRequestAsync<IPlayStats>>(&stats));
  }
  QuestManager& Start() {
    module.AtStartApp();
    Announce();
    // Dereferences the manager, so use Start() only with the module enabled; a disabled one builds
    // none.
    return *module.GetQuestManager();
  }
  bool Idle() { return PumpUntil([this] { return !module.GetQuestManager()->isRequestRunning; }); }
  void Settle() {
    // Chains of requests: wait until one frame passes with nothing running.
    for (int i = 0; i < 20; ++i) {
      ASSERT_TRUE(Idle());
      // A finished request can lead to another, as a fetch does to an accept, so one idle moment
      // is not enough to stop.
      Step();
      if (!module.GetQuestManager()->isRequestRunning) return;
    }
  }

  // Declared first and so destroyed last, after the module that sends requests to it.
  qftest::QuestService service;
  TestModuleManager modules;
  QuestQFModule module;
  QuestTestCloud cloud{"dxl-1"};
  QuestTestTournament tournament;
  QuestTestStats stats;
  int updates = 0;
};

}  // namespace Quenfold
