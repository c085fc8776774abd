/*
 * Opens the menu popup through a real navigation manager and closes it with its own button. The
 * fixture makes the node through the factory, registers it in a private flow and counts Close
 * messages; the test then follows the node from detached to attached and back.
 */
#include "orlun_view/menu_bar/menu_nav_node.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/base/game_object_helper.h"
#include "navigation/core/manager.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/node_factory.h"
#include "navigation/navigation_fixture.h"
#include "platform/input/pointer_event_data.h"
#include "platform/ui/button.h"

namespace Quenfold::Testing {
namespace {

struct MenuNavScreen : QFScreen {
  MenuNavScreen() : QFScreen(false, Navigation::ScreenType::Modal) {}
};

// The test node under its screen in a flow of its own, with the build's popup template.
class MenuNavNodeTest : public NavigationTest {
 protected:
  MenuNavNodeTest() {
    BuildNavigationScene();
    MenuNavNode::RegisterTemplates(*bundle);
    node = Navigation::NodeFactory::Create(MenuNavNode::kScreenName);
    flow = std::make_shared<TestFlow>();
    // The constructor cannot use a fatal assertion, so a null node is left unregistered here and
    // reported by the first check of the test.
    if (node) flow->registrations = {{MenuNavNode::kScreenName, node.get()}};
    manager = std::make_unique<Navigation::Manager>(flow);
    manager->Setup();
    bus().AddListener<NavigationChannel::Close>(&heard, [this](auto&) { ++closes; });
  }
  // The listener writes to this fixture's counter, so it is removed before the counter goes away.
  ~MenuNavNodeTest() override { bus().RemoveAllListeners(&heard); }

  std::unique_ptr<Navigation::Node> node;
  std::shared_ptr<TestFlow> flow;
  std::unique_ptr<Navigation::Manager> manager;
  ListenerOwner heard;
  int closes = 0;
};

TEST_F(MenuNavNodeTest, TheFactoryMakesItAndItAlwaysShowsItsPopupWhichItsButtonCloses) {
  ASSERT_NE(node, nullptr);
  EXPECT_NE(dynamic_cast<MenuNavNode*>(node.get()), nullptr);
  // An empty argument must be accepted, so the popup can be opened without data.
  EXPECT_TRUE(node->IsValid(std::any()));
  EXPECT_EQ(node->GetFeatureSlug(), "menu_nav");
  bus().Publish(NavigationChannel::Open(std::make_shared<MenuNavScreen>()));
  Step(30);
  ASSERT_TRUE(node->isAttached);
  ASSERT_NE(node->screen(), nullptr);
  EXPECT_EQ(node->screen()->name(), MenuNavNode::kScreenName);
  SceneObject* ok = GameObjectHelper::FindChildRecursive(root, "OkButton");
  ASSERT_NE(ok, nullptr);
  platform::PointerEventData click;
  // Goes through the pointer click, the path of a real tap, rather than calling the handler.
  ok->GetComponent<platform::Button>()->OnPointerClick(click);
  // Leaves time for the closing to finish before the node is expected to be detached; one click
  // must give exactly one Close.
  Step(240);
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(node->isAttached);
}

}  // namespace
}  // namespace Quenfold::Testing
