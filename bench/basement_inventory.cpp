// Opening and closing the basement inventory from the warm pool: the real node, its templates and
// the run's storage behind the navigation manager and the slot manager; each showing builds six
// tiles from the pool and gives them back when the modal has gone. Reports the time of one showing
// and the allocations of one showing once the pool and the frame's caches are warm.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <any>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "support/allocation_counter.h"

#include "basement/basement_qf_module.h"
#include "basement/inventory/basement_inventory_modal.h"
#include "basement/storage/basement_player_storage.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/storage/key_value_settings.h"
#include "core/storage/qf_player_prefs.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/iscreen_flow.h"
#include "navigation/core/manager.h"
#include "navigation/core/modal_channel.h"
#include "navigation/core/modal_templates.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/node.h"
#include "navigation/core/node_transitions_view_model.h"
#include "navigation/core/qf_screen.h"
#include "navigation/core/resource_loader.h"
#include "navigation/core/slot_manager.h"
#include "navigation/flows/basement_navigation_channel.h"
#include "platform/render/screen.h"
#include "platform/scene/engine.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "platform/system/log_sink.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "services/localization/language.h"
#include "ui/widgets/custom_canvas_scaler.h"

namespace {

using namespace Quenfold;
using platform::SceneObject;

constexpr float kInventoryFrame = 1.0f / 60.0f;
// Showings in one benchmark iteration. The benchmark runs a single iteration, so this is also the
// number the averages rest on.
constexpr int kShowings = 1000;
constexpr int kWarmShowings = 20;
// The modal fades in and out in 0.2 s each; this many frames see it in, closed and gone.
constexpr int kFramesIn = 16;
// At 60 frames a second a 0.2 s fade takes 12 frames, so 16 leave four to spare. A longer fade
// needs both counts raised, or the tiles are counted too early and the next showing opens over a
// modal that is still closing.
constexpr int kFramesOut = 16;

// Reports an active run whatever the stored values say, so the benchmark need not start a real
// one.
class InventoryBenchRun : public BasementPlayerStorage {
 public:
  explicit InventoryBenchRun(BasementQFModule* module) : BasementPlayerStorage(module) {}
  bool IsActive() const override { return true; }
};

// The screen under the inventory, so that closing it goes back to something.
struct InventoryBenchRoot : QFScreen {
  InventoryBenchRoot() : QFScreen(false, ScreenType::Screen) {}
};

// A node that accepts any payload and attaches nothing, so the screen underneath adds no view of
// its own to the figures.
class InventoryBenchRootNode : public Navigation::Node {
 public:
  InventoryBenchRootNode() { hasModal = false; }
  bool IsValid(const std::any&) override { return true; }
  void Attach(const std::shared_ptr<QFScreen>&, const std::any&) override {}
  void Deattach(const std::shared_ptr<QFScreen>&, const std::any&) override {}
  std::string GetFeatureSlug() override { return "bench"; }
};

// Tells the navigation manager about the two nodes the benchmark needs: the real inventory node,
// which it borrows, and the empty root node, which it owns.
class InventoryFlow : public Navigation::IScreenFlow {
 public:
  // The pointer is not owned. The benchmark declares the node before the manager that holds this
  // flow, so the node is destroyed after it.
  explicit InventoryFlow(Navigation::Node* node) : node_(node) {}
  // Both nodes are announced over the bus by screen name. The root node is registered by its
  // address inside this object, so the flow has to live as long as the registration is used.
  void Setup(Navigation::Manager&, IEventBus& bus) override {
    bus.Publish(std::make_shared<StickyChannel::RegisterNode>(BasementInventoryNode::kScreenName, node_));
    bus.Publish(std::make_shared<StickyChannel::RegisterNode>("InventoryBenchRoot", &rootNode_));
  }
  // Stays empty, because the screens are made known through the registrations in Setup.
  const ScreenTable& GetScreens() override { return screens_; }

 private:
  Navigation::Node* node_;
  InventoryBenchRootNode rootNode_;
  ScreenTable screens_;
};

// Replaces global state (screen size, preferences, language, run speed, storage instance) for the
// length of the run. Everything that points at local objects is undone before those objects go.
void BM_OpenAndCloseTheInventory(benchmark::State& state) {
  platform::LogSink::Capture quiet;  // debug lines would measure the log
  // The same size as the scaler's reference resolution below, so the canvas is laid out at a ratio
  // of 1.
  platform::Screen::SetSize(1080, 1920);
  EventBus::ResetForTests();
  QFPlayerPrefs::ResetForTests();
  KeyValueSettings::ResetForTests();
  BasementQFModule::runSpeed = [] { return BasementEventType::Quick; };
  platform::Application::SetSystemLanguageForTests("EN");
  // Created after the system language is set, so that it can start from that language and not from
  // the machine's.
  Language::Create<Language>();
  {
    platform::Engine engine;
    BasementQFModule module;
    InventoryBenchRun storage(&module);
    // The instance is a local object, so it is cleared again at the end of the block, before the
    // storage is destroyed.
    BasementPlayerStorage::SetInstance(&storage);
    storage.SetEventType(BasementEventType::Quick);
    storage.SetEventSkin(BasementPlayerStorage::EventSkin::Basement);
    storage.SetEventUpgradeStyle(BasementPlayerStorage::UpgradeStyle::GeneratorParts);
    // These values are the state the inventory is shown with. Changing them can change the tiles,
    // and the check after the loop expects at least six.
    storage.SetHealthPoints(60);
    storage.SetRound(6);
    storage.SetGeneratorParts(2);
    auto bundle = std::make_shared<RuntimeFeatureBundle>();
    ModalTemplates::Register(*bundle);
    // Both sets of templates are in the bundle before the resource loader receives it.
    BasementInventoryModal::Register(*bundle);
    SceneObject* root = platform::CreateUiObject(SlotManager::kNavManagerName);
    root->AddComponent<platform::Canvas>();
    auto* scaler = root->AddComponent<UI::CustomCanvasScaler>();
    scaler->SetUiScaleMode(platform::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080.0f, 1920.0f});
    platform::RectTransform::Of(platform::CreateUiObject("CanvasModal", scaler->GetScaledHolder()))->Stretch();
    SceneObject* services = SceneObject::Create("Navigation");
    services->AddComponent<ResourceLoader>(nullptr, bundle);
    services->AddComponent<SlotManager>();
    services->AddComponent<Navigation::NodeTransitionsViewModel>();
    BasementInventoryNode node;
    Navigation::Manager manager(std::make_shared<InventoryFlow>(&node));
    manager.Setup();
    engine.Tick(kInventoryFrame);

    IEventBus& bus = EventBus::Instance();
    // Opened once and left in place: every showing opens over this screen and closes back to it.
    bus.Publish(NavigationChannel::Open(std::make_shared<InventoryBenchRoot>()));
    engine.Tick(kInventoryFrame);
    // Starts at the expected number and can only fall. One showing with 4 tiles leaves it at 4,
    // even if all later ones have 6; more than six would go unnoticed.
    std::size_t fewestTiles = 6;
    auto showOnce = [&] {
      bus.Publish(NavigationChannel::Open(std::make_shared<BasementNavigationChannel::InventoryScreen>(QFScreen::ScreenType::Modal)));
      for (int f = 0; f < kFramesIn; ++f) engine.Tick(kInventoryFrame);
      // Counted with the modal fully open, before it is closed. The lookup is part of the showing,
      // so its cost is in the figures.
      fewestTiles = std::min(fewestTiles, root->GetComponentsInChildren<BasementInventoryTile>().size());
      if (auto* modal = root->GetComponentInChildren<BasementInventoryModal>()) {
        Events::ModalChannel::AtModalTouchClose close(false);
        // The close is handed straight to the modal as a touch outside it would be, without going
        // through the bus. With no modal found the step is skipped, and the tile count has already
        // recorded the gap.
        modal->AtModalClickClose(close);
      }
      for (int f = 0; f < kFramesOut; ++f) engine.Tick(kInventoryFrame);
    };
    // Warm-up showings are neither timed nor counted for allocations, but they do feed
    // fewestTiles, so a short one among them also fails the run.
    for (int i = 0; i < kWarmShowings; ++i) showOnce();
    std::int64_t showings = 0;
    std::int64_t allocations = 0;
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state) {
      for (int i = 0; i < kShowings; ++i) {
        // Read around each showing, so only allocations made on this thread during a showing are
        // added up.
        const std::int64_t before = AllocationCounter::OnThisThread();
        showOnce();
        allocations += AllocationCounter::OnThisThread() - before;
      }
      showings += kShowings;
    }
    // Looks only at the end state: the last showing's closing frames have run, so a modal still in
    // the tree did not go away.
    if (root->GetComponentInChildren<BasementInventoryModal>() != nullptr) state.SkipWithError("the inventory did not close");
    if (fewestTiles < 6) state.SkipWithError("a showing had fewer than six tiles");
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - started;
    // Real time, not simulated. A showing steps through 32 frames, about 0.53 s of game time, as
    // fast as they can be computed; 3.2 ms here would mean 0.1 ms a frame.
    state.counters["ms_per_showing"] = spent.count() / static_cast<double>(showings);
    state.counters["allocs_per_showing"] = static_cast<double>(allocations) / static_cast<double>(showings);
    state.counters["frames_per_showing"] = kFramesIn + kFramesOut;
    BasementPlayerStorage::SetInstance(nullptr);
  }
  // The resets wait until the block has closed, when the manager, the storage and the engine no
  // longer exist to use what is being cleared.
  platform::ObjectPool::ResetForTests();
  Language::ResetForTests();
  BasementQFModule::runSpeed = nullptr;
  EventBus::ResetForTests();
  platform::Screen::ResetForTests();
}
BENCHMARK(BM_OpenAndCloseTheInventory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
