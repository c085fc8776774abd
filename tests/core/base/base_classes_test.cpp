/*
 * Checks what components and models get from their base classes QFBehaviour and QFModel: logging,
 * the event bus, scene lookups, delayed calls and routines. Probe and Model are thin subclasses
 * that expose this behaviour, and engine steps drive everything that depends on frames. Components
 * are owned by scene objects and get their bus at Start, so a probe is created and then stepped
 * once before its bus is used. Models live outside the scene and borrow a ModelAnimator found in
 * it to run their routines.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "core/app/qf_module_manager_mockup.h"
#include "core/base/model_animator.h"
#include "core/base/qf_behaviour.h"
#include "core/base/qf_model.h"
#include "core/bus/event_bus.h"
#include "core/modules/qf_module_channel.h"
#include "core/util/invariant_text.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/worker.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "support/core_fixture.h"

namespace Quenfold {
namespace {

using platform::LogLevel;

struct Ping : GameEvent {};

// A scaler that keeps its content under a holder, as the screen-fitting scaler does.
class HolderScaler : public platform::CanvasScaler {
 public:
  platform::SceneObject* ContentHolder() override { return holder; }
  platform::SceneObject* holder = nullptr;
};

// Makes inherited behaviour observable: it counts the Ping events that reach it and exposes the
// bus it was given.
class Probe : public QFBehaviour {
 public:
  int pings = 0;
  bool fired = false;
  IEventBus* Bus() const { return eventBus; }

 protected:
  void Start() override {
    // The base Start has to run first, because the listener below is added through eventBus.
    QFBehaviour::Start();
    // Registered with this as owner. Probe has no removal code of its own, so leaving the bus on
    // destruction is up to the base class.
    eventBus->AddListener<Ping>(this, [this](Ping&) { ++pings; });
  }
};

class Model : public QFModel {};
class PlainQFModule : public QFModule {};

class BaseClassesTest : public CoreTest {
 protected:
  // The returned reference belongs to the scene object and dangles once that object is destroyed.
  Probe& MakeProbe(const char* name = "Probe") {
    auto* probe = platform::SceneObject::Create(name)->AddComponent<Probe>();
    Step();  // runs Start
    return *probe;
  }
};

TEST_F(BaseClassesTest, TheDebugLineShowsGameTimeLabelAndArguments) {
  // MakeProbe steps one more frame after this tick, which is why the expected time below is 12.5
  // plus kFrame.
  engine().Tick(12.5f);
  Probe& probe = MakeProbe();
  Model model;
  logs.Clear();
  probe.Log("QFModuleManager", "x");  // logging is off by default for components
  probe.enabledLogging = true;
  probe.Log("QFModuleManager", "x");
  probe.Log("Label");
  // Each argument gets its own angle brackets, booleans print as True or False, and the class name
  // serves as the label.
  probe.LogWithClassName(1, true, 0.5f);
  model.LogWithClassName(std::string("m"));  // on by default for models
  const float gameTime = engine().GetTime().TimeSinceStart();
  ASSERT_FLOAT_EQ(gameTime, 12.5f + kFrame);
  // No frame passes between the log calls and this line, so one time prefix fits all four expected
  // texts.
  const std::string at = InvariantText::FormatSingle(gameTime) + ": ";
  EXPECT_EQ(logs.Texts(LogLevel::Info), (std::vector<std::string>{at + "QFModuleManager <x>", at + "Label ",
                                                                    at + "Probe <1><True><0.5>", at + "Model <m>"}));

  // The probe and the model both still have logging enabled here, so the empty log below is due to
  // the build no longer being a debug build.
  platform::Application::SetDebugBuildForTests(false);
  Logger::ResetForTests();
  logs.Clear();
  probe.Log("QFModuleManager", "x");
  model.Log("Model");
  EXPECT_TRUE(logs.Lines().empty());
}

TEST_F(BaseClassesTest, WorkerThreadsLogThroughTheMainThread) {
  Probe& probe = MakeProbe();
  probe.enabledLogging = true;
  Model model;
  logs.Clear();
  // The lambda captures locals by reference, so the worker must be joined before the test ends.
  auto worker = platform::StartWorker("LogTest", [&] {
    probe.LogThreadSafe("from worker");
    model.LogErrorThreadSafe("worker failed");
  });
  worker->Join();
  // The worker has finished, yet nothing is logged: its messages wait until the main thread runs
  // the next frame.
  EXPECT_TRUE(logs.Lines().empty());
  Step();
  EXPECT_TRUE(logs.Contains(LogLevel::Info, "Probe <from worker>"));
  EXPECT_EQ(logs.Texts(LogLevel::Error), (std::vector<std::string>{"worker failed"}));
}

TEST_F(BaseClassesTest, DebugExceptionsRaiseOnlyFromComponentsInDebugBuilds) {
  Probe& probe = MakeProbe();
  Model model;
  // In a debug build a component throws where a model only logs at Exception level. In other
  // builds both just log an error, as the second half checks.
  EXPECT_THROW(probe.LogDebugException("bad state"), Exception);
  EXPECT_NO_THROW(model.LogDebugException("bad model"));
  EXPECT_TRUE(logs.Contains(LogLevel::Exception, "bad model"));

  platform::Application::SetDebugBuildForTests(false);
  logs.Clear();
  EXPECT_NO_THROW(probe.LogDebugException("bad state"));
  model.LogDebugException("bad model");
  EXPECT_EQ(logs.Texts(LogLevel::Error), (std::vector<std::string>{"bad state", "bad model"}));
}

TEST_F(BaseClassesTest, FindParentWithNameLooksAtProperAncestorsOnly) {
  auto* root = platform::SceneObject::Create("QFNavManager");
  auto* middle = platform::SceneObject::Create("Middle", root);
  // The leaf shares its parent's name, so a search that wrongly began at the object itself would
  // return the leaf instead of middle.
  auto* leaf = platform::SceneObject::Create("Middle", middle);
  struct Case {
    platform::SceneObject* child;
    const char* name;
    platform::SceneObject* found;
  };
  // The third case starts at middle, whose only ancestor has another name, so its own name must
  // not count. A null child gives null instead of failing.
  const Case cases[] = {
      {leaf, "Middle", middle}, {leaf, "QFNavManager", root}, {middle, "Middle", nullptr},
      {leaf, "Nowhere", nullptr}, {nullptr, "Middle", nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(QFBehaviour::FindParentWithName(c.child, c.name), c.found) << c.name;
}

TEST_F(BaseClassesTest, TheModalLayerIsFoundWhereverTheSceneKeepsIt) {
  using platform::SceneObject;
  struct Scene {
    const char* name;
    // Builds the scene under a fresh top-level object; answers the probe's object and the
    // expected modal layer.
    std::function<std::pair<SceneObject*, SceneObject*>(SceneObject* top)> build;
  };
  // Each layout puts CanvasModal under a different kind of parent: the canvas object itself, the
  // scaler's content holder, or a QFNavManager further up. The button is where the search starts.
  const Scene scenes[] = {
      {"canvas on a top-level object",
       [](SceneObject* top) {
         top->AddComponent<platform::Canvas>();
         auto* modal = SceneObject::Create("CanvasModal", top);
         return std::pair{SceneObject::Create("Button", top), modal};
       }},
      {"canvas object named QFNavManager",
       [](SceneObject* top) {
         auto* nav = SceneObject::Create("QFNavManager", top);
         nav->AddComponent<platform::Canvas>();
         return std::pair{SceneObject::Create("Button", nav), SceneObject::Create("CanvasModal", nav)};
       }},
      {"the scaler's holder",
       [](SceneObject* top) {
         auto* canvas = SceneObject::Create("Canvas", top);
         canvas->AddComponent<platform::Canvas>();
         auto* holder = SceneObject::Create("Scaled", canvas);
         canvas->AddComponent<HolderScaler>()->holder = holder;
         return std::pair{SceneObject::Create("Button", holder), SceneObject::Create("CanvasModal", holder)};
       }},
      {"a QFNavManager above the canvas",
       [](SceneObject* top) {
         // The modal layer hangs from the manager, two levels above the canvas, so looking only
         // below the canvas would miss it.
         auto* nav = SceneObject::Create("QFNavManager", top);
         auto* canvas = SceneObject::Create("Canvas", SceneObject::Create("Screens", nav));
         canvas->AddComponent<platform::Canvas>();
         return std::pair{SceneObject::Create("Button", canvas), SceneObject::Create("CanvasModal", nav)};
       }},
      {"no modal layer",
       [](SceneObject* top) {
         auto* canvas = SceneObject::Create("Canvas", top);
         canvas->AddComponent<platform::Canvas>();
         return std::pair{SceneObject::Create("Button", canvas), static_cast<SceneObject*>(nullptr)};
       }},
  };
  for (const Scene& scene : scenes) {
    logs.Clear();
    auto* top = SceneObject::Create("Top");
    auto [probeObject, expected] = scene.build(top);
    // No frame is stepped before the query, so the lookup has to work before Start has run.
    Probe* probe = probeObject->AddComponent<Probe>();
    EXPECT_EQ(probe->GetCanvasModal(), expected) << scene.name;
    // The error must appear exactly when nothing was found; a successful fallback must stay
    // silent.
    EXPECT_EQ(logs.Contains(LogLevel::Error, "CanvasModal not found in QFNavManager"), expected == nullptr)
        << scene.name;
    // Removed at once, because no step follows that would carry out a deferred Destroy before the
    // next layout is built.
    SceneObject::DestroyImmediate(top);
  }
}

TEST_F(BaseClassesTest, ComponentsTakeTheMasterBusAtStartAndLeaveItWhenDestroyed) {
  Probe& probe = MakeProbe();
  EXPECT_EQ(probe.Bus(), &EventBus::Instance());
  EventBus::Instance().Publish(Ping());
  EXPECT_EQ(probe.pings, 1);
  platform::SceneObject::Destroy(probe.GetSceneObject());
  // Destroy takes effect with the frame, so the listener count is read only after this step.
  Step();
  EXPECT_EQ(EventBus::Instance().GetNumberOfListeners<Ping>(), 0);
}

TEST_F(BaseClassesTest, DelayedCallsAndDelaysFollowGameTimeAndDieWithTheirOwner) {
  Probe& kept = MakeProbe("Kept");
  Probe& dropped = MakeProbe("Dropped");
  kept.DelayedCall(0.1f, [&] { kept.fired = true; });
  // A local instead of the probe's own field, because the probe no longer exists when the result
  // is read.
  bool droppedFired = false;
  dropped.DelayedCall(0.1f, [&] { droppedFired = true; });
  platform::SceneObject::Destroy(dropped.GetSceneObject());
  // Ten frames of 1/60 s are about 0.17 s, past the 0.1 s delay of both calls.
  Step(10);
  EXPECT_TRUE(kept.fired);
  EXPECT_FALSE(droppedFired);

  bool resumed = false;
  engine().GetTime().SetTimeScale(0.5f);
  // The lambda captures nothing and takes its state as parameters. Those are stored in the
  // coroutine frame, whereas captures would die with the temporary lambda at the end of this
  // statement.
  kept.StartRoutine([](Probe& p, bool& done) -> platform::Routine {
    co_await p.Delay(0.5f);
    done = true;
  }(kept, resumed));
  Step(59);  // 0.49 s of game time
  EXPECT_FALSE(resumed);
  // 61 frames at half speed make about 0.51 s. Had the delay ignored the time scale, it would have
  // ended after about 30 frames.
  Step(2);
  EXPECT_TRUE(resumed);
}

TEST_F(BaseClassesTest, ModelsRunRoutinesOnTheSceneHostWhileTheyLive) {
  EXPECT_EQ(QFModel::mono(), nullptr);
  auto model = std::make_unique<Model>();
  // Without a ModelAnimator in the scene there is nothing to run the routine, and starting one
  // throws.
  EXPECT_THROW(model->StartRoutine([]() -> platform::Routine { co_return; }()), NullReferenceException);

  auto* host = platform::SceneObject::Create("AnimationManager");
  auto* animator = host->AddComponent<ModelAnimator>();
  EXPECT_EQ(QFModel::mono(), animator);
  int frames = 0;
  model->StartRoutine([](int& n) -> platform::Routine {
    for (;;) {
      ++n;
      co_await platform::NextFrame();
    }
  }(frames));
  EXPECT_EQ(frames, 1);  // the first step runs at once
  Step(2);
  EXPECT_EQ(frames, 3);
  // The host is still alive here, so the count stops at 3 because the routine ends with its model.
  model.reset();
  Step(2);
  EXPECT_EQ(frames, 3);

  platform::SceneObject::Destroy(host);
  Step();
  EXPECT_EQ(QFModel::mono(), nullptr);  // looked up again, and gone
}

TEST_F(BaseClassesTest, ClearingTheModelCacheAsksTheBusAgain) {
  QFModuleManagerMockup mockup;
  mockup.AddFakeModule(std::make_unique<PlainQFModule>());
  int requests = 0;
  // Counts how often the bus is asked for the module manager, alongside the mockup that answers.
  EventBus::Instance().AddListener<QFModuleChannel::GetModuleManager>(&requests, [&](auto&) { ++requests; });
  PlainQFModule* found = nullptr;
  QFModel::TryGetQFModule(found);
  // The second lookup is served from the cached manager, so the count stays at 1 until
  // ClearModuleMaster drops it.
  QFModel::TryGetQFModule(found);
  EXPECT_EQ(requests, 1);
  QFModel::ClearModuleMaster();
  QFModel::TryGetQFModule(found);
  EXPECT_EQ(requests, 2);
}

}  // namespace
}  // namespace Quenfold
