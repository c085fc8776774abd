/*
 * Runs the module managers over bundles built by hand and checks start order, failures, bus
 * announcements, lookups and remote values. Scripted modules write their starts and closes to a
 * journal, while the fixture writes load messages to a list of events. A test usually adds modules
 * and calls Boot, which puts a bundle loader and a manager on one scene object and steps a frame.
 * From there loading moves on in two ways: a module reports that it has loaded, or another frame
 * is stepped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/app/qf_module_bundle.h"
#include "core/app/qf_module_manager_async.h"
#include "core/app/qf_module_manager_mockup.h"
#include "core/base/qf_behaviour.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/modules/qf_module.h"
#include "core/modules/qf_module_channel.h"
#include "core/modules/split_test_server_data.h"
#include "net/split_test_channel.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "support/bundle_loader.h"
#include "support/core_fixture.h"

namespace Quenfold {
namespace {

using platform::LogLevel;
using State = QFModuleManagerAsync::ModuleLoadState;

// How a scripted start ends. AtOnce and FailAtOnce report inside the call and Throw leaves it
// without a report. Later reports nothing, so the module stays loading until the test calls
// ModuleLoaded itself.
enum class Report { AtOnce, Later, FailAtOnce, Throw };

// A module whose dependencies and start are set by the test; it notes its starts and closes.
class ScriptedModule : public QFModule {
 public:
  std::vector<ModuleClass> dependencies;
  std::vector<ModuleClass> optionalDependencies;
  Report report = Report::AtOnce;
  // May be null, in which case the module notes nothing. Add sets it; a module made without Add
  // needs it set by hand.
  std::vector<std::string>* journal = nullptr;

  std::vector<ModuleClass> GetDependencies() const override { return dependencies; }
  std::vector<ModuleClass> GetOptionalDependencies() const override { return optionalDependencies; }
  void AtStartApp() override {
    // Written before the outcome is chosen, so a start that fails or throws still shows in the
    // journal.
    if (journal) journal->push_back("start " + Slug());
    switch (report) {
      case Report::AtOnce: ModuleLoaded(true); break;
      case Report::FailAtOnce: ModuleLoaded(false); break;
      case Report::Throw: throw std::runtime_error("cannot start " + Slug());
      case Report::Later: break;
    }
  }
  void AtCloseApp() override {
    if (journal) journal->push_back("close " + Slug());
  }
};

// Dependencies are named by class, so each number makes a class of its own. The number is also
// what slugs and messages show: A appears as "Mod<1>" and F as "Mod<6>".
template <int N>
class Mod : public ScriptedModule {};
using A = Mod<1>;
using B = Mod<2>;
using C = Mod<3>;
using D = Mod<4>;
using E = Mod<5>;
using F = Mod<6>;

class TunedQFModule : public QFModule {
 public:
  QFModuleProperty install_quantity{this, "install_quantity", 3};
  QFModuleProperty maxLevel{this, "Max Level", 1};
};

// A module that answers to its family's name, as each of several alternatives does.
class AliasedQFModule : public ScriptedModule {
 public:
  std::string Slug() const override { return "FamilyQFModule"; }
  QFModuleProperty quantity{this, "quantity", 1};
};

template <class T>
ModuleClass Cls() {
  return ModuleClassOf<T>();
}

class ModuleManagerTest : public CoreTest {
 public:
  ModuleManagerTest() {
    bus().AddListener<QFModuleChannel::ModulesLoadStarted>(&events, [this](auto&) { events.push_back("started"); });
    bus().AddListener<QFModuleChannel::ModulesLoadProgressUpdate>(&events, [this](auto& m) {
      // Whole percents, rounded down: of three modules the first gives 33 and the second 66.
      events.push_back(std::to_string(m.porgressPercent) + "%");
    });
    bus().AddListener<QFModuleChannel::ModulesLoadFinished>(&events, [this](auto&) { events.push_back("finished"); });
  }

  static IEventBus& bus() { return EventBus::Instance(); }

  // Returns a reference to the module itself, which stays put when its owning pointer moves into
  // the list and later into the bundle. It is good for as long as the module lives.
  template <class T>
  T& Add(std::vector<ModuleClass> dependencies = {}, Report report = Report::AtOnce) {
    auto module = std::make_unique<T>();
    T& ref = *module;
    // Other modules have no script to set, so for them both arguments are ignored.
    if constexpr (std::is_base_of_v<ScriptedModule, T>) {
      ref.dependencies = std::move(dependencies);
      ref.report = report;
      ref.journal = &journal;
    }
    listed.push_back(std::move(module));
    return ref;
  }
  // The bundle of the modules added so far, as a bundle file would list them.
  std::shared_ptr<QFModuleBundle> Bundle() {
    // With nothing added the present bundle is kept, so a test can assign one itself, such as one
    // read from JSON, and still call Boot.
    if (!listed.empty()) bundle = std::make_shared<QFModuleBundle>("test", std::move(listed));
    // A vector that was moved from has no promised content; clearing it lets a test add modules
    // for another boot.
    listed.clear();
    return bundle;
  }

  // The boot scene: a resource loader holding the bundle and the manager, started next frame.
  template <class Manager = QFModuleManagerAsync>
  Manager& Boot() {
    boot = platform::SceneObject::Create("Boot");
    boot->AddComponent<BundleLoader>(Bundle());
    auto* manager = boot->AddComponent<Manager>();
    // The manager starts in this step. Modules that report at once may therefore be done when Boot
    // returns, up to the first point where loading has to wait.
    Step();
    return *manager;
  }

  std::vector<std::string> Starts() const {
    std::vector<std::string> starts;
    for (const auto& line : journal) {
      // Keeps lines that begin with "start " and cuts those six characters: "start Mod<1>" gives
      // "Mod<1>", and "close" lines are passed over.
      if (line.rfind("start ", 0) == 0) starts.push_back(line.substr(6));
    }
    return starts;
  }
  static std::vector<std::string> Slugs(const std::vector<QFModule*>& modules) {
    std::vector<std::string> slugs;
    for (QFModule* m : modules) slugs.push_back(m->Slug());
    return slugs;
  }

  std::vector<std::unique_ptr<QFModule>> listed;
  std::shared_ptr<QFModuleBundle> bundle = std::make_shared<QFModuleBundle>();
  platform::SceneObject* boot = nullptr;
  std::vector<std::string> journal;
  std::vector<std::string> events;
};

TEST_F(ModuleManagerTest, DependentsStartOnTheReportsOfTheirDependencies) {
  // Listed in reverse, so bundle order alone would put the modules in the wrong order.
  C& c = Add<C>({Cls<B>()}, Report::Later);
  B& b = Add<B>({Cls<A>()}, Report::Later);
  A& a = Add<A>({}, Report::Later);
  auto& manager = Boot();

  EXPECT_EQ(Slugs(manager.LoadQueue()), (std::vector<std::string>{"Mod<1>", "Mod<2>", "Mod<3>"}));
  EXPECT_EQ(Starts(), (std::vector<std::string>{"Mod<1>"}));
  // Being in the queue is not yet loading: the state stays NONE until the module is started.
  EXPECT_EQ(manager.StateOf(b), State::NONE);
  Step(3);
  EXPECT_EQ(Starts(), (std::vector<std::string>{"Mod<1>"}));  // frames alone start nothing
  // The report starts the waiting dependent within this call; no frame is stepped in between.
  a.ModuleLoaded(true);
  EXPECT_EQ(Starts(), (std::vector<std::string>{"Mod<1>", "Mod<2>"}));
  EXPECT_EQ(manager.StateOf(b), State::LOADING);
  b.ModuleLoaded(true);
  EXPECT_EQ(Starts(), (std::vector<std::string>{"Mod<1>", "Mod<2>", "Mod<3>"}));
  c.ModuleLoaded(true);
  EXPECT_EQ(events, (std::vector<std::string>{"started", "33%", "66%", "100%", "finished"}));
  EXPECT_FALSE(manager.DidFailAnyModuleLoad());
  EXPECT_TRUE(logs.Contains(LogLevel::Info, "[QFModule] Loading Quenfold::(anonymous namespace)::Mod<2>"));
  EXPECT_TRUE(logs.Contains(LogLevel::Info, "Mod<3> status success: True"));
}

TEST_F(ModuleManagerTest, FreeModulesKeepBundleOrderAndDependentsSitAfterTheirLastDependency) {
  // Listed first but needing A and C, so it goes behind C, the later of the two. B, which needs
  // only A, keeps its place before C.
  Add<D>({Cls<A>(), Cls<C>()});
  Add<A>();
  Add<B>({Cls<A>()});
  Add<C>();
  auto& manager = Boot();
  EXPECT_EQ(Slugs(manager.LoadQueue()), (std::vector<std::string>{"Mod<1>", "Mod<2>", "Mod<3>", "Mod<4>"}));
  Step();  // the routine waits a frame after the dependent Mod<2> before it starts Mod<3>
  EXPECT_EQ(events.back(), "finished");
}

TEST_F(ModuleManagerTest, LongChainsListedBackwardsAreStillOrdered) {
  // Each module needs the one listed after it; the last needs a free module. The placement
  // defers many times before it finds the order, which must not count as failure.
  for (int length : {4, 5}) {
    bundle = std::make_shared<QFModuleBundle>();
    journal.clear();
    if (length == 5) Add<E>({Cls<D>()});
    Add<D>({Cls<C>()});
    Add<C>({Cls<B>()});
    Add<B>({Cls<A>()});
    Add<A>({Cls<F>()});
    Add<F>();
    auto& manager = Boot();
    // The message is streamed only when the check fails, so the empty optional is not read on
    // success.
    EXPECT_FALSE(manager.StartupError().has_value()) << *manager.StartupError();
    std::vector<std::string> expected{"Mod<6>", "Mod<1>", "Mod<2>", "Mod<3>", "Mod<4>"};
    if (length == 5) expected.push_back("Mod<5>");
    EXPECT_EQ(Slugs(manager.LoadQueue()), expected);
    EXPECT_EQ(Starts(), expected);
    // The old manager has to be gone at once, before the next round boots another.
    platform::SceneObject::DestroyImmediate(boot);
  }
}

TEST_F(ModuleManagerTest, OrderingErrorsStopStartUpWithTheirMessage) {
  struct Case {
    std::function<void(ModuleManagerTest&)> build;
    std::string message;
  };
  // A dependency outside the bundle and a ring of three both end in too many passes, with each
  // module left over named beside what it waits for. Two modules that need each other, and one
  // that needs itself, have messages of their own.
  const Case cases[] = {
      {[](ModuleManagerTest& t) {
         t.Add<A>();
         t.Add<B>({Cls<F>()});
       },
       "[QFModule] Couldn't resolve modules at load (runtime)! Too many passes: Mod<2> waits for Mod<6>"},
      {[](ModuleManagerTest& t) {
         t.Add<A>({Cls<C>()});
         t.Add<B>({Cls<A>()});
         t.Add<C>({Cls<B>()});
       },
       "[QFModule] Couldn't resolve modules at load (runtime)! Too many passes: Mod<1> waits for Mod<3>; "
       "Mod<2> waits for Mod<1>; Mod<3> waits for Mod<2>"},
      {[](ModuleManagerTest& t) {
         t.Add<A>({Cls<B>()});
         t.Add<B>({Cls<A>()});
       },
       "[QFModule] Circular dependency found! Mod<1> <-> Mod<2>"},
      {[](ModuleManagerTest& t) { t.Add<A>({Cls<A>()}); }, "[QFModule] Mod<1> cannot depend on self!"},
  };
  for (const Case& c : cases) {
    bundle = std::make_shared<QFModuleBundle>();
    journal.clear();
    events.clear();
    c.build(*this);
    auto& manager = Boot();
    EXPECT_EQ(manager.StartupError().value_or(""), c.message);
    // Ordering is settled before anything starts, so even Mod<1> of the first case, which needs
    // nothing, is not started.
    EXPECT_TRUE(Starts().empty());
    EXPECT_EQ(events, (std::vector<std::string>{"started"}));
    platform::SceneObject::DestroyImmediate(boot);
  }
  EXPECT_TRUE(logs.Contains(LogLevel::Info, "Load queue:"));
  EXPECT_TRUE(logs.Contains(LogLevel::Info, "Remaining modules:"));
}

TEST_F(ModuleManagerTest, OptionalDependenciesCountOnlyWhenPresent) {
  A& a = Add<A>({}, Report::Later);
  B& b = Add<B>();
  b.optionalDependencies = {Cls<A>(), Cls<F>()};  // F is not in the build
  auto& manager = Boot();
  EXPECT_EQ(Slugs(manager.LoadQueue()), (std::vector<std::string>{"Mod<1>", "Mod<2>"}));
  EXPECT_EQ(Starts(), (std::vector<std::string>{"Mod<1>"}));
  // An optional dependency that is present holds B back like a required one. F, which is absent,
  // is passed over, where a required one would stop start-up with an ordering error.
  a.ModuleLoaded(true);
  EXPECT_EQ(Starts(), (std::vector<std::string>{"Mod<1>", "Mod<2>"}));
}

TEST_F(ModuleManagerTest, AReportStartsNoWaitingModuleBehindOneThatIsNotReady) {
  A& a = Add<A>({}, Report::Later);
  B& b = Add<B>({}, Report::Later);
  Add<C>({Cls<A>()});  // W1
  Add<D>({Cls<B>()});  // W2, listed after W1 in the queue
  auto& manager = Boot();
  EXPECT_EQ(Slugs(manager.LoadQueue()), (std::vector<std::string>{"Mod<1>", "Mod<3>", "Mod<2>", "Mod<4>"}));
  // These frames let the routine get past the waiting Mod<3> and start Mod<2>, which is still
  // loading when they end.
  Step(4);
  b.ModuleLoaded(true);  // W2 is ready but stands behind W1
  EXPECT_EQ(Starts(), (std::vector<std::string>{"Mod<1>", "Mod<2>"}));
  // Now Mod<3> can start, and Mod<4> behind it follows in the same call because its own dependency
  // has already reported.
  a.ModuleLoaded(true);
  EXPECT_EQ(Starts(), (std::vector<std::string>{"Mod<1>", "Mod<2>", "Mod<3>", "Mod<4>"}));
  EXPECT_EQ(events.back(), "finished");
}

TEST_F(ModuleManagerTest, FailedAndThrowingModulesStillLetLoadingEnd) {
  Add<A>({}, Report::FailAtOnce);
  Add<B>({Cls<A>()}, Report::Throw);
  Add<C>({Cls<B>()});
  auto& manager = Boot();
  // A dependency counts as met once it has ended, whether well or not: Mod<2> starts after the
  // failure of Mod<1>, and Mod<3> after the throw of Mod<2>.
  EXPECT_EQ(Starts(), (std::vector<std::string>{"Mod<1>", "Mod<2>", "Mod<3>"}));
  EXPECT_EQ(events, (std::vector<std::string>{"started", "33%", "66%", "100%", "finished"}));
  EXPECT_TRUE(manager.DidFailAnyModuleLoad());
  EXPECT_EQ(manager.StateOf(*bundle->Modules()[1]), State::LOADED_FAILED);
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "cannot start Mod<2>"));
}

TEST_F(ModuleManagerTest, LoadingEndsBySwitchingObjectsOnAndAnnouncingIt) {
  // With debug builds off, the objects of the debug list must stay switched off at the end of
  // loading.
  platform::Application::SetDebugBuildForTests(false);
  Add<A>();
  auto* shown = platform::SceneObject::Create("Shown");
  auto* debugOnly = platform::SceneObject::Create("DebugOnly");
  shown->SetActive(false);
  debugOnly->SetActive(false);
  bool shownWhenFinished = false;
  // Notes the state at the moment of the message, which proves that objects are switched on before
  // the announcement and not merely in the same frame.
  bus().AddListener<QFModuleChannel::ModulesLoadFinished>(&shown, [&](auto&) { shownWhenFinished = shown->ActiveSelf(); });

  boot = platform::SceneObject::Create("Boot");
  boot->AddComponent<BundleLoader>(Bundle());
  // Built by hand instead of with Boot, because both object lists must be filled before the step
  // that starts the manager.
  auto* manager = boot->AddComponent<QFModuleManagerAsync>();
  manager->objectToEnableAfterModulesLoad = {shown};
  manager->debugObjectToEnableAfterModulesLoad = {debugOnly};
  Step();
  EXPECT_TRUE(shownWhenFinished);
  EXPECT_FALSE(debugOnly->ActiveSelf());
}

TEST_F(ModuleManagerTest, AnEmptyBundleFinishesAtOnce) {
  // An empty list, a list with only a null entry and no list at all each count as zero modules,
  // and progress goes straight to 100%.
  for (const char* text : {R"({"modules": []})", R"({"modules": [null]})", "{}"}) {
    SCOPED_TRACE(text);
    events.clear();
    bundle = QFModuleBundle::FromJson(text, "empty.json");
    Boot();
    EXPECT_EQ(events, (std::vector<std::string>{"started", "100%", "finished"}));
    platform::SceneObject::Destroy(boot);
    Step();
  }
}

// A module that starts its manager and then throws is counted as failed once; the manager's
// report that comes later must not count it again and end loading while another module loads.
TEST_F(ModuleManagerTest, AReportAfterAThrowingStartIsIgnored) {
  A& a = Add<A>({}, Report::Throw);
  Add<B>({}, Report::Later);
  auto& manager = Boot();
  Step(2);
  // The throw already counts as one of two modules done, hence 50%.
  EXPECT_EQ(events, (std::vector<std::string>{"started", "50%"}));
  a.ModuleLoaded(true);
  EXPECT_EQ(events, (std::vector<std::string>{"started", "50%"}));
  EXPECT_EQ(manager.StateOf(a), State::LOADED_FAILED);
  bundle->Modules()[1]->ModuleLoaded(true);
  EXPECT_EQ(events, (std::vector<std::string>{"started", "50%", "100%", "finished"}));
}

TEST_F(ModuleManagerTest, TheRoutineWaitsAFrameAfterAManagerObjectAndAfterAWaitingModule) {
  int built = 0;
  // The key is the module's feature slug and resource slug joined by a slash, as set on Mod<1>
  // below.
  platform::TemplateRegistry::Register("magic/MagicManager", [&](platform::SceneObject* parent) {
    ++built;
    return platform::SceneObject::Create("MagicManager", parent);
  });
  A& a = Add<A>();
  a.managerFeatureSlug = "magic";
  a.managerResourceSlug = "MagicManager";
  Add<B>();
  Add<D>({Cls<F>()}, Report::AtOnce);
  Add<F>({}, Report::Later);
  Add<C>();
  auto& manager = Boot();
  EXPECT_EQ(Slugs(manager.LoadQueue()), (std::vector<std::string>{"Mod<1>", "Mod<2>", "Mod<6>", "Mod<4>", "Mod<3>"}));
  EXPECT_EQ(built, 1);
  EXPECT_NE(boot->Find("MagicManager"), nullptr);
  // Creating the manager object of Mod<1> ends the routine's work for this frame, so Mod<2> has to
  // wait although it is free.
  EXPECT_EQ(Starts(), (std::vector<std::string>{"Mod<1>"}));
  Step();
  // Mod<6> starts but never reports, so Mod<4> must wait, and that costs the routine another
  // frame. Unlike a report, the routine then goes on past the waiting module and starts Mod<3>.
  EXPECT_EQ(Starts(), (std::vector<std::string>{"Mod<1>", "Mod<2>", "Mod<6>"}));
  Step();  // the frame after the waiting Mod<4>
  EXPECT_EQ(Starts(), (std::vector<std::string>{"Mod<1>", "Mod<2>", "Mod<6>", "Mod<3>"}));
}

TEST_F(ModuleManagerTest, TheBaseManagerStartsEverythingAtOnceAndGoesOnAfterAThrow) {
  Add<B>({Cls<A>()}, Report::Throw);
  Add<A>({}, Report::Later);
  Add<C>();
  Boot<QFModuleManager>();
  // Plain bundle order: this manager looks at no dependencies, so Mod<2> starts before the Mod<1>
  // it needs. It announces no loading either, as the empty event list shows.
  EXPECT_EQ(Starts(), (std::vector<std::string>{"Mod<2>", "Mod<1>", "Mod<3>"}));
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "cannot start Mod<2>"));
  EXPECT_TRUE(events.empty());
}

TEST_F(ModuleManagerTest, StartUpChecksTheBundleAndAnswersLookups) {
  Add<A>();
  Add<B>();
  Add<A>();  // removed by the check
  auto& manager = Boot();
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "contains a duplicate Module Mod<1>"));
  EXPECT_EQ(bundle->Modules().size(), 2u);

  int requests = 0;
  bus().AddListener<QFModuleChannel::GetModuleManager>(&requests, [&](auto&) { ++requests; });
  EXPECT_EQ(QFBehaviour::GetQFModule<B>(), bundle->Modules()[1].get());
  EXPECT_EQ(QFModel::GetQFModule<A>(), bundle->Modules()[0].get());
  // QFBehaviour has already found its manager above, so this third lookup sends no request and the
  // count stays at two.
  EXPECT_EQ(QFBehaviour::GetQFModule<A>(), bundle->Modules()[0].get());
  EXPECT_EQ(requests, 2);  // one per base class, then cached

  logs.Clear();
  C* missing = nullptr;
  // The Try form stays silent when the module is not there; asking the manager directly logs an
  // error and returns null.
  EXPECT_FALSE(QFBehaviour::TryGetQFModule(missing));
  EXPECT_EQ(logs.Lines().size(), 0u);
  EXPECT_EQ(manager.GetModuleFromBuild<C>(), nullptr);
  EXPECT_EQ(logs.Texts(LogLevel::Error), (std::vector<std::string>{"Module Mod<3> requested, but is not in build"}));

  QFModuleManager* announced = nullptr;
  // The manager announced itself before this listener existed, yet the listener is answered as
  // soon as it is added.
  bus().AddListener<StickyChannel::ProviderRequestAsync<QFModuleManager>>(
      &announced, [&](auto& m) { announced = m.Instance(); });
  EXPECT_EQ(announced, &manager);
}

TEST_F(ModuleManagerTest, AModuleUnderAnotherSlugIsFoundByItAndByItsClassAndMeetsDependenciesOnItsClass) {
  AliasedQFModule& aliased = Add<AliasedQFModule>();
  Add<A>({Cls<AliasedQFModule>()});
  auto& manager = Boot();
  EXPECT_FALSE(logs.Contains(LogLevel::Error, "must contain the module"));
  EXPECT_EQ(Starts(), (std::vector<std::string>{"FamilyQFModule", "Mod<1>"}));
  EXPECT_EQ(manager.GetModuleFromBuild<AliasedQFModule>(), &aliased);
  EXPECT_EQ(manager.TryFindModuleBySlug("FamilyQFModule"), &aliased);
  // Iterated once, under its slug; remote values name the slug.
  EXPECT_EQ(manager.GetAllModulesFromBuild().Count(), 2u);
  auto data = std::make_shared<SplitTestServerData>();
  // A key is the slug in lower case, an underscore and the property name. The key made from the
  // class name must have no effect, or the value would be 9.
  data->SetValue("familyqfmodule_quantity", "4");
  data->SetValue("aliasedqfmodule_quantity", "9");
  bus().Publish(SplitTestChannel::SplitTestDataUpdate(nullptr, data));
  EXPECT_EQ(aliased.quantity.AsInt(), 4);
}

TEST_F(ModuleManagerTest, WithoutABundleNothingIsAnnouncedOrAnswered) {
  boot = platform::SceneObject::Create("Boot");
  boot->AddComponent<BundleLoader>(nullptr);
  auto* manager = boot->AddComponent<QFModuleManagerAsync>();
  Step();
  EXPECT_EQ(manager->StartupError().value_or(""), "No current QFModule in build, something is wrong!!");
  // With no bundle the manager does not answer lookups, and that throws; a module that is merely
  // not in a build gives null instead.
  EXPECT_THROW(QFBehaviour::GetQFModule<A>(), InvalidOperationException);
  EXPECT_TRUE(events.empty());
}

TEST_F(ModuleManagerTest, ModulesAreClosedInMapOrderWhenTheManagerGoes) {
  Add<B>();
  Add<A>();
  Boot();
  // Drops the start lines, so the comparison below sees only the closes.
  journal.clear();
  platform::SceneObject::Destroy(boot);
  Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"close Mod<2>", "close Mod<1>"}));
  // A manager that is gone is no longer found.
  EXPECT_THROW(QFBehaviour::GetQFModule<A>(), InvalidOperationException);
}

TEST_F(ModuleManagerTest, RemoteValuesOverwriteMatchingPropertiesOnly) {
  TunedQFModule& tuned = Add<TunedQFModule>();
  Boot();
  auto data = std::make_shared<SplitTestServerData>();
  data->SetValue("MagicQFModule_install_quantity", "9");  // upper case never matches
  // Written straight into the entry, with a leading space that must still be there when the
  // property is read back.
  data->GetValueFor("tunedqfmodule_install_quantity")->Value = " 5";  // taken untrimmed
  data->SetValue("noseparator", "1");
  data->SetValue("tunedqfmodule_max_level", "");  // empty: ignored
  data->SetValue("tunedqfmodule_enabled", "false");
  // Names a module outside the bundle, so it must change nothing here; the line before it switches
  // off the tuned module alone.
  data->SetValue("othermodule_enabled", "false");
  bus().Publish(SplitTestChannel::SplitTestDataUpdate(nullptr, data));

  EXPECT_EQ(tuned.install_quantity.AsString(), " 5");
  EXPECT_FALSE(tuned.install_quantity.IsDefaultValue());
  // The empty remote value did not replace anything, so the property keeps its default of 1 and
  // still reports itself as default.
  EXPECT_EQ(tuned.maxLevel.Value, "1");
  EXPECT_TRUE(tuned.maxLevel.IsDefaultValue());
  EXPECT_FALSE(tuned.enabled.AsBool());
  EXPECT_TRUE(logs.Contains("noseparator"));

  // Each payload is applied as it comes; the later one wins.
  auto second = std::make_shared<SplitTestServerData>();
  second->SetValue("tunedqfmodule_install_quantity", "7");
  bus().Publish(SplitTestChannel::SplitTestDataUpdate(nullptr, second));
  EXPECT_EQ(tuned.install_quantity.AsInt(), 7);
}

TEST_F(ModuleManagerTest, TheMockupAnswersFromModulesAddedByHand) {
  auto mockup = std::make_unique<QFModuleManagerMockup>();
  auto* tuned = mockup->AddFakeModule(std::make_unique<TunedQFModule>());
  B* b = mockup->AddFakeModule(std::make_unique<B>());
  // The mockup's modules do not pass through Add, so the journal is set here to catch the close.
  b->journal = &journal;
  EXPECT_EQ(QFModel::GetQFModule<TunedQFModule>(), tuned);
  // The mockup does answer this lookup, so the result is null with a logged error. Once it has
  // been destroyed nobody answers, and the same kind of call throws.
  EXPECT_EQ(QFModel::GetQFModule<A>(), nullptr);
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "Module Mod<1> requested, but mockup is not ready yet"));

  // Closes the modules and ends the answering of lookups while the mockup object itself still
  // exists.
  mockup->Destroy();
  EXPECT_EQ(journal, (std::vector<std::string>{"close Mod<2>"}));
  EXPECT_THROW(QFModel::GetQFModule<TunedQFModule>(), InvalidOperationException);
}

TEST_F(ModuleManagerTest, OnlyOneManagerMayAnswerALookup) {
  QFModuleManagerMockup mockup;
  QFModuleChannel::GetModuleManager request;
  request.SetModuleManager(&mockup);
  try {
    // Even the same manager given a second time is refused: the request checks that it was already
    // answered, not by whom.
    request.SetModuleManager(&mockup);
    FAIL();
  } catch (const InvalidOperationException& error) {
    EXPECT_STREQ(error.what(), "GetModuleManager two providers answered the same event");
  }
}

}  // namespace
}  // namespace Quenfold
