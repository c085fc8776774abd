/*
 * Runs the debug helpers through simulated frames and compares what they leave behind: click
 * counts, player scores and log lines. The tests build their scene objects and then call Step, so
 * that the components get frames to run in. Captured log text is often the only sign of which path
 * a helper took. The click tests share a fixture with one button and one clicker.
 */
#include "debug/tests/test_helpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/model/board_channel_classic.h"
#include "classic_board/deck_discard_pile_model.h"
#include "classic_board/solitaire_board_model.h"
#include "core/bus/event_bus.h"
#include "platform/render/screen.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "round/game_channel.h"
#include "round/players/player.h"
#include "round/players/player_game_data.h"
#include "round/solitaire_channel.h"
#include "support/core_fixture.h"

namespace Quenfold::Debug {
namespace {

using platform::LogLevel;
using Strings = std::vector<std::string>;

// A button in the middle of a 1080 x 1920 screen and a clicker standing on it.
class AutoClickerTest : public CoreTest {
 protected:
  AutoClickerTest() {
    platform::Screen::SetSize(1080, 1920);
    platform::SceneObject* canvas = platform::CreateUiObject("Canvas");
    canvas->AddComponent<platform::Canvas>();
    button = platform::CreateUiObject("Target", canvas);
    platform::RectTransform::Of(button)->SetSizeDelta({300.0f, 200.0f});
    button->AddComponent<platform::Image>();
    button->AddComponent<platform::Button>()->OnClick().AddListener([this] { ++clicks; });
    clicker = platform::SceneObject::Create("Clicker")->AddComponent<AutoClickerObject>();
    clicker->followObjectByInstance = button;
    // With no wait between clicks, clicksPerFrame and the budget decide how many land in a run.
    clicker->delayBetweenClicks = 0.0f;
  }
  // The screen size is set through a static call and would otherwise carry over into later tests.
  ~AutoClickerTest() override { platform::Screen::ResetForTests(); }

  platform::EventSystem events;
  platform::SceneObject* button = nullptr;
  AutoClickerObject* clicker = nullptr;
  int clicks = 0;
};

// A budget of 1 gives no click and 4 gives 3, and both end with the disable line in the log. With
// -1 there is no limit, so 10 frames of 3 clicks give 30.
TEST_F(AutoClickerTest, ABudgetOfNAllowsNMinusOneClicksAndANegativeOneNeverRunsOut) {
  struct Case {
    int budget;
    int clicks;
    bool stillEnabled;
  };
  for (const Case c : {Case{1, 0, false}, Case{4, 3, false}, Case{-1, 30, true}}) {
    SCOPED_TRACE(c.budget);
    clicks = 0;
    logs.Clear();
    clicker->autoDisabledAfterClicks = c.budget;
    clicker->clicksPerFrame = 3;
    clicker->isEnabled = true;
    Step(10);
    // Switching off before the next case matters because one clicker serves all three; a routine
    // still running would add its clicks to the next count.
    clicker->isEnabled = false;
    Step(3);  // the routines under way end
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_EQ(logs.Contains("auto disable after clicks"), !c.stillEnabled);
  }
}

TEST_F(AutoClickerTest, NothingUnderTheClickerOrTheWrongComponentMeansNoClick) {
  struct Case {
    const char* name;
    std::string follow;
    std::string component;
    const char* line;
  };
  const Case cases[] = {
      {"an empty part of the screen", "Nowhere", "", "No object found to click"},
      {"a button that is not a toggle", "", "Toggle", "Found object (first) to click"},
  };
  platform::SceneObject* nowhere = platform::CreateUiObject("Nowhere");
  // The button is 300 by 200 around the middle of the screen, so this corner point lies outside
  // it.
  nowhere->GetTransform().SetPosition({5.0f, 5.0f, 0.0f});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clicks = 0;
    logs.Clear();
    clicker->followObjectByInstance = c.follow.empty() ? button : nullptr;
    clicker->followObjectByName = c.follow;
    clicker->onlyWithThisComponent = c.component;
    clicker->clicksPerFrame = 1;
    clicker->isEnabled = true;
    Step();
    clicker->isEnabled = false;
    Step(2);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(logs.Contains(c.line));
  }
  // With no instance and no object of this name, the search fails. The expected log joins the name
  // straight onto the text, with no space between.
  clicker->followObjectByName = "Missing";
  clicker->followObjectByInstance = nullptr;
  clicker->UpdateMyPosition();
  EXPECT_TRUE(logs.Contains(LogLevel::Info, "Clicker cannot find object by nameMissing"));
}

class TestHelpersTest : public CoreTest {};

// The local player sits between the two opponents, so the scores must follow isLocalPlayer and not
// the place in the list.
TEST_F(TestHelpersTest, PresetScoresGiveTheLocalPlayerAndEachOpponentTheirs) {
  auto* scores = platform::SceneObject::Create("Scores")->AddComponent<AutoFakeScores>();
  scores->myScoreAtStart = 7;
  scores->oppScoreAtStart = 3;
  Step();
  Player user("user");
  Player first("first");
  Player second("second");
  user.isLocalPlayer = true;
  for (Player* player : {&user, &first, &second}) player->Init();
  EventBus::Instance().Publish(GameChannel::StartGame({&first, &user, &second}, nullptr, nullptr));
  EXPECT_EQ(user.gameData->GetPlayerScore(), 7);
  EXPECT_EQ(first.gameData->GetPlayerScore(), 3);
  EXPECT_EQ(second.gameData->GetPlayerScore(), 3);
}

// Both tableau piles and the two deck piles are empty, so the script has no card to move. Its run
// shows only in the log, and the reset counter must stay at zero.
TEST_F(TestHelpersTest, TheScriptedPlayOnABoardWithoutCardsOnlyWritesItsLines) {
  platform::SceneObject::Create("Script")->AddComponent<TestSolitaireBoardPlayModel>();
  Step();
  RAVazuruzud::SolitaireBoardModel board;
  board.myBus = EventBus::BusFactory();
  CardPileModel draw(CardPileType::Deck_Draw);
  DeckDiscardPileModel discard;
  CardPileModel first;
  CardPileModel second;
  board.pileDraw = &draw;
  board.pileDiscard = &discard;
  board.pilesTableau = {&first, &second};
  int resets = 0;
  board.myBus->AddListener<BoardChannel::DeckReset>(this, [&resets](BoardChannel::DeckReset&) { ++resets; });
  EventBus::Instance().Publish(SolitaireChannel::BoardReadyTest(&board));
  Step(60 * 12);
  EXPECT_TRUE(logs.Contains("Moving nothing to foundation"));
  EXPECT_EQ(logs.Texts(LogLevel::Info).size() >= 4u, true);
  std::size_t decks = 0;
  for (const std::string& line : logs.Texts(LogLevel::Info)) decks += line.find("AUTO PLAY <Deck>") != std::string::npos;
  EXPECT_EQ(decks, 3u);
  EXPECT_EQ(resets, 0);
  // The listener holds a reference to the local resets, so it is removed before that variable goes
  // away.
  board.myBus->RemoveAllListeners(this);
}

TEST_F(TestHelpersTest, TheSamplesSayWhatTheyAre) {
  platform::SceneObject* label = platform::CreateUiObject("Sample");
  auto* text = label->AddComponent<platform::Text>();
  label->AddComponent<TestUnicodeUI>();
  Step();
  EXPECT_EQ(text->GetText(), std::string(" +5 ") + '\x7f' + " batteries");

  ExampleStateMachineBehaviour states;
  states.OnStateEnter();
  states.OnStateUpdate();
  states.OnStateMachineExit();
  Strings lines = logs.Texts(LogLevel::Info);
  // Earlier lines may already be in the log, so only the last three are compared, in call order.
  EXPECT_EQ(Strings(lines.end() - 3, lines.end()), (Strings{"OnStateEnter", "OnStateUpdate", "OnStateMachineExit"}));

  QuenfoldEditor::ExportAtlases::ExportSpriteOptionsRuntime options;
  // ASSERT stops the test on a wrong size, before front, back or index 4 reads an entry.
  ASSERT_EQ(options.atlasNameMapping.size(), 11u);
  EXPECT_EQ(options.atlasNameMapping.front(), (std::pair<std::string, std::string>{"orlun_items_0", "orlun/items_0"}));
  EXPECT_EQ(options.atlasNameMapping[4].second, "orlun/items");
  EXPECT_EQ(options.atlasNameMapping.back(), (std::pair<std::string, std::string>{"orlun_architecture_crv1", "orlun/architecture"}));

  // rotated and spriteSourceSize are not set, so their defaults appear as False and zeros. Numbers
  // print with two decimals, and sourceSize prints without labels.
  QuenfoldEditor::ExportAtlases::SpriteExportData sprite;
  sprite.name = "box";
  sprite.frame = {1.0f, 2.0f, 30.0f, 40.0f};
  sprite.trimmed = true;
  sprite.sourceSize = {32.0f, 48.0f};
  EXPECT_EQ(sprite.ToString(),
            "name : box\nframe : (x:1.00, y:2.00, width:30.00, height:40.00)\nrotated : False\ntrimmed : True\n"
            "spriteSourceSize : (x:0.00, y:0.00, width:0.00, height:0.00)\nsourceSize : (32.00, 48.00)\n");
}

}  // namespace
}  // namespace Quenfold::Debug
