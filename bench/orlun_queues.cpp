// The Orlun flow's game-start and game-end queues walked over a resting screen: every node of
// each queue asked whether it may open (none may without its feature's managers) and the queue
// handed back. Reports the time of one walk of both queues, and fails when a walk does not come
// back to the resting screen or the master bus does not come back to the subscriptions it
// started with (a node subscribes once, when built, not at each test).
#include <benchmark/benchmark.h>

#include <any>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/modules/qf_module_channel.h"
#include "navigation/core/manager.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/modal_insertable.h"
#include "navigation/core/node.h"
#include "navigation/core/qf_screen.h"
#include "navigation/core/resource_loader.h"
#include "navigation/core/slot_channel.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "navigation/nodes/tournament_transition_nodes.h"
#include "navigation/orlun/orlun_screen_flow.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/system/log_sink.h"
#include "platform/ui/rect_transform.h"
#include "round/game_channel.h"
#include "support/test_module_manager.h"

namespace {

using namespace Quenfold;
using QF = RAVazuruzud::QFNavigationChannel;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWalks = 1000;

struct RestingScreen : QFScreen {
  RestingScreen() : QFScreen(false) {}
};

// What the queues come back to.
class RestingNode : public Navigation::Node {
 public:
  bool IsValid(const std::any&) override { return true; }
  void Attach(const std::shared_ptr<QFScreen>&, const std::any&) override {}
  void Deattach(const std::shared_ptr<QFScreen>&, const std::any&) override {}
  std::string GetFeatureSlug() override { return "bench"; }
};

// Opens the queue and closes each screen it shows (the transitions, which close themselves at the
// end of their animation in the game) until it hands back; answers how many it showed.
int Walk(Navigation::Manager& manager, const std::shared_ptr<QFScreen>& meta) {
  IEventBus& bus = EventBus::Instance();
  bus.Publish(NavigationChannel::Open(meta));
  int shown = 0;
  for (const Navigation::NavObject* top = manager.GetNavStack().Last(); top && !top->IsMeta() && top->navScreen->name() != "RestingScreen";
       top = manager.GetNavStack().Last()) {
    bus.Publish(NavigationChannel::Close(top->navScreen));
    if (++shown > 100) break;  // a screen that does not close
  }
  return shown;
}

int MasterSubscriptions() {
  IEventBus& bus = EventBus::Instance();
  return bus.GetNumberOfListeners<NavigationChannel::Open>() + bus.GetNumberOfListeners<NavigationChannel::Close>() +
         bus.GetNumberOfListeners<NavigationChannel::Continue>() +
         bus.GetNumberOfListeners<SlotChannel::AttachModal>() + bus.GetNumberOfListeners<SlotChannel::DetachModal>() +
         bus.GetNumberOfListeners<StickyChannel::RegisterNode>() +
         bus.GetNumberOfListeners<QFModuleChannel::ModulesLoadFinished>() +
         bus.GetNumberOfListeners<GameChannel::StartGame>() + bus.GetNumberOfListeners<GameChannel::StopGame>() +
         bus.GetNumberOfListeners<GameChannel::TheGameHasFinished>();
}

void BM_WalkTheOrlunGameStartAndGameEndQueues(benchmark::State& state) {
  platform::LogSink::Capture quiet;  // the nodes' refusals would measure the log
  EventBus::ResetForTests();
  Navigation::Manager::ResetForTests();
  {
    platform::Engine engine;
    // No feature's module: every node that needs one declines.
    TestModuleManager modules;
    // The round transitions' frames: the queues show them; no slot manager places them.
    auto bundle = std::make_shared<RuntimeFeatureBundle>();
    for (const char* transition : {Navigation::TournamentStartTransitionNode::kFeatureSlug,
                                   Navigation::TournamentEndTransitionNode::kFeatureSlug}) {
      bundle->AddTemplate(transition, "default", transition, [](platform::SceneObject* parent) {
        platform::SceneObject* content = platform::CreateUiObject("transition", parent);
        content->AddComponent<Modals::ModalInsertable>()->labels = std::vector<std::string>{"slot_transition"};
        return content;
      });
    }
    platform::SceneObject::Create("Navigation")->AddComponent<ResourceLoader>(nullptr, bundle);
    auto flow = std::make_shared<Orlun::OrlunScreenFlow>();
    Navigation::Manager manager(flow);
    manager.Setup();
    RestingNode resting;
    manager.RegisterNode("RestingScreen", &resting);
    IEventBus& bus = EventBus::Instance();
    bus.Publish(NavigationChannel::Open(std::make_shared<RestingScreen>()));
    engine.Tick(kFrame);
    // A first walk of each, so every node has made what it keeps.
    const auto gameStart = std::make_shared<QF::GameStartMetaScreen>();
    const auto gameEnd = std::make_shared<QF::GameEndMetaScreen>();
    const int shownPerWalk = Walk(manager, gameStart) + Walk(manager, gameEnd);
    engine.Tick(kFrame);

    const int before = MasterSubscriptions();
    const int depth = manager.GetNavStack().Count();
    std::int64_t walks = 0;
    bool handedBack = true;
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state) {
      for (int i = 0; i < kWalks; ++i) {
        const int shown = Walk(manager, gameStart) + Walk(manager, gameEnd);
        handedBack = handedBack && shown == shownPerWalk && manager.GetNavStack().Count() == depth;
      }
      engine.Tick(kFrame);
      walks += kWalks;
    }
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - started;
    if (!handedBack) state.SkipWithError("a queue did not hand back to the resting screen");
    if (MasterSubscriptions() != before) state.SkipWithError("walking the queues changed the master bus's subscriptions");
    state.counters["us_per_walk"] = spent.count() / static_cast<double>(walks);
    state.counters["subscriptions_before"] = before;
    state.counters["subscriptions_after"] = MasterSubscriptions();
    state.counters["screens_shown_per_walk"] = shownPerWalk;
    state.counters["stack_depth"] = static_cast<double>(manager.GetNavStack().Count());
  }
  Navigation::Manager::ResetForTests();
  EventBus::ResetForTests();
}
BENCHMARK(BM_WalkTheOrlunGameStartAndGameEndQueues)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
