// Deal choice from the shipped deal lists: 10,000 deals chosen per iteration, so the time per
// choice is the iteration time over 10,000 (reported as per_choice). Tournament rounds draw their
// type by the round weights, the Orlun model asks for a type with its seed, the basement for one of
// several types, and unseeded requests come from the buffer. Played as a shipped build, which
// writes no information lines.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "core/base/qf_model.h"
#include "core/bus/event_bus.h"
#include "core/modules/iqf_module_manager.h"
#include "core/modules/qf_module_channel.h"
#include "core/util/logger.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "round/deals/shuffle_id_tournament_distribution_qf_module.h"
#include "round/deals/shuffle_manager.h"

namespace {

using namespace Quenfold;
using Type = ShuffleModel::ShuffleType;

constexpr int kChoices = 10000;

// Answers module lookups with the round weights.
class WeightsOnly : public IQFModuleManager, public ListenerOwner {
 public:
  WeightsOnly() {
    EventBus::Instance().AddListener<QFModuleChannel::GetModuleManager>(
        static_cast<ListenerOwner*>(this), [this](QFModuleChannel::GetModuleManager& e) { e.SetModuleManager(this); });
  }
  ~WeightsOnly() override { EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this)); }
  QFModule* FindModuleBySlug(const std::string& slug) override { return TryFindModuleBySlug(slug); }
  QFModule* TryFindModuleBySlug(const std::string& slug) override { return slug == weights.Slug() ? &weights : nullptr; }

  ShuffleIdTournamentDistributionQFModule weights;
};

struct Deals {
  Deals() {
    dataDir = std::filesystem::temp_directory_path() / "qf-bench-deal-choice";
    std::filesystem::remove_all(dataDir);
    platform::Application::SetPersistentDataPath(dataDir);
    platform::Application::SetDebugBuildForTests(false);
    Logger::ResetForTests();
    engine = std::make_unique<platform::Engine>();
    modules = std::make_unique<WeightsOnly>();
    manager = platform::SceneObject::Create("ShuffleManager", &engine->Root())->AddComponent<ShuffleManager>();
    engine->Tick(1.0f / 60.0f);
  }
  ~Deals() {
    engine.reset();
    modules.reset();
    std::filesystem::remove_all(dataDir);
  }
  std::filesystem::path dataDir;
  std::unique_ptr<platform::Engine> engine;
  std::unique_ptr<WeightsOnly> modules;
  ShuffleManager* manager = nullptr;
};

Deals& Shared() {
  static Deals deals;
  return deals;
}

void ReportPerChoice(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * kChoices);
  // Seconds per choice, printed with its prefix ("2.1u" is 2.1 µs).
  state.counters["per_choice"] = benchmark::Counter(static_cast<double>(kChoices),
                                                    benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_TournamentRoundDeals(benchmark::State& state) {
  ShuffleManager& manager = *Shared().manager;
  for (auto _ : state) {
    for (int i = 0; i < kChoices; ++i) {
      benchmark::DoNotOptimize(manager.GetRandomShuffleModelForGame(i % 4, TournamentType::Normal, i + 1));
    }
  }
  ReportPerChoice(state);
}
BENCHMARK(BM_TournamentRoundDeals)->Unit(benchmark::kMillisecond);

void BM_SeededDealsOfAType(benchmark::State& state) {
  ShuffleManager& manager = *Shared().manager;
  for (auto _ : state) {
    for (int i = 0; i < kChoices; ++i) benchmark::DoNotOptimize(manager.GetRandomShuffleIdOfType(Type::EasyNo4K, i + 1));
  }
  ReportPerChoice(state);
}
BENCHMARK(BM_SeededDealsOfAType)->Unit(benchmark::kMillisecond);

void BM_SeededDealsOfSeveralTypes(benchmark::State& state) {
  ShuffleManager& manager = *Shared().manager;
  const std::vector<Type> types{Type::FourK, Type::EasyNo4K, Type::HardNo4K};
  for (auto _ : state) {
    for (int i = 0; i < kChoices; ++i) benchmark::DoNotOptimize(manager.GetRandomShuffleIdOfTypes(types, i + 1));
  }
  ReportPerChoice(state);
}
BENCHMARK(BM_SeededDealsOfSeveralTypes)->Unit(benchmark::kMillisecond);

void BM_BufferedDeals(benchmark::State& state) {
  ShuffleManager& manager = *Shared().manager;
  for (auto _ : state) {
    for (int i = 0; i < kChoices; ++i) benchmark::DoNotOptimize(manager.GetRandomShuffleIdOfType(Type::FourK, 0));
  }
  ReportPerChoice(state);
}
BENCHMARK(BM_BufferedDeals)->Unit(benchmark::kMillisecond);

}  // namespace
