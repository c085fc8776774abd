// The Orlun floor generator: every choice of floors 1 to 10,000 of one run (new item, layout, item,
// architecture and boxes collections, palette, stair), as the view makes them when it builds a
// floor. Reported as time per floor (us_per_floor).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "core/base/qf_model.h"
#include "core/bus/event_bus.h"
#include "core/modules/iqf_module_manager.h"
#include "core/modules/qf_module_channel.h"
#include "core/storage/key_value_settings.h"
#include "orlun/floors/orlun_manager_office.h"
#include "orlun/history/orlun_item_unlock_history_manager.h"
#include "orlun/items/orlun_item_storage.h"
#include "orlun/level/orlun_level_qf_module_master.h"
#include "orlun/level/orlun_resources.h"
#include "orlun/storage/player_storage_orlun_cache_and_dxl.h"
#include "platform/system/application.h"

namespace {

using namespace Quenfold;

// The level module with the collections a player owns outside the events.
class BenchModules : public IQFModuleManager, public ListenerOwner {
 public:
  // The settings are written before the listener is added, so whoever receives this manager over
  // the bus already sees the unlocked collections.
  BenchModules() {
    level.unlocked_item_collections.OverwriteValue(
        "ModernCollection,RetroCollection,NordicCollection,IndustrialCollection,BotanicalCollection,ArchitectureCollection");
    // The cast picks the ListenerOwner base as the owner's address; the destructor removes by the
    // same cast, and the two must match for the removal to find this listener.
    EventBus::Instance().AddListener<QFModuleChannel::GetModuleManager>(
        static_cast<ListenerOwner*>(this), [this](QFModuleChannel::GetModuleManager& e) { e.SetModuleManager(this); });
  }
  // Stops answering requests first, then makes both base classes drop their pointer to this
  // object, which would otherwise dangle into the next benchmark.
  ~BenchModules() override {
    EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this));
    QFModel::ForgetModuleManager(this);
    QFBehaviour::ForgetModuleManager(this);
  }
  QFModule* FindModuleBySlug(const std::string& slug) override { return TryFindModuleBySlug(slug); }
  // Knows the level module alone; any other slug gives null, also through FindModuleBySlug, so
  // callers must be ready for that.
  QFModule* TryFindModuleBySlug(const std::string& slug) override { return slug == level.Slug() ? &level : nullptr; }
  OrlunLevelQFModuleMaster level;
};

// Everything one run needs, on a data folder of its own. The modules member is built before the
// constructor's body runs, so the manager can already be requested when the storage, office and
// items are created there.
struct Run {
  Run() {
    // mkdtemp writes the unique name over the six X characters in place, which is why the pattern
    // is a modifiable string and not a literal.
    std::string pattern = (std::filesystem::temp_directory_path() / "qf-bench-XXXXXX").string();
    folder = ::mkdtemp(pattern.data());
    // Set before the storage is created, so that its data goes to the temporary folder.
    platform::Application::SetPersistentDataPath(folder);
    storage = std::make_unique<PlayerStorageOrlunCacheAndDXL>();
    storage->SetTotalGaveUp(1);
    office = OrlunManagerOffice::Create("default");
    items = OrlunItemStorage::Create();
    // Created ahead of the unlocks below, so it exists when they happen.
    history = std::make_unique<OrlunItemUnlockHistoryManager>();
    // A few new items, so the unlock history and the layout fit are exercised too.
    for (const char* id : {"retro_radio_1", "nordic_candle_1", "industrial_gear_3", "botanical_orchid_3"}) items->UnlockItem(id);
    // Loads after the unlocks, so the four new items are part of what is loaded.
    items->LoadItems();
  }
  // Releases the objects by hand in reverse order of creation, because members would otherwise die
  // only after this body, when the settings are reset and the folder is gone. The modules go last,
  // with the members.
  ~Run() {
    history.reset();
    items.reset();
    office.reset();
    storage.reset();
    KeyValueSettings::ResetForTests();
    std::filesystem::remove_all(folder);
  }
  std::filesystem::path folder;
  BenchModules modules;
  std::unique_ptr<PlayerStorageOrlunCacheAndDXL> storage;
  std::unique_ptr<OrlunManagerOffice> office;
  std::unique_ptr<OrlunItemStorage> items;
  std::unique_ptr<OrlunItemUnlockHistoryManager> history;
};

void BM_GenerateFloors1To10000(benchmark::State& state) {
  Run run;
  OrlunManagerOffice& office = *run.office;
  // A fixed seed, so every iteration asks for the same 10,000 floors and runs can be compared.
  constexpr int kSeed = 4242;
  constexpr int kFloors = 10'000;
  std::size_t chosen = 0;
  for (auto _ : state) {
    for (int n = 1; n <= kFloors; ++n) {
      // The new items are shuffled before the floor's other choices, and the layout is picked
      // before the boxes, which take it as an argument.
      office.ShuffleNewItems(n, kSeed);
      const OrlunLayout* layout = n == 1 ? office.GetRandomGroundLayoutPrefabBasedOnWeight(n, kSeed)
                                         : office.GetRandomFloorLayoutPrefabBasedOnWeight(n, kSeed);
      const OrlunCollectionKeeper* items = office.GetRandomCollectionBasedOnWeight(n, kSeed);
      const OrlunCollectionKeeper* architecture = office.GetRandomArchitectureCollectionBasedOnWeight(n, kSeed);
      // Boxes and palette take one combined number, 4243 for floor 1 and 14242 for floor 10,000,
      // where the other choices take floor and seed apart.
      const OrlunCollectionKeeper* boxes = office.GetRandomBoxesCollectionBasedOnWeight(n + kSeed, layout);
      const OrlunColorPalette* palette = office.GetRandomColorPaletteBasedOnWeight(n + kSeed);
      // Adds one for each choice that is not null, up to five a floor; using the results keeps the
      // calls from being optimized away.
      chosen += (layout != nullptr) + (items != nullptr) + (architecture != nullptr) + (boxes != nullptr) + (palette != nullptr);
      // Here the seed comes first and the floor second, the reverse of the calls above.
      benchmark::DoNotOptimize(office.GetStairPositionForFloor(kSeed, n));
    }
  }
  benchmark::DoNotOptimize(chosen);
  // Floors per microsecond, inverted: microseconds per floor.
  state.counters["us_per_floor"] = benchmark::Counter(static_cast<double>(state.iterations()) * kFloors / 1e6,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// The time column covers all 10,000 floors of an iteration: 20 ms there means 2 microseconds per
// floor.
BENCHMARK(BM_GenerateFloors1To10000)->Unit(benchmark::kMillisecond);

}  // namespace
