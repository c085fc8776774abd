// The achievement manager over a 300-record list (20 goals for each of the 15 conditions): one
// statistic report that advances a condition's goals without unlocking any (ns per change), and the
// screen's list of goals built anew (µs per list).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "quests/achievement_channel.h"
#include "quests/achievements/achievement_manager_with_dxl.h"
#include "quests/achievements/achievement_qf_module.h"
#include "temp_data_folder.h"

namespace {

using Quenfold::Achievement;
using Quenfold::AchievementCondition;

Quenfold::AchievementCollection ThreeHundredGoals() {
  Quenfold::AchievementCollection collection;
  int index = 0;
  for (AchievementCondition condition : Quenfold::AchievementConditions::All()) {
    const std::string name = Quenfold::AchievementConditions::Info(condition).name;
    for (int i = 1; i <= 20; ++i) {
      const std::int64_t amount = 1'000'000'000LL * i;
      collection.Achievements.emplace_back(name + "_" + std::to_string(amount), index, "TITLE", "", condition, amount,
                                           "item_" + std::to_string(index), Quenfold::CurrencyName::None, 0);
      ++index;
    }
  }
  return collection;
}

void BM_AchievementConditionChanged(benchmark::State& state) {
  static TempDataFolder folder;
  Quenfold::AchievementQFModule module;
  Quenfold::AchievementManagerWithDXL manager(&module, ThreeHundredGoals());
  std::int64_t value = 1;
  for (auto _ : state) {
    Quenfold::EventBus::Instance().Publish(
        Quenfold::AchievementChannel::AchievementConditionChanged(AchievementCondition::RoundsPlayed, value, value - 1, false));
    ++value;
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("ns per change");
}
BENCHMARK(BM_AchievementConditionChanged);

void BM_GetNextAchievements(benchmark::State& state) {
  static TempDataFolder folder;
  Quenfold::AchievementQFModule module;
  Quenfold::AchievementManagerWithDXL manager(&module, ThreeHundredGoals());
  // Half the goals unlocked: the screen's list holds them and the next of each condition.
  for (std::size_t i = 0; i < manager.achievementsList.size(); i += 2) {
    manager.achievementsList[i]->status = Achievement::AchievementStatus::Unlocked;
  }
  for (auto _ : state) {
    auto next = manager.GetNextAchievements();
    benchmark::DoNotOptimize(next.data());
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("per list");
}
BENCHMARK(BM_GetNextAchievements)->Unit(benchmark::kMicrosecond);

}  // namespace
