/*
 * Drives a Navigation::Manager through bus messages and checks what it does to its nodes and its
 * stack. The fixture fills a TestFlow with nodes and queues and sets the manager up from it. The
 * recording nodes and the fixture's two notice listeners write into one journal, which makes the
 * order between node calls and AutoOpen or AutoClose visible. A table of flows compares the whole
 * journal and the dumped stack; the separate tests cover arguments, callbacks, logs, subscriptions
 * and the crash report.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "navigation/core/manager.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/catalogue_screen.h"
#include "navigation/navigation_fixture.h"
#include "platform/system/crash_reporter.h"

namespace Quenfold::Testing {
namespace {

using platform::LogLevel;
using Strings = std::vector<std::string>;

// A screen goes by the name of its type, so renaming one of these structs also means changing its
// registration and the expected strings.
struct Root : RootScreen {};
struct A : PlainScreen {};
struct B : PlainScreen {};
struct C : PlainScreen {};
struct D : PlainScreen {};
struct M : MetaScreen {};  // queue A, B, C; a node of its own
struct N : MetaScreen {};  // queue D; no node
struct P : MetaScreen {};  // queue N, C; no node

// Returns a new object on each call. A close therefore carries a different object from the one
// that was opened, and the manager has to match them by kind. A name outside the table makes `at`
// throw.
std::shared_ptr<QFScreen> Make(const std::string& name) {
  static const std::map<std::string, std::function<std::shared_ptr<QFScreen>()>> makers = {
      {"Root", [] { return std::make_shared<Root>(); }}, {"A", [] { return std::make_shared<A>(); }},
      {"B", [] { return std::make_shared<B>(); }},       {"C", [] { return std::make_shared<C>(); }},
      {"D", [] { return std::make_shared<D>(); }},       {"M", [] { return std::make_shared<M>(); }},
      {"N", [] { return std::make_shared<N>(); }},       {"P", [] { return std::make_shared<P>(); }},
  };
  return makers.at(name)();
}

class ManagerTest : public NavigationTest {
 public:
  ManagerTest() {
    for (const char* name : {"Root", "A", "B", "C", "D", "M"}) {
      nodes.emplace(name, std::make_unique<RecordingNode>(name, journal));
      flow->registrations.emplace_back(name, nodes.at(name).get());
    }
    // Registered with a null node: N and P are known to the manager and have queues, but leave no
    // journal entries of their own.
    flow->registrations.emplace_back("N", nullptr);
    flow->registrations.emplace_back("P", nullptr);
    flow->screens["M"] = {Make("A"), Make("B"), Make("C")};
    flow->screens["N"] = {Make("D")};
    flow->screens["P"] = {Make("N"), Make("C")};
    manager = std::make_unique<Navigation::Manager>(flow);
    manager->Setup();
    bus().AddListener<NavigationChannel::AutoOpen>(
        &notices, [this](NavigationChannel::AutoOpen& e) { journal->push_back("AutoOpen:" + e.screen->name()); });
    bus().AddListener<NavigationChannel::AutoClose>(
        &notices, [this](NavigationChannel::AutoClose& e) { journal->push_back("AutoClose:" + e.sender->name()); });
  }

  // Throws for N and P, which have no recording node.
  RecordingNode& node(const std::string& name) { return *nodes.at(name); }

  void Open(const std::string& name, std::any args = {}, NavigationChannel::Open::OpenNodeCallback callback = nullptr) {
    bus().Publish(NavigationChannel::Open(Make(name), std::move(args), std::move(callback)));
  }
  void Close(const std::string& name, std::any args = {}) {
    bus().Publish(NavigationChannel::Close(Make(name), std::move(args)));
  }
  void Continue(const std::string& name) { bus().Publish(NavigationChannel::Continue(Make(name))); }
  void Reset(std::any args = {}) { bus().Publish(NavigationChannel::ResetStack(std::move(args))); }

  // Opens the root and forgets what that wrote.
  void StartAtRoot() {
    Open("Root");
    journal->clear();
  }

  std::string Stack() const { return manager->GetNavStack().DumpStack(); }

  std::shared_ptr<TestFlow> flow = std::make_shared<TestFlow>();
  std::map<std::string, std::unique_ptr<RecordingNode>> nodes;
  // Declared after the flow and the nodes, so it is destroyed before them; the registrations hold
  // plain pointers into `nodes`.
  std::unique_ptr<Navigation::Manager> manager;
  // Lends its address as the owner of the two notice listeners; the value is not used.
  int notices = 0;
};

struct FlowCase {
  const char* name;
  Strings refusing;  // nodes whose IsValid answers false
  // Receives the fixture by its base type, so the fixture's members have to be public for the
  // lambdas in the table.
  std::function<void(ManagerTest&)> steps;
  Strings expected;  // the journal after the root was opened
  const char* stackAfter;
};

class ManagerFlowTest : public ManagerTest, public ::testing::WithParamInterface<FlowCase> {};

TEST_P(ManagerFlowTest, NodeCallsAndNoticesComeInTheirOrder) {
  const FlowCase& c = GetParam();
  // Set before the root opens. The root's own entries are cleared by StartAtRoot and do not show
  // in the expected journal.
  for (const std::string& refusing : c.refusing) node(refusing).valid = false;
  StartAtRoot();
  c.steps(*this);
  EXPECT_EQ(*journal, c.expected);
  EXPECT_EQ(Stack(), c.stackAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Flows, ManagerFlowTest,
    ::testing::Values(
        FlowCase{"OpenOverTheRoot", {}, [](ManagerTest& t) { t.Open("A"); },
                 {"IsValid:A", "Pause:Root", "Attach:A", "AutoOpen:A"}, "/Root/A/"},
        FlowCase{"CloseTheTop", {}, [](ManagerTest& t) {
                   // A is asked for its validity before the root is paused, so a refusal leaves
                   // the root undisturbed. The close runs the other way: detach, notice, then
                   // resume what lies below.
                   t.Open("A");
                   t.Close("A");
                 },
                 {"IsValid:A", "Pause:Root", "Attach:A", "AutoOpen:A", "Deattach:A", "AutoClose:A", "Resume:Root"},
                 "/Root/"},
        FlowCase{"AQueueSkipsARefusingNode", {"B"}, [](ManagerTest& t) {
                   // M is attached without a pause of the root and is itself paused for each
                   // screen its queue shows. B refuses, so the queue moves on to C. When C closes
                   // the queue is used up, so M is detached too and the root resumes.
                   t.Open("M");
                   t.Close("A");
                   t.Close("C");
                 },
                 {"IsValid:M", "Attach:M", "AutoOpen:M", "IsValid:A", "Pause:M", "Attach:A", "AutoOpen:A",
                  "Deattach:A", "AutoClose:A", "IsValid:B", "IsValid:C", "Pause:M", "Attach:C", "AutoOpen:C",
                  "Deattach:C", "AutoClose:C", "Deattach:M", "AutoClose:M", "Resume:Root"},
                 "/Root/"},
        FlowCase{"ClosingUnderTheTopOnlyMarks", {}, [](ManagerTest& t) {
                   t.Open("A");
                   t.Open("C");
                   // A lies under C, so this close writes nothing yet. When C closes, A is
                   // detached straight after it without being resumed first.
                   t.Close("A");
                   // A divider in the journal: it proves that the close of A before it caused no
                   // entry.
                   t.journal->push_back("-- marked");
                   t.Close("C");
                 },
                 {"IsValid:A", "Pause:Root", "Attach:A", "AutoOpen:A", "IsValid:C", "Pause:A", "Attach:C",
                  "AutoOpen:C", "-- marked", "Deattach:C", "AutoClose:C", "Deattach:A", "AutoClose:A",
                  "Resume:Root"},
                 "/Root/"},
        FlowCase{"ContinueInsertsAfterTheRunningScreen", {}, [](ManagerTest& t) {
                   t.Open("M");
                   // M's queue is A, B, C with A running, so D goes in front of B. Closing A then
                   // shows D, and the stack reads /Root/M/D/.
                   t.Continue("D");
                   t.journal->clear();
                   t.Close("A");
                 },
                 {"Deattach:A", "AutoClose:A", "IsValid:D", "Pause:M", "Attach:D", "AutoOpen:D"}, "/Root/M/D/"},
        FlowCase{"ContinueWithAMetaScreenInsertsItsQueue", {}, [](ManagerTest& t) {
                   t.Open("M");
                   // N's place is taken by its queue: D opens directly on M and there is no entry
                   // for N. After D the old queue goes on with B.
                   t.Continue("N");
                   t.journal->clear();
                   t.Close("A");
                   t.Close("D");
                 },
                 {"Deattach:A", "AutoClose:A", "IsValid:D", "Pause:M", "Attach:D", "AutoOpen:D", "Deattach:D",
                  "AutoClose:D", "IsValid:B", "Pause:M", "Attach:B", "AutoOpen:B"},
                 "/Root/M/B/"},
        FlowCase{"AMetaScreenInsideAQueue", {}, [](ManagerTest& t) {
                   // P's queue starts with N, whose queue holds D, so D is the first screen shown.
                   // C follows from P's queue. With no nodes, P and N get no notices either.
                   t.Open("P");
                   t.Close("D");
                   t.Close("C");
                 },
                 {"IsValid:D", "Attach:D", "AutoOpen:D", "Deattach:D", "AutoClose:D", "IsValid:C", "Attach:C",
                  "AutoOpen:C", "Deattach:C", "AutoClose:C", "Resume:Root"},
                 "/Root/"},
        FlowCase{"ResetClosesEverythingAboveTheRoot", {}, [](ManagerTest& t) {
                   t.Open("C");
                   t.Open("D");
                   // The stack is now Root, C, D, M, A. The reset closes from the top down, and
                   // M's waiting B and C are not opened on the way.
                   t.Open("M");
                   t.journal->clear();
                   t.Reset(std::string("from reset"));
                 },
                 {"Deattach:A", "AutoClose:A", "Deattach:M", "AutoClose:M", "Deattach:D", "AutoClose:D",
                  "Deattach:C", "AutoClose:C", "Resume:Root"},
                 "/Root/"},
        FlowCase{"ARefusedPlainScreenIsNotPushed", {"A"}, [](ManagerTest& t) { t.Open("A"); }, {"IsValid:A"},
                 "/Root/"},
        FlowCase{"TheSamePlainScreenTwice", {}, [](ManagerTest& t) {
                   t.Open("A");
                   // The second A reaches the stack and pauses the first, but its node is already
                   // attached, so neither an attach nor a notice follows.
                   t.Open("A");
                 },
                 {"IsValid:A", "Pause:Root", "Attach:A", "AutoOpen:A", "IsValid:A", "Pause:A"}, "/Root/A/A/"},
        FlowCase{"ClosingAScreenNotOnTheStack", {}, [](ManagerTest& t) {
                   t.Open("A");
                   // C is not on the stack, so the close changes nothing.
                   t.Close("C");
                 },
                 {"IsValid:A", "Pause:Root", "Attach:A", "AutoOpen:A"}, "/Root/A/"}),
    [](const ::testing::TestParamInfo<FlowCase>& info) { return std::string(info.param.name); });

TEST_F(ManagerTest, ARefusedMetaScreenIsAnsweredTrueAndPushesNothing) {
  StartAtRoot();
  node("M").valid = false;
  std::optional<bool> answer;
  Open("M", {}, [&](bool result) { answer = result; });
  // Starts out empty, so this also fails when the callback did not run. A refused meta-screen
  // answers true where a refused plain screen answers false, so true does not mean that the screen
  // is open.
  EXPECT_EQ(answer, true);
  EXPECT_EQ(*journal, Strings{"IsValid:M"});
  EXPECT_EQ(Stack(), "/Root/");
  // Starts as true, so the false below must come from the callback.
  bool plainAnswer = true;
  node("A").valid = false;
  Open("A", {}, [&](bool result) { plainAnswer = result; });
  EXPECT_FALSE(plainAnswer);
}

TEST_F(ManagerTest, AScreensOwnArgumentsDecideItsValidityAndTheRequestsReachTheNodes) {
  StartAtRoot();
  auto screen = Make("A");
  screen->args = std::string("own");
  bus().Publish(NavigationChannel::Open(screen, std::string("request")));
  // The screen's own arguments win over those of the request; C, which has none, is asked with the
  // request's.
  EXPECT_EQ(std::any_cast<std::string>(node("A").lastValidityArgs), "own");
  auto plain = Make("C");
  bus().Publish(NavigationChannel::Open(plain, std::string("request")));
  EXPECT_EQ(std::any_cast<std::string>(node("C").lastValidityArgs), "request");
}

TEST_F(ManagerTest, ASecondAttachOfOneNodeIsRefusedWithAnError) {
  StartAtRoot();
  Open("A");
  Open("A");
  // The message names the node's class, not the screen it was registered for.
  EXPECT_TRUE(logs.Contains(LogLevel::Error,
                            "[NavMgr] Ignored attaching the node RecordingNode because is already attached"));
  EXPECT_EQ(JournalOf({"Attach"}), Strings{"Attach:A"});
}

TEST_F(ManagerTest, AResetResumesTheRootWithItsArguments) {
  StartAtRoot();
  Open("A");
  Reset(std::string("next screen"));
  EXPECT_EQ(std::any_cast<std::string>(node("Root").lastResumeArgs), "next screen");
  // With the root on top already there is nothing to close, and the root stays.
  journal->clear();
  Reset(std::string("again"));
  EXPECT_EQ(*journal, Strings{"Resume:Root"});
  EXPECT_EQ(Stack(), "/Root/");
  EXPECT_EQ(std::any_cast<std::string>(node("Root").lastResumeArgs), "again");
}

TEST_F(ManagerTest, AResetWithoutARootDetachesEverythingAndReportsTheEmptyStack) {
  Open("A");
  Open("C");
  Reset();
  EXPECT_EQ(JournalOf({"Deattach"}), (Strings{"Deattach:C", "Deattach:A"}));
  EXPECT_EQ(Stack(), "/");
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "[NavMgr] Cannot close the last stack element (is the stack empty?)"));
  // Cleared so that the exception counted below belongs to the second reset alone.
  logs.Clear();
  Reset();  // an empty stack fails at the first step; the bus logs it
  EXPECT_EQ(logs.Count(LogLevel::Exception), 1u);
}

TEST_F(ManagerTest, AScreenClosedUnderTheTopLosesItsNodesMasterBusSubscriptions) {
  StartAtRoot();
  struct Ping : GameEvent {};
  // The node is the listener's owner, so detaching the node is what should remove the
  // subscription.
  bus().AddListener<Ping>(&node("A"), [](Ping&) {});
  Open("A");
  Open("C");
  Close("A");
  // A is marked but not detached while C is above it, so its listener remains until C closes.
  EXPECT_EQ(bus().GetNumberOfListeners<Ping>(), 1);
  Close("C");
  EXPECT_EQ(bus().GetNumberOfListeners<Ping>(), 0);
  EXPECT_TRUE(logs.Contains(LogLevel::Info, "[NavMgr] Deattached Marked: A"));
}

TEST_F(ManagerTest, MisuseIsLoggedWithItsText) {
  struct Unknown : PlainScreen {};
  struct UnknownMeta : MetaScreen {};
  // Shared by the open callback and the data callback; neither may run when its request fails.
  bool called = false;
  bus().Publish(NavigationChannel::Open(std::make_shared<Unknown>(), {}, [&](bool) { called = true; }));
  bus().Publish(NavigationChannel::Open(std::make_shared<UnknownMeta>()));
  bus().Publish(NavigationChannel::Continue(Make("A")));
  bus().Publish(NavigationChannel::SaveData(1, 2));
  bus().Publish(NavigationChannel::GetData(1, [&](const std::any&) { called = true; }));
  EXPECT_FALSE(called);
  EXPECT_TRUE(logs.Contains("screen Unknown is missingfrom nodeList"));
  EXPECT_TRUE(logs.Contains("Screen UnknownMeta missing from nav maanger (not registered)"));
  EXPECT_TRUE(logs.Contains("No metascreen detected for continue"));
  // One logged exception for each of the five messages published above.
  EXPECT_EQ(logs.Count(LogLevel::Exception), 5u);
  EXPECT_EQ(Stack(), "/");
}

TEST_F(ManagerTest, TheFirstManagerAndTheFirstRegistrationStay) {
  EXPECT_EQ(&Navigation::Manager::Instance(), manager.get());
  {
    Navigation::Manager second(std::make_shared<TestFlow>());
    // Checked while the second manager is alive: it warns, and the first stays the instance.
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "Creating a new Navigation Manager! One already exists!"));
    EXPECT_EQ(&Navigation::Manager::Instance(), manager.get());
  }
  RecordingNode other("Other", journal);
  manager->RegisterNode("A", &other);
  EXPECT_EQ(manager->GetNode("A"), &node("A"));
}

TEST_F(ManagerTest, TheCrashReportKeepsTheLastNodes) {
  StartAtRoot();
  Open("A");
  Close("A");
  auto value = [](const char* key) {
    for (const auto& [k, v] : platform::CrashReporter::Tab("navigation")) {
      if (k == key) return v;
    }
    // A missing key reads as an empty string, which fails the comparisons below instead of
    // throwing.
    return std::string();
  };
  EXPECT_EQ(value("last_AttachNode"), "A");
  // Newest first, with a bar in front of each name: Root was attached, then A, which gives
  // "|A|Root".
  EXPECT_EQ(value("lastAttachedNodes"), "|A|Root");
  EXPECT_EQ(value("lastDettachedNodes"), "|A");
  EXPECT_NE(value("last_ResumeNode").find("Root"), std::string::npos);
}

TEST_F(ManagerTest, TheStackDumps) {
  StartAtRoot();
  Open("M");
  EXPECT_EQ(Stack(), "/Root/M/A/");
  // The full dump has one line per stack entry, with its queue after the colon. M's line still
  // lists A, although A already runs as an entry of its own.
  EXPECT_EQ(manager->GetNavStack().DumpFullStack(), "Root : \nM : A|B|C|\nA : \n");
}

}  // namespace
}  // namespace Quenfold::Testing
