// A knockout tournament in the model: a start draws seven opponents from the shipped table,
// shuffles the bracket and chooses three deals (reported as per_start); the end of a tournament
// won over three rounds moves the bracket twice and decides the final (reported as per_round_end,
// the three round ends over three). Played as a shipped build, which writes no information lines.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "account/user_manager.h"
#include "core/bus/event_bus.h"
#include "core/modules/iqf_module_manager.h"
#include "core/modules/qf_module_channel.h"
#include "core/storage/db_helper.h"
#include "core/util/logger.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "round/deals/shuffle_id_tournament_distribution_qf_module.h"
#include "round/deals/shuffle_manager.h"
#include "round/game_channel.h"
#include "tournaments/base_tournament_manager_qf_module.h"
#include "tournaments/manager/tournament_manager.h"
#include "tournaments/opponents/auto_opponent_qf_module.h"
#include "temp_data_folder.h"

namespace {

using namespace Quenfold;

// A fixed win, so each round end takes the winning path and the bracket moves on without any cards
// being played.
class Won : public IEndGameResult {
 public:
  ResultType GetResult() const override { return ResultType::Won; }
  std::int64_t GetLocalUserScore() const override { return 0; }
  std::int32_t GetLocalUserCardsSent() const override { return 52; }
  std::int32_t GetLocalUserCardsSentFirst() const override { return 0; }
  bool IsAnyWin() const override { return true; }
  bool IsAnyLose() const override { return false; }
};

// Answers module lookups with the tournament's, the AI opponents' and the deal weights' modules.
class Modules : public IQFModuleManager, public ListenerOwner {
 public:
  // Whoever asks the bus for the module manager gets this object. The class has two bases, so the
  // cast names the ListenerOwner part as the owner; the destructor must pass the same pointer to
  // remove the listener.
  Modules() {
    EventBus::Instance().AddListener<QFModuleChannel::GetModuleManager>(
        static_cast<ListenerOwner*>(this), [this](QFModuleChannel::GetModuleManager& e) { e.SetModuleManager(this); });
  }
  ~Modules() override { EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this)); }
  QFModule* FindModuleBySlug(const std::string& slug) override { return TryFindModuleBySlug(slug); }
  // Compares the slug with the three modules in turn. Any other slug gives null, also through
  // FindModuleBySlug, which forwards here.
  QFModule* TryFindModuleBySlug(const std::string& slug) override {
    for (QFModule* module : {static_cast<QFModule*>(&tournaments), static_cast<QFModule*>(&opponents),
                             static_cast<QFModule*>(&weights)}) {
      if (module->Slug() == slug) return module;
    }
    return nullptr;
  }

  TournamentManagerQFModule tournaments;
  AutoOpponentQFModule opponents;
  ShuffleIdTournamentDistributionQFModule weights;
};

// The world both benchmarks share. The constructor's order matters: the engine, modules and user
// manager are in place before the tournament manager is made and given its module and database.
struct Tournaments {
  Tournaments() {
    platform::Application::SetDebugBuildForTests(false);
    Logger::ResetForTests();
    engine = std::make_unique<platform::Engine>();
    modules = std::make_unique<Modules>();
    UserManager::SetInstance(&users);
    platform::SceneObject::Create("ShuffleManager", &engine->Root())->AddComponent<ShuffleManager>();
    engine->Tick(1.0f / 60.0f);
    manager = std::make_unique<TournamentManager>();
    manager->Init(&modules->tournaments, &DBHelper::GetInstance("bench_tournament.db"));
  }
  // The tournament manager goes first, while the module and database it was given still exist.
  ~Tournaments() {
    manager.reset();
    UserManager::SetInstance(nullptr);
    DBHelper::ResetAllForTests();
    engine.reset();
    modules.reset();
  }
  // Declared first, so the data path is set before the constructor body opens the database, and
  // the folder is removed last, after the databases are reset.
  TempDataFolder folder;
  std::unique_ptr<platform::Engine> engine;
  std::unique_ptr<Modules> modules;
  UserManager users;
  std::unique_ptr<TournamentManager> manager;
};

// Built on first use, which is before either timing loop, and kept until the program exits.
Tournaments& Shared() {
  static Tournaments tournaments;
  return tournaments;
}

// A whole round as the bus sees it: a start, then at once the finish. The tournament manager is
// not called directly.
void FinishRound(const std::shared_ptr<IEndGameResult>& result) {
  EventBus::Instance().Publish(GameChannel::StartGame({}, nullptr, nullptr));
  EventBus::Instance().Publish(GameChannel::TheGameHasFinished(result));
}

void BM_StartTournament(benchmark::State& state) {
  TournamentManager& manager = *Shared().manager;
  for (auto _ : state) manager.StartNewTournament();
  // The flags multiply 1 by the iterations, divide by the measured time and invert: 1,000 starts
  // in 0.02 s give 20 microseconds each.
  state.counters["per_start"] = benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StartTournament)->Unit(benchmark::kMicrosecond);

void BM_WinThreeRounds(benchmark::State& state) {
  TournamentManager& manager = *Shared().manager;
  const auto won = std::make_shared<Won>();
  for (auto _ : state) {
    // Three wins use up a tournament, so each iteration needs a new one; its start is kept out of
    // the time.
    state.PauseTiming();
    manager.StartNewTournament();
    state.ResumeTiming();
    for (int round = 0; round < 3; ++round) FinishRound(won);
  }
  // 3.0 stands for the three round ends in an iteration, so 30 microseconds per iteration are
  // reported as 10 per round end.
  state.counters["per_round_end"] =
      benchmark::Counter(3.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WinThreeRounds)->Unit(benchmark::kMicrosecond);

}  // namespace
