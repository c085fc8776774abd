/*
 * Opens the quests modal through real navigation and checks its layout, its overlay taps and its
 * play button. The fixture builds the scene, a main menu and a flow with the quest node, publishes
 * the open request and runs frames until the modal is up. Bus listeners and the menu's button feed
 * counters, which the tests compare after running further frames.
 */
#include "quests/screens/quests_v2_view_modal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/shop/balance_templates.h"
#include "economy/shop_channel.h"
#include "economy/views/balance_holder.h"
#include "navigation/flows/imanager_starter.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "navigation/menus/main_menu_view_model.h"
#include "navigation/navigation_fixture.h"
#include "platform/scene/handle.h"
#include "platform/ui/button.h"
#include "quests/manager/quest_qf_module.h"
#include "services/localization/language.h"
#include "quests/nodes/quest_nodes.h"
#include "quests/quest_channel.h"
#include "quests/screens/quests_v2_modal_template.h"
#include "quests/views/quest_view_templates.h"
#include "quests/views/quests_v2_view_model.h"
#include "support/test_module_manager.h"

namespace Quenfold::Testing {
namespace {

// The navigation root's starter, under which the modal finds the main menu.
class QuestsTestStarter : public platform::Component, public Navigation::IManagerStarter {
 public:
  // Does nothing, because the fixture sets up the navigation manager itself.
  void StartNavigation() override {}
  platform::SceneObject* GetGameObject() override { return GetSceneObject(); }
};

// The quests modal through its node, with a main menu whose play button counts its presses.
class QuestsModalTest : public NavigationTest {
 protected:
  // The order matters: the module, templates and language come first because opening the screen
  // uses them, and the menu's button and the listeners must be in place before anything can press
  // or publish. The modal is looked up last, after two seconds of frames for loading and opening.
  QuestsModalTest() {
    modules.Add(&module);
    RegisterQuestViewTemplates(*bundle);
    RegisterQuestsModalTemplate(*bundle);
    BalanceTemplates::Register(*bundle);
    Language::Create<Language>();
    BuildNavigationScene();
    root->AddComponent<QuestsTestStarter>();
    SceneObject* menuObject = platform::CreateUiObject("MainMenu", root);
    auto* menu = menuObject->AddComponent<RAVazuruzud::MainMenuViewModel>();
    platform::Button* play = platform::CreateUiObject("play", menuObject)->AddComponent<platform::Button>();
    play->OnClick().AddListener([this] { ++menuPlays; });
    menu->playButton = play;
    bus().AddListener<ShopChannel::ShopBlockerPressed>(this, [this](ShopChannel::ShopBlockerPressed&) { ++blockerPresses; });
    bus().AddListener<QuestChannel::QuestModalClosed>(this, [this](QuestChannel::QuestModalClosed&) { ++closed; });
    flow->registrations.emplace_back("QuestsV2Screen", &node);
    manager = std::make_unique<Navigation::Manager>(flow);
    manager->Setup();
    bus().Publish(NavigationChannel::Open(std::make_shared<RAVazuruzud::QFNavigationChannel::QuestsV2Screen>()));
    Run(2.0f);
    modal = root->GetComponentInChildren<QuestsV2ViewModal>(true);
  }
  // The listeners capture this fixture, so they must leave the bus before its counters are gone.
  // The language is reset to keep it out of later tests.
  ~QuestsModalTest() override {
    bus().RemoveAllListeners(static_cast<const void*>(this));
    Language::ResetForTests();
  }
  // Advances in whole frames until the time is reached, so it may run slightly longer than asked.
  void Run(float seconds) {
    for (float t = 0.0f; t < seconds; t += kFrame) Step();
  }
  // Searches the scene afresh, since the modal member keeps its old value after the modal closes.
  bool Shown() const { return root->GetComponentInChildren<QuestsV2ViewModal>(true) != nullptr; }

  TestModuleManager modules;
  QuestQFModule module;
  QuestsV2Node node;
  std::shared_ptr<TestFlow> flow = std::make_shared<TestFlow>();
  std::unique_ptr<Navigation::Manager> manager;
  QuestsV2ViewModal* modal = nullptr;
  int menuPlays = 0;
  int blockerPresses = 0;
  int closed = 0;
};

TEST_F(QuestsModalTest, TheModalHoldsThePanelWithItsOwnCloseAndTheBalances) {
  ASSERT_NE(modal, nullptr);
  ASSERT_NE(modal->questViewModel, nullptr);
  EXPECT_TRUE(modal->questViewModel->closeButtonBackground->ActiveSelf());
  EXPECT_FALSE(modal->questViewModel->closeButton->GetSceneObject()->ActiveSelf()) << "the modal's close serves";
  EXPECT_NE(modal->GetSceneObject()->GetComponentInChildren<BalanceHolder>(true), nullptr);
  EXPECT_TRUE(modal->canClose);
}

TEST_F(QuestsModalTest, ATapWithAnInfoBubbleOpenClosesTheBubbleOnly) {
  ASSERT_NE(modal, nullptr);
  Run(1.0f);
  // Tells the modal that a bubble is open, which changes what the next overlay tap does.
  bus().Publish(ShopChannel::CurrencyInfoBubbleOpened(nullptr, CurrencyName::Diamonds));
  Events::ModalChannel::AtModalClickOverlay overlay;
  modal->AtModalClickOverlay(overlay);
  // The tap was passed on as a press on the shop's blocker. The second tap below leaves this count
  // at 1, as it goes to the modal instead.
  EXPECT_EQ(blockerPresses, 1);
  Run(1.0f);
  EXPECT_TRUE(Shown());
  EXPECT_FALSE(modal->questViewModel->released);
  // The bubble is gone: the next tap closes the modal.
  modal->AtModalClickOverlay(overlay);
  Run(1.0f);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(blockerPresses, 1);
}

TEST_F(QuestsModalTest, TheDummyPlayClosesOnceThenPressesTheMenusPlay) {
  ASSERT_NE(modal, nullptr);
  Run(1.0f);
  // Held through a handle because the button goes away with the modal; Get then returns null,
  // where a plain pointer would dangle.
  const platform::Handle<platform::Button> dummyPlay(modal->dummyPlayButton);
  dummyPlay.Get()->Press();
  EXPECT_EQ(menuPlays, 0) << "the menu's play waits until the modal is gone";
  Step();
  // A second press while the modal is still closing must not close it again or start play twice,
  // hence the counts of 1 below.
  if (platform::Button* again = dummyPlay.Get()) again->Press();
  Run(1.5f);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(menuPlays, 1);
}

}  // namespace
}  // namespace Quenfold::Testing
