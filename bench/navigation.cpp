// Opening a screen whose node shows a modal, and closing it again: the navigation manager, the
// slot manager building the modal frame around a content template, the node transitions, the
// frame's close, and the end-of-frame destroy. Reports the time of one open and close, and fails
// when the master bus does not come back to the subscriptions it started with.
#include <benchmark/benchmark.h>

#include <any>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/util/logger.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/iscreen_flow.h"
#include "navigation/core/manager.h"
#include "navigation/core/modal_channel.h"
#include "navigation/core/modal_insertable.h"
#include "navigation/core/modal_templates.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/node.h"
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
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/widgets/custom_canvas_scaler.h"

namespace {

using namespace Quenfold;
using platform::SceneObject;

constexpr float kFrame = 1.0f / 60.0f;
// Open and close cycles in one benchmark iteration; with the three iterations fixed at the
// registration below, a run makes 3,000 of them.
constexpr int kScreens = 1000;

struct PanelScreen : QFScreen {
  PanelScreen() : QFScreen(false, ScreenType::Modal) {}
};

// Accepts every open and attaches one modal. The benchmark keeps a single instance for all cycles
// and reaches the modal of the current open through modalView().
class PanelNode : public Navigation::Node {
 public:
  bool IsValid(const std::any&) override { return true; }
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any&) override {
    // The slug has to lead to the template the benchmark adds to the bundle under "bench",
    // "default" and "panel", so the feature slug below and those names must change together.
    AttachModalWithCallback(GetResourceSlug("panel"), screen);
  }
  void Deattach(const std::shared_ptr<QFScreen>&, const std::any&) override {}
  std::string GetFeatureSlug() override { return "bench"; }
};

// Ties the screen to the node by name over the bus. The node is held as a raw pointer and not
// owned, so it must outlive the manager that holds this flow.
class Flow : public Navigation::IScreenFlow {
 public:
  explicit Flow(Navigation::Node* node) : node_(node) {}
  void Setup(Navigation::Manager&, IEventBus& bus) override {
    bus.Publish(std::make_shared<StickyChannel::RegisterNode>("PanelScreen", node_));
  }
  // The table stays empty: the RegisterNode event is the flow's whole registration.
  const ScreenTable& GetScreens() override { return screens_; }

 private:
  Navigation::Node* node_;
  ScreenTable screens_;
};

// Sums the listeners of the eight event types that opening and closing a modal goes through. If
// each closed modal left one behind, the sum would be 3,000 higher after a run.
int MasterSubscriptions() {
  IEventBus& bus = EventBus::Instance();
  return bus.GetNumberOfListeners<NavigationChannel::Open>() + bus.GetNumberOfListeners<NavigationChannel::Close>() +
         bus.GetNumberOfListeners<NavigationChannel::AutoOpen>() +
         bus.GetNumberOfListeners<NavigationChannel::AutoClose>() +
         bus.GetNumberOfListeners<SlotChannel::AttachModal>() + bus.GetNumberOfListeners<SlotChannel::DetachModal>() +
         bus.GetNumberOfListeners<SlotChannel::AfterAttach>() +
         bus.GetNumberOfListeners<Events::ModalChannel::AtModalTouchClose>();
}

void BM_OpenAndCloseScreensWithTheirModals(benchmark::State& state) {
  platform::LogSink::Capture quiet;  // debug lines would measure the log, not the navigation
  platform::Screen::SetSize(1080, 1920);
  // Starts from an empty bus, so listeners left by another benchmark in the process neither
  // receive these events nor enter the count.
  EventBus::ResetForTests();
  {
    // The inner block destroys the manager, then the node, then the engine, before the bus and the
    // screen size are reset below.
    platform::Engine engine;
    auto bundle = std::make_shared<RuntimeFeatureBundle>();
    ModalTemplates::Register(*bundle);
    // Runs when content is built under a parent, so each call makes a fresh tree and returns its
    // root. It captures nothing and can be called at any time.
    bundle->AddTemplate("bench", "default", "panel", [](SceneObject* parent) {
      SceneObject* content = platform::CreateUiObject("panel", parent);
      content->AddComponent<Modals::ModalInsertable>()->labels = std::vector<std::string>{"slot_panel"};
      SceneObject* panel = platform::CreateUiObject("Panel", content);
      platform::RectTransform::Of(panel)->SetSizeDelta({800.0f, 1000.0f});
      panel->AddComponent<platform::Image>();
      return content;
    });
    SceneObject* root = platform::CreateUiObject(SlotManager::kNavManagerName);
    root->AddComponent<platform::Canvas>();
    auto* scaler = root->AddComponent<UI::CustomCanvasScaler>();
    scaler->SetUiScaleMode(platform::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    // Same size as the screen set above, so the scale ratio is 1080/1080 = 1920/1920 = 1 and the
    // panel keeps its 800 by 1000.
    scaler->SetReferenceResolution({1080.0f, 1920.0f});
    // The modal canvas goes under the scaler's holder, not directly under the root, so that modals
    // are scaled with it.
    platform::RectTransform::Of(platform::CreateUiObject("CanvasModal", scaler->GetScaledHolder()))->Stretch();
    SceneObject* services = SceneObject::Create("Navigation");
    services->AddComponent<ResourceLoader>(nullptr, bundle);
    services->AddComponent<SlotManager>();
    services->AddComponent<Navigation::NodeTransitionsViewModel>();
    PanelNode node;
    // Declared after the node so that it is destroyed first; the flow inside it points at the
    // node.
    Navigation::Manager manager(std::make_shared<Flow>(&node));
    manager.Setup();
    // One frame before the clock starts, so the first-frame work of the new components is not
    // timed.
    engine.Tick(kFrame);

    IEventBus& bus = EventBus::Instance();
    // Taken after the set-up, so the lasting subscriptions of the managers belong to the baseline
    // and only what the cycles leave behind shows as a difference.
    const int before = MasterSubscriptions();
    std::int64_t cycles = 0;
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state) {
      for (int i = 0; i < kScreens; ++i) {
        // Each cycle opens a new screen object. The modal has to be attached by the time Publish
        // returns, since the next line uses modalView() without a check.
        bus.Publish(NavigationChannel::Open(std::make_shared<PanelScreen>()));
        node.modalView()->Finish();  // no out animation: the screen closes at once
        // Ticking in each cycle also keeps closed frames from piling up until the loop ends.
        engine.Tick(kFrame);         // the frame goes at the end of the frame
      }
      cycles += kScreens;
    }
    if (MasterSubscriptions() != before) state.SkipWithError("the master bus kept subscriptions of closed screens");
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - started;
    // Averages over cycles, not iterations: 6,000 microseconds for 3,000 cycles gives 2.
    state.counters["us_per_open_close"] = spent.count() / static_cast<double>(cycles);
    state.counters["subscriptions_before"] = before;
    state.counters["subscriptions_after"] = MasterSubscriptions();
  }
  EventBus::ResetForTests();
  platform::Screen::ResetForTests();
}
BENCHMARK(BM_OpenAndCloseScreensWithTheirModals)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
