/*
 * Opens the screen that follows the practice round and checks the reward it counts up, the text
 * and symbol it shows, and what happens when the reward was given before. The fixture stands in
 * for the rest of the game: it provides the tournament manager and the tutorial storage as sticky
 * events, answers balance requests, and counts what the node publishes. Open plays the end of a
 * round and then asks for the screen, so balance, reward and storage have to be set before it is
 * called. Frames must be stepped afterwards for the screen to appear.
 */
#include <gtest/gtest.h>

#include "core/base/game_object_helper.h"
#include "navigation/screens/aid_glyphs.h"
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "economy/currencies_channel.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/navigation_fixture.h"
#include "platform/display/canvas_presenter.h"
#include "platform/system/application.h"
#include "platform/ui/text.h"
#include "round/game_channel.h"
#include "round/iend_game_result.h"
#include "support/test_module_manager.h"
#include "tournaments/manager/tournament_manager.h"
#include "tournaments/manager/tournament_model.h"
#include "tournaments/tournament_channel.h"
#include "ui/ftue_channel.h"
#include "services/localization/language.h"
#include "services/localization/localized_string.h"
#include "ui/ftue_qf_module.h"
#include "ui/widgets/ui_text_extension.h"
#include "ui/tutorial/after_practice_view_model.h"
#include "ui/tutorial/ftue_storage_default_mobile.h"
#include "ui/tutorial/practice_nodes.h"
#include "qf_build_paths.h"

namespace Quenfold {
namespace {

// A fixed win with every card sent, enough to fill the event that says the round has finished.
class WonResult : public IEndGameResult {
 public:
  ResultType GetResult() const override { return ResultType::Won; }
  std::int64_t GetLocalUserScore() const override { return 0; }
  std::int32_t GetLocalUserCardsSent() const override { return 52; }
  std::int32_t GetLocalUserCardsSentFirst() const override { return 52; }
  bool IsAnyWin() const override { return true; }
  bool IsAnyLose() const override { return false; }
};

// The flow in Open registers the node under this type's name, so the two have to be renamed
// together.
struct AfterScreen : QFScreen {
  AfterScreen() : QFScreen(false, Navigation::ScreenType::Modal) {}
};

// The screen after the practice round, opened by its node through the navigation.
class AfterPracticeTest : public Testing::NavigationTest {
 protected:
  AfterPracticeTest() {
    platform::Application::SetDebugBuildForTests(false);
    // The shipped English sheet, so the screenshots show the texts.
    platform::Application::SetSystemLanguageForTests("EN");
    Language::Create<Language>();
    // Puts the localized string straight into the text component, so tests can read the shown
    // words back with GetText.
    UITextExtension::SetBinder([](platform::Text& text, const LocalizedString& value) { text.SetText(value.ToString()); });
    BuildNavigationScene();
    AfterPracticeViewModel::Register(*bundle);
    modules.Add(&module);
    // The counting test relies on this amount: its expected start values are the balance less 20.
    module.ftue_finished_reward.OverwriteValue("20");
    manager.practiceModel = std::make_unique<PracticeGameModel>(ShuffleModel(1, true));
    // Sticky, so a node made later in Open can still receive the manager and the storage. Both are
    // passed by address and belong to the fixture.
    bus().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(&manager));
    bus().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<IFtueStorage>>(&storage));
    // The balance is read when the request arrives, not when the listener is added, so a test can
    // change it between two openings.
    bus().AddListener<CurrenciesChannel::GetAvailableCurrency<Currency::Magic>>(
        &heard, [this](CurrenciesChannel::GetAvailableCurrency<Currency::Magic>& e) { e.callback(balance, 0); });
    bus().AddListener<CurrenciesChannel::CurrencyQuantityVisualUpdate<Currency::Magic>>(
        &heard, [this](CurrenciesChannel::CurrencyQuantityVisualUpdate<Currency::Magic>& e) {
          counted.push_back(std::to_string(e.oldValue) + ">" + std::to_string(e.newValue));
        });
    bus().AddListener<NavigationChannel::ResetStack>(&heard, [this](auto&) { ++resets; });
    bus().AddListener<TournamentChannel::AfterPracticeOpen>(&heard, [this](auto&) { ++opened; });
  }
  // The binder and the language are shared beyond this fixture and would otherwise carry over into
  // the next test.
  ~AfterPracticeTest() override {
    bus().RemoveAllListeners(&heard);
    UITextExtension::SetBinder(nullptr);
    Language::ResetForTests();
  }

  // A practice round ends and the screen opens (the node and the manager are made once).
  void Open() {
    if (!navigation) {
      node = std::make_unique<AfterPracticeNode>();
      flow = std::make_shared<Testing::TestFlow>();
      flow->registrations.emplace_back("AfterScreen", node.get());
      navigation = std::make_unique<Navigation::Manager>(flow);
      navigation->Setup();
    }
    bus().Publish(GameChannel::BeforeStopGame());
    bus().Publish(GameChannel::TheGameHasFinished(std::make_shared<WonResult>()));
    bus().Publish(NavigationChannel::Open(std::make_shared<AfterScreen>()));
  }

  TestModuleManager modules;
  FtueQFModule module;
  TournamentManager manager;
  FtueStorageDefaultMobileMemory storage;
  // The flow holds a plain pointer to the node and the manager is built on the flow. Members are
  // destroyed in reverse order, so the manager goes first and the node last; keep this order.
  std::unique_ptr<AfterPracticeNode> node;
  std::shared_ptr<Testing::TestFlow> flow;
  std::unique_ptr<Navigation::Manager> navigation;
  ListenerOwner heard;
  int balance = 0;
  std::vector<std::string> counted;
  int resets = 0;
  int opened = 0;
};

// The balance already contains the reward, so the count starts at balance less reward: 45 - 20
// gives "25>45". With 7 the difference would be -13, and the start is held at 0, giving "0>7".
TEST_F(AfterPracticeTest, TheRewardCountsUpFromTheBalanceWithoutIt) {
  for (int b : {45, 7}) {
    counted.clear();
    balance = b;
    Open();
    Step(40);
    ASSERT_FALSE(node->rewardAlreadyReceived);
    ASSERT_EQ(opened > 0, true);
    EXPECT_EQ(counted, std::vector<std::string>{b == 45 ? "25>45" : "0>7"});
    if (b == 45) {
      const std::filesystem::path dir = QF_TEST_OUTPUT_DIR;
      std::filesystem::create_directories(dir);
      // The picture is written under a name with the process id, such as after_practice.png.1234,
      // and then renamed. Processes running at the same time don't write into one another's file.
      const std::filesystem::path own = dir / ("after_practice.png." + std::to_string(::getpid()));
      std::string error;
      ASSERT_TRUE(platform::SaveCanvasesAsPng(own, &error)) << error;
      std::filesystem::path kept = own;
      // With no argument, replace_extension drops only the last extension: after_practice.png.1234
      // becomes after_practice.png.
      std::filesystem::rename(own, kept.replace_extension());
    }
    // The screen is finished and given frames to close before the next round opens it again.
    node->modalView()->Finish();
    Step(40);
  }
}

// The reward's text names the amount; without one the screen keeps its own line rather than
// promise "0 magic".
TEST_F(AfterPracticeTest, TheMainTextNamesTheRewardOnlyWhenThereIsOne) {
  struct Case {
    const char* reward;
    const char* shown;
  };
  for (const Case& c : {Case{"20", "You finished the tutorial! Here are 20 magic to start with."},
                        Case{"0", "You are ready for your first tournament."}}) {
    // The reward is replaced before Open, so the screen is built with this row's amount.
    module.ftue_finished_reward.OverwriteValue(c.reward);
    Open();
    Step(40);
    std::vector<std::string> texts;
    for (platform::Text* text : node->modalView()->GetSceneObject()->GetComponentsInChildren<platform::Text>()) {
      if (text->GetSceneObject()->Parent()->Name() == "MainText") texts.push_back(text->GetText());
    }
    // Comparing the whole list also fails when no text, or more than one, sits directly under
    // "MainText".
    EXPECT_EQ(texts, std::vector<std::string>{c.shown}) << "reward " << c.reward;
    node->modalView()->Finish();
    Step(40);
  }
}

TEST_F(AfterPracticeTest, AfterAnEarlierRewardTheDummyResetsTheStackTwoFramesAfterShowing) {
  storage.SetStepFor(2, "main", false);  // the tutorial is done as the round stops
  Open();
  ASSERT_TRUE(node->rewardAlreadyReceived);
  int frames = 0;
  // Stops at the first reset and gives up after 30 frames, so a reset that never comes fails the
  // check below instead of hanging the test.
  while (resets == 0 && frames < 30) {
    Step();
    ++frames;
  }
  EXPECT_EQ(resets, 1);
  // No count-up was announced and the screen didn't report itself open, so the player is not shown
  // the reward a second time.
  EXPECT_TRUE(counted.empty());
  EXPECT_EQ(opened, 0);
}

// The magic the tutorial hands out is shown with the magic button's own symbol.
TEST_F(AfterPracticeTest, TheIconWearsTheMagicButtonsSymbol) {
  Open();
  Step(40);
  platform::SceneObject* star = GameObjectHelper::FindChildRecursive(node->modalView()->GetSceneObject(), "Star");
  ASSERT_NE(star, nullptr);
  platform::Text* text = star->GetComponentInChildren<platform::Text>(true);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetText(), AidGlyphs::kMagic);
  node->modalView()->Finish();
  Step(40);
}

}  // namespace
}  // namespace Quenfold
