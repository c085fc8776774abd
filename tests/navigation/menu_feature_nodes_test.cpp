/*
 * Checks when the developer, new-game and settings menu nodes agree to open, which modals the
 * latter two preload, and that the factory builds nodes from screen names. The developer node is
 * also attached and detached on a built scene to follow its static isOpen.
 */
#include "navigation/nodes/menu_feature_nodes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "navigation/core/node_factory.h"
#include "navigation/navigation_fixture.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"

namespace Quenfold::Testing {
namespace {

using Navigation::DebugModalNode;

struct DebugScreen : QFScreen {
  DebugScreen() : QFScreen(false, ScreenType::Modal) {}
};

class MenuFeatureNodesTest : public NavigationTest {
 protected:
  // isOpen is static and outlives the test, so it is cleared here even if a test stops before
  // Deattach.
  ~MenuFeatureNodesTest() override { DebugModalNode::isOpen = nullptr; }
};

TEST_F(MenuFeatureNodesTest, TheDeveloperMenuOpensInDevelopmentBuildsOnlyAndKnowsItsScreen) {
  DebugModalNode node;
  platform::Application::SetDebugBuildForTests(false);
  EXPECT_FALSE(node.IsValid({}));
  // Passing true as the argument does not override the build check.
  EXPECT_FALSE(node.IsValid(true));
  platform::Application::SetDebugBuildForTests(true);
  EXPECT_TRUE(node.IsValid({}));

  // Keyed by the node's own constants, so the template follows if they change.
  bundle->AddTemplate(DebugModalNode::kFeatureSlug, "default", DebugModalNode::kModalResource, [](SceneObject* parent) {
    SceneObject* content = platform::CreateUiObject("Modal", parent);
    content->AddComponent<Modals::ModalInsertable>()->labels = std::vector<std::string>{"slot_debug"};
    return content;
  });
  BuildNavigationScene();
  auto screen = std::make_shared<DebugScreen>();
  node.Attach(screen, {});
  EXPECT_EQ(DebugModalNode::isOpen, screen);
  node.Deattach(screen, {});
  EXPECT_EQ(DebugModalNode::isOpen, nullptr);
}

TEST_F(MenuFeatureNodesTest, TheMenusAlwaysOpenAndPreloadTheirModal) {
  Navigation::NewGameMenuNode newGame;
  Navigation::SettingsMenuNode settings;
  EXPECT_TRUE(newGame.IsValid({}));
  EXPECT_TRUE(settings.IsValid(false));
  EXPECT_EQ(newGame.GetResourcePaths()->GetResources().at(0).path, newGame.GetResourceSlug("NewGameMenuModal"));
  EXPECT_EQ(settings.GetResourcePaths()->GetResources().at(0).path, settings.GetResourceSlug("SettingsModal", "sedrin"));
  // A null from the factory stays null through dynamic_cast, so an unknown name fails the check
  // too.
  EXPECT_NE(dynamic_cast<Navigation::SettingsMenuNode*>(Navigation::NodeFactory::Create("SettingsScreen").get()), nullptr);
  EXPECT_NE(dynamic_cast<DebugModalNode*>(Navigation::NodeFactory::Create("DebugModalScreen").get()), nullptr);
}

}  // namespace
}  // namespace Quenfold::Testing
