/*
 * Tests the rule by which the node lets the update prompt open. The first IsValid call without a
 * boxed true asks the announced manager and uses up isStartApp; later calls of that kind answer
 * false. A boxed true opens the prompt regardless and leaves the flag alone. The manager reaches
 * the node as a sticky event, so it has to be published before IsValid is called.
 */
#include "services/nagging/nagging_screen_node.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "navigation/core/node_factory.h"
#include "services/nagging/nagging_manager.h"
#include "services/services_fixture.h"

namespace Quenfold {
namespace {

class NaggingScreenNodeTest : public ServicesTest {
 protected:
  ~NaggingScreenNodeTest() override {
    // The event points at a member of this fixture and must not outlive it.
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<NaggingManager>>();
  }
  void Announce() {
    EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<NaggingManager>>(&nagging));
  }
  NaggingManager nagging;
};

TEST_F(NaggingScreenNodeTest, OnlyTheFirstTestOfARunOpensThePromptByItsOwnRule) {
  struct Case {
    const char* name;
    bool announced;
    bool wanted;
    std::any args;
    bool firstAnswer;
  };
  // In the last two cases the argument does not decide: the answer follows what the manager wants,
  // just as with no argument.
  const std::vector<Case> cases{
      {"wanted", true, true, std::any(), true},
      {"not wanted", true, false, std::any(), false},
      {"no manager", false, true, std::any(), false},
      {"wanted, boxed false goes on", true, true, false, true},
      {"not wanted, a text argument goes on", true, false, std::string("soon"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<NaggingManager>>();
    nagging.shouldShowNaggingScreen = c.wanted;
    if (c.announced) Announce();
    // The flag belongs to the node, so each case needs a fresh one.
    NaggingScreenNode node;
    EXPECT_EQ(node.IsValid(c.args), c.firstAnswer);
    EXPECT_FALSE(node.isStartApp);
    // The first test spent the start, whatever it answered; a boxed true still opens the prompt.
    nagging.shouldShowNaggingScreen = true;
    EXPECT_FALSE(node.IsValid(c.args));
    EXPECT_FALSE(node.IsValid({}));
    EXPECT_TRUE(node.IsValid(true));
  }
}

TEST_F(NaggingScreenNodeTest, AnArgumentThatIsNoBoolIsWarnedAbout) {
  NaggingScreenNode node;
  // No manager has been announced in this test, so a boxed true does not need one.
  EXPECT_TRUE(node.IsValid(true));
  EXPECT_TRUE(node.isStartApp);  // a boxed true leaves the start unspent
  // An int is not converted to bool: 3 is warned about rather than taken as true.
  node.IsValid(3);
  EXPECT_TRUE(logs.Contains(std::string(NaggingScreenNode::kNotABoolWarning)));
}

TEST_F(NaggingScreenNodeTest, TheOrlunFlowMakesItForItsNaggingScreen) {
  std::unique_ptr<Navigation::Node> made = Navigation::NodeFactory::Create("NaggingScreen");
  // The cast gives null both for a node of another type and for no node at all, so this also
  // guards the call below.
  ASSERT_NE(dynamic_cast<NaggingScreenNode*>(made.get()), nullptr);
  EXPECT_EQ(made->GetFeatureSlug(), "NaggingModal");
}

}  // namespace
}  // namespace Quenfold
