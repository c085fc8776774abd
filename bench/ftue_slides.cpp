// The intro slides opened through their node, paged to the last slide by the scroll view, and
// closed by the play button, 100 times. Reports the time of one cycle, and fails when the master
// bus or the modal layer do not come back to what they held before.
#include <benchmark/benchmark.h>

#include <any>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/iscreen_flow.h"
#include "navigation/core/manager.h"
#include "navigation/core/modal_channel.h"
#include "navigation/core/modal_templates.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/node_transitions_view_model.h"
#include "navigation/core/qf_screen.h"
#include "navigation/core/resource_loader.h"
#include "navigation/core/slot_channel.h"
#include "navigation/core/slot_manager.h"
#include "platform/render/screen.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/system/log_sink.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "ui/ftue_navigation_channel.h"
#include "ui/ftue_storage.h"
#include "ui/tutorial/ftue_node.h"
#include "ui/tutorial/ftue_storage_default_mobile.h"
#include "ui/tutorial/ftue_view_model.h"
#include "ui/widgets/custom_canvas_scaler.h"
#include "ui/widgets/horizontal_scroll_snap.h"

namespace {

using namespace Quenfold;
using platform::SceneObject;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kCycles = 100;
// 70 frames are about 1.17 s of engine time. A cycle settles five times (open, three pages,
// close), which makes 350 frames, or 35,000 for the 100 measured cycles.
constexpr int kSettleFrames = 70;

struct SlidesScreen : QFScreen {
  SlidesScreen() : QFScreen(false, ScreenType::Modal) {}
};

// The smallest flow that makes the slides reachable: it registers one node and lists no screens.
// The node is borrowed, so it must outlive the manager that holds this flow.
class Flow : public Navigation::IScreenFlow {
 public:
  explicit Flow(Navigation::Node* node) : node_(node) {}
  void Setup(Navigation::Manager&, IEventBus& bus) override {
    // The text is spelled like the screen struct that the cycle opens; rename both together.
    bus.Publish(std::make_shared<StickyChannel::RegisterNode>("SlidesScreen", node_));
  }
  const ScreenTable& GetScreens() override { return screens_; }

 private:
  Navigation::Node* node_;
  ScreenTable screens_;
};

// Only the comparison of two calls matters, not the number itself. A message type missing from
// this sum is not watched, so add any new one that the slides or their modal subscribe to.
int MasterSubscriptions() {
  IEventBus& bus = EventBus::Instance();
  return bus.GetNumberOfListeners<NavigationChannel::Open>() + bus.GetNumberOfListeners<NavigationChannel::Close>() +
         bus.GetNumberOfListeners<SlotChannel::AttachModal>() + bus.GetNumberOfListeners<SlotChannel::DetachModal>() +
         bus.GetNumberOfListeners<StickyChannel::ProviderRequestAsync<IFtueStorage>>() +
         bus.GetNumberOfListeners<Events::ModalChannel::AtModalTouchClose>();
}

// Counts all descendants but not the object itself: a layer with one child that has two children
// gives 1 + 2 = 3. Null entries in the child list are skipped.
int ObjectsUnder(const SceneObject* object) {
  int count = 0;
  for (const auto& child : object->Children()) {
    if (child) count += 1 + ObjectsUnder(child.get());
  }
  return count;
}

void BM_OpenPageAndCloseTheSlides(benchmark::State& state) {
  platform::LogSink::Capture quiet;
  platform::Screen::SetSize(1080, 1920);
  EventBus::ResetForTests();
  {
    platform::Engine engine;
    auto bundle = std::make_shared<RuntimeFeatureBundle>();
    ModalTemplates::Register(*bundle);
    FTUENode::RegisterTemplates(*bundle);
    SceneObject* root = platform::CreateUiObject(SlotManager::kNavManagerName);
    root->AddComponent<platform::Canvas>();
    auto* scaler = root->AddComponent<UI::CustomCanvasScaler>();
    scaler->SetUiScaleMode(platform::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    // Equal to the screen size set above, so width and height ratios are both 1 and the slides are
    // laid out at their reference size.
    scaler->SetReferenceResolution({1080.0f, 1920.0f});
    // The layer is both where the cycle looks for the scroll view and what the object count walks,
    // so the slides have to open beneath it.
    SceneObject* layer = platform::CreateUiObject("CanvasModal", scaler->GetScaledHolder());
    platform::RectTransform::Of(layer)->Stretch();
    SceneObject* services = SceneObject::Create("Navigation");
    services->AddComponent<ResourceLoader>(nullptr, bundle);
    services->AddComponent<SlotManager>();
    services->AddComponent<Navigation::NodeTransitionsViewModel>();
    FtueStorageDefaultMobileMemory storage;
    EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<IFtueStorage>>(&storage));
    // Declared before the manager, so it is destroyed after the manager and the flow that point to
    // it.
    FTUENode node;
    Navigation::Manager manager(std::make_shared<Flow>(&node));
    manager.Setup();
    engine.Tick(kFrame);

    IEventBus& bus = EventBus::Instance();
    const auto settle = [&engine] {
      for (int f = 0; f < kSettleFrames; ++f) engine.Tick(kFrame);
    };
    // One open, page to the end and close; false when the slides did not page.
    const auto cycle = [&] {
      bus.Publish(NavigationChannel::Open(std::make_shared<SlidesScreen>(), std::any(true)));
      settle();
      auto found = layer->GetComponentsInChildren<HorizontalScrollSnap>();
      // None means the slides did not open, and two or more that earlier ones are still there.
      // This return skips the close, so the layer is left as it is and no further cycle should
      // follow.
      if (found.size() != 1) return false;
      // Three steps take the view from page 0 to page 3, the last of four. Settling after each
      // lets one page movement end before the next is asked for.
      for (int page = 0; page < 3; ++page) {
        found[0]->NextScreen();
        settle();
      }
      // Read before the play button is touched: closing removes the slides, and the found pointer
      // must not be used after that.
      const bool last = found[0]->CurrentScreen() == 3;
      found[0]->GetSceneObject()->GetComponent<RAVazuruzud::FTUEViewModel>()->AtPlayBtnTouched();
      settle();
      return last;
    };
    bool paged = cycle();  // the slot is made once, by the first opening
    const int before = MasterSubscriptions();
    const int objectsBefore = ObjectsUnder(layer);
    std::int64_t cycles = 0;
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state) {
      // The first failed cycle ends the loop, and if the warm-up cycle failed no cycle is run at
      // all.
      for (int i = 0; i < kCycles && paged; ++i) paged = cycle();
      cycles += kCycles;
    }
    // The benchmark library keeps the first error it is given, so a paging failure is reported
    // ahead of the leftovers it may cause.
    if (!paged) state.SkipWithError("the slides did not page to the last one");
    if (MasterSubscriptions() != before) state.SkipWithError("the master bus kept subscriptions of closed slides");
    if (ObjectsUnder(layer) != objectsBefore) state.SkipWithError("the modal layer kept objects of closed slides");
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - started;
    state.counters["us_per_cycle"] = spent.count() / static_cast<double>(cycles);
    // Both ends are reported, so the size of a leak can be read off: one subscription kept per
    // cycle shows as 100 more after than before.
    state.counters["subscriptions_before"] = before;
    state.counters["subscriptions_after"] = MasterSubscriptions();
    state.counters["objects_before"] = objectsBefore;
    state.counters["objects_after"] = ObjectsUnder(layer);
  }
  // Outside the block on purpose: the manager, node, storage and engine are gone before the bus is
  // cleared.
  EventBus::ResetForTests();
  platform::Screen::ResetForTests();
}
// One iteration is already 100 cycles, so the time column is for all of them and also contains no
// warm-up cycle.
BENCHMARK(BM_OpenPageAndCloseTheSlides)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
