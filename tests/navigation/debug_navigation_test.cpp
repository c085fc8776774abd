/*
 * Publishes navigation stack dumps on the bus and checks the boxes that DebugNavigation draws from
 * them. A dump line becomes a row under the view's root, and the screens queued on that line
 * become boxes inside the row. The tests create the view through Make, publish a dump, then read
 * names, labels and local positions back from the scene tree.
 */
#include "navigation/screens/debug_navigation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "navigation/core/navigation_channel.h"
#include "navigation/navigation_fixture.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Quenfold::Testing {
namespace {

using Navigation::DebugNavigation;

class DebugNavigationTest : public NavigationTest {
 protected:
  DebugNavigation* Make() {
    auto* made = platform::CreateUiObject("DebugNavigation")->AddComponent<DebugNavigation>();
    Step();
    return made;
  }
  static std::string TextOf(SceneObject* box) {
    SceneObject* label = box->Find("Text");
    return label != nullptr ? label->GetComponent<platform::Text>()->GetText() : std::string("<none>");
  }
  static platform::Vector3 At(SceneObject* box) { return box->GetTransform().LocalPosition(); }
  // Leaves out the box's own "Text" label, so a row holding a label and the boxes A and B counts
  // as two.
  static std::vector<SceneObject*> Boxes(SceneObject* parent) {
    std::vector<SceneObject*> out;
    for (const auto& child : parent->Children()) {
      if (child != nullptr && child->Name() != "Text") out.push_back(child.get());
    }
    return out;
  }
};

TEST_F(DebugNavigationTest, DrawsAStackEntryBelowItsRootWithItsQueueToTheRight) {
  DebugNavigation* view = Make();
  // The colon ends the screen's name and a bar ends each queued one, so the last bar adds no third
  // box.
  bus().Publish(NavigationChannel::DebugFullNavStack("QuestsV2Screen:A|B|\n"));
  SceneObject* root = view->root.Get();
  ASSERT_NE(root, nullptr);
  std::vector<SceneObject*> rows = Boxes(root);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]->Name(), "QuestsV2Screen");
  EXPECT_EQ(TextOf(rows[0]), "Quests V2 Screen");
  EXPECT_EQ(At(rows[0]).y, -60.0f);
  std::vector<SceneObject*> queue = Boxes(rows[0]);
  ASSERT_EQ(queue.size(), 2u);
  EXPECT_EQ(TextOf(queue[0]), "A");
  EXPECT_EQ(At(queue[0]).x, 105.0f);
  // Boxes 100 wide stand 105 apart, which leaves a gap of 5: 105, then 2 * 105 = 210.
  EXPECT_EQ(At(queue[1]).x, 210.0f);
  EXPECT_EQ(platform::RectTransform::Of(queue[1])->SizeDelta(), (platform::Vector2{100.0f, 50.0f}));

  // A second stack replaces the whole drawing; the manager's own form with its blanks reads the same.
  bus().Publish(NavigationChannel::DebugFullNavStack("ApplicationRootScreen : \nGameEndMetaScreen : WelcomeGiftScreen|OrlunLeaderboardScreen|\n"));
  Step();
  rows = Boxes(view->root.Get());
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(TextOf(rows[0]), "Application Root Screen");
  EXPECT_EQ(At(rows[1]).y, -120.0f);
  ASSERT_EQ(Boxes(rows[1]).size(), 2u);
  EXPECT_EQ(TextOf(Boxes(rows[1])[1]), "Orlun Leaderboard Screen");
  EXPECT_TRUE(Boxes(rows[0]).empty());
  EXPECT_EQ(view->GetSceneObject()->ChildCount(), 1u);
}

TEST_F(DebugNavigationTest, OutsideDevelopmentBuildsItDrawsNothing) {
  platform::Application::SetDebugBuildForTests(false);
  DebugNavigation* view = Make();
  bus().Publish(NavigationChannel::DebugFullNavStack("OrlunScreen:A|\n"));
  // A null root tells "never drawn" apart from an empty drawing.
  EXPECT_EQ(view->root.Get(), nullptr);
  EXPECT_EQ(view->GetSceneObject()->ChildCount(), 0u);
  EXPECT_EQ(DebugNavigation::SplitCamelCase("  OrlunGameMetaScreen "), "Orlun Game Meta Screen");
}

}  // namespace
}  // namespace Quenfold::Testing
