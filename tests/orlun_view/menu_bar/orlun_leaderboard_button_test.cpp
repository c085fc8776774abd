/*
 * Follows the menu's leaderboard entry from the press to the closed screen, using the leaderboard
 * node that the factory makes for that screen name. The node's modal is replaced by a plain notice
 * with a recorder attached, so the test can read what the node set on it. The menu opens first,
 * its button opens the leaderboard through the same flow, and the notice's own button ends it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "menu_bar_fixture.h"
#include "navigation/core/node_factory.h"
#include "navigation/flows/orlun_navigation_channel.h"
#include "navigation/nodes/extended_menu_nodes.h"
#include "navigation/screens/notice_modal.h"
#include "orlun/leaderboard/orlun_leaderboard_node.h"
#include "orlun_view/menu_bar/extended_menu_modal.h"
#include "platform/display/canvas_presenter.h"
#include "platform/ui/button.h"
#include "services/localization/language.h"
#include "support/recording_leaderboard_modal.h"
#include "qf_build_paths.h"

namespace Quenfold::MenuBarTest {
namespace {

// The menu's leaderboard entry in the Orlun game, with the leaderboard screen's node the flow makes.
class LeaderboardButtonTest : public MenuBarFixture {
 protected:
  LeaderboardButtonTest() {
    // The notice, recording what the node sets on it.
    bundle->AddTemplate(OrlunLeaderboardNode::kFeatureSlug, "default", OrlunLeaderboardNode::kModalResource,
                        [](platform::SceneObject* parent) {
                          platform::SceneObject* content = NoticeModal::Build("OrlunLeaderboardModal", parent, "Leaderboard",
                                                                              "No ranks yet.", "OK");
                          // The recorder sits on the same object as the NoticeModal, which is how
                          // the test later gets from one to the other.
                          content->AddComponent<Testing::RecordingLeaderboardModal>();
                          return content;
                        });
    flow->registrations.emplace_back("ExtendedMenuScreen", &menuNode);
    // The flow takes a plain pointer while the unique_ptr member keeps ownership. Member
    // initializers run before this constructor body, so the node already exists here.
    flow->registrations.emplace_back("OrlunLeaderboardScreen", leaderboard.get());
    manager = std::make_unique<Navigation::Manager>(flow);
    manager->Setup();
    Language::Create<Language>();
  }
  ~LeaderboardButtonTest() override { Language::ResetForTests(); }

  Navigation::ExtendedMenuNode menuNode;
  std::unique_ptr<Navigation::Node> leaderboard = Navigation::NodeFactory::Create("OrlunLeaderboardScreen");
  std::shared_ptr<Testing::TestFlow> flow = std::make_shared<Testing::TestFlow>();
  std::unique_ptr<Navigation::Manager> manager;
};

TEST_F(LeaderboardButtonTest, TheMenusLeaderboardStaysUntilClosedWithoutItsRankUp) {
  // The cast gives null both for a node of another type and for no node at all, so one check
  // covers both.
  ASSERT_NE(dynamic_cast<OrlunLeaderboardNode*>(leaderboard.get()), nullptr);
  bus().Publish(NavigationChannel::Open(
      std::make_shared<Orlun::OrlunNavigationChannel::ExtendedMenuScreen>(Navigation::ScreenType::Modal)));
  Settle(0.5f);
  auto* menu = root->GetComponentInChildren<ExtendedMenuViewModel>();
  ASSERT_NE(menu, nullptr);
  menu->leaderboardButton->Press();
  Settle(0.5f);
  auto* modal = root->GetComponentInChildren<Testing::RecordingLeaderboardModal>();
  ASSERT_NE(modal, nullptr);
  EXPECT_FALSE(modal->autoHide);
  EXPECT_TRUE(modal->rankUpAnimationDisabled);

  const std::filesystem::path dir = QF_TEST_OUTPUT_DIR;
  std::filesystem::create_directories(dir);
  // The picture is written under a name ending in the process id, such as
  // orlun_leaderboard.png.4321, and then renamed. Test processes running side by side therefore do
  // not write into the same file, and the final name never shows a half-written picture.
  const std::filesystem::path shot = dir / ("orlun_leaderboard.png." + std::to_string(::getpid()));
  std::string error;
  ASSERT_TRUE(platform::SaveCanvasesAsPng(shot, &error)) << error;
  std::filesystem::rename(shot, dir / "orlun_leaderboard.png");

  // Its button closes it.
  auto* notice = modal->GetSceneObject()->GetComponent<NoticeModal>();
  ASSERT_NE(notice, nullptr);
  notice->button->Press();
  Settle(1.0f);
  EXPECT_FALSE(leaderboard->isAttached);
  EXPECT_EQ(root->GetComponentInChildren<Testing::RecordingLeaderboardModal>(), nullptr);
}

}  // namespace
}  // namespace Quenfold::MenuBarTest
