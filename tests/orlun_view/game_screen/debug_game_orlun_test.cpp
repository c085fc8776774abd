/*
 * Runs the debug commands of the game screen through a recording menu and checks what they do to
 * the round, the board, the stored score and the floors. Commands() instantiates the debug
 * template, which fills the menu; menu.Run then plays the part of a press, and the effects are
 * read from bus messages, storage or the fakes. Many commands act only while a round is started,
 * so tests often run a command before the round and again during it. Time matters for winning,
 * which is throttled, and frames are therefore stepped explicitly.
 */
#include "orlun_view/menu_bar/debug_game_orlun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basement/basement_channel.h"
#include "basement/basement_qf_module.h"
#include "basement/basement_tutorial_manager.h"
#include "basement/power/basement_power_manager.h"
#include "board/cards/board_state.h"
#include "board/cards/light_card.h"
#include "board/cards/playing_card.h"
#include "board/debug/board_player_auto_end.h"
#include "board/model/board_channel.h"
#include "board/model/board_v2_channel.h"
#include "classic_board/auto_end/auto_end_manager.h"
#include "classic_board/solitaire_board_model.h"
#include "core/storage/qf_player_prefs.h"
#include "orlun/floors/orlun_manager_office.h"
#include "orlun/level/orlun_level_data.h"
#include "orlun/orlun_channel.h"
#include "orlun_view/floors/orlun_debug_orlun_big.h"
#include "orlun_view/floors/orlun_floor_vm.h"
#include "orlun_view/game_screen/game_screen_fixture.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/system/application.h"
#include "round/players/player_game_data.h"
#include "round/players/player_managers.h"

namespace Quenfold::GameScreenTest {
namespace {

using Strings = std::vector<std::string>;

class DebugGameOrlunTest : public GameScreenTest {
 protected:
  DebugGameOrlunTest() {
    platform::Application::SetDebugBuildForTests(true);
    DebugGameOrlun::RegisterTemplate();
    // Checks the message's contents at every win any test causes, so the tests themselves need
    // only count. A win from the menu is reported as stuck and not as a finished 4k.
    board->myBus->AddListener<BoardChannel::UserFinishedGame>(this, [this](BoardChannel::UserFinishedGame& e) {
      EXPECT_EQ(e.user, &player);
      EXPECT_FALSE(e.finished4k);
      EXPECT_TRUE(e.isStuck);
      ++wins;
    });
    board->myBus->AddListener<BoardV2Channel::ScoreUpdateEvent>(
        this, [this](BoardV2Channel::ScoreUpdateEvent& e) { scores.emplace_back(e.oldScore, e.score); });
  }

  // The game screen's debug child as the game screen nests it.
  DebugGameOrlun& Commands() {
    // Instantiating the template is what registers the commands, so a test must call this before
    // menu.Run. The step lets the new object start before its component is handed out.
    platform::SceneObject* object = platform::TemplateRegistry::Instantiate(DebugGameOrlun::kTemplateName, nullptr);
    Step();
    return *object->GetComponent<DebugGameOrlun>();
  }

  DebugMenu menu;
  int wins = 0;
  std::vector<std::pair<std::int64_t, std::int64_t>> scores;
};

TEST_F(DebugGameOrlunTest, OutsideDevelopmentBuildsNothingIsAddedOrHeard) {
  // Undoes the debug build the fixture's constructor switched on. It has to come before
  // Commands(), and the listener count is taken before it too, so that a listener added by the
  // template would show as a difference.
  platform::Application::SetDebugBuildForTests(false);
  const int before = EventBus::Instance().GetNumberOfListeners<GameChannel::StartGame>();
  Commands();
  EXPECT_TRUE(menu.order.empty());
  EXPECT_EQ(EventBus::Instance().GetNumberOfListeners<GameChannel::StartGame>(), before);
}

// Each command once: the autoplayer the template carries registers none of its own.
TEST_F(DebugGameOrlunTest, TheCommandsArriveInMenuOrderEachOnce) {
  Commands();
  const Strings expected = {
      "Win game", "Toggle auto end", "Show auto win", "Open Help", "Open Nagging", "Leaderboard/Show last ldb result",
      "Shuffle ID/Force shuffle ID",
      "Shuffle ID/Force scenario", "Shuffle ID/Random Easy ID", "Shuffle ID/Random Medium ID",
      "Shuffle ID/Random Hard ID", "Shuffle ID/Random Very Hard ID", "Orlun Seed/Set forced orlun seed",
      "Floor G/Scene: Floor generator", "Floor G/Rebuild orluns", "Floor G/Rebuild items", "Floor G/Rebuild colors",
      "Floor G/Mode: elevator", "Floor G/Mode: floors", "Floor G/Screenshot", "Game/Print Locked Cards",
      "Game/Print Locked Piles", "Scores/Score +10", "Scores/Score +50", "Scores/Score +100", "Scores/Score +500",
      "Scores/Score +1000", "Scores/Score +5000", "Scores/Score +10000", "Scores/Score +50000",
      "Scores/Score +100000", "Scores/Score +manual", "Orlun move up", "Puzzle/Enable extra moves",
      "Puzzle/Disable extra moves", "Game/AutoEnd/Pause", "Game/AutoEnd/Resume", "Game/AutoPlay/ON",
      "Game/AutoPlay/OFF", "Trigger error", "Game/View Check/ON", "Game/View Check/OFF", "Game/Next Move Log/ON",
      "Game/Move Count Log/ON"};
  // Compares the whole list, so a command that is missing, doubled or out of place fails here. A
  // new command has to be added to the expected list at its position in the menu.
  EXPECT_EQ(menu.order, expected);
  EXPECT_EQ(menu.defaults.at("Orlun Seed/Set forced orlun seed"), "-1");
  EXPECT_EQ(menu.defaults.at("Shuffle ID/Force shuffle ID"), "-1");
}

TEST_F(DebugGameOrlunTest, WinningTwiceWithinASecondWinsOnceAndOnlyDuringARound) {
  Commands();
  menu.Run("Win game");
  EXPECT_EQ(wins, 0);  // no round yet
  StartRound();
  // The press before the round already started the throttle although it won nothing. Without this
  // wait the first press of the round would be swallowed.
  Step(61);  // the throttle counts from its first call
  menu.Run("Win game");
  menu.Run("Win game");
  EXPECT_EQ(wins, 1);
  Step(30);
  menu.Run("Win game");
  EXPECT_EQ(wins, 1);
  // This press comes 70 frames after the counted win but 40 after the ignored one. It wins, so the
  // wait runs from the press that counted and an ignored press does not extend it.
  Step(40);
  menu.Run("Win game");
  EXPECT_EQ(wins, 2);
  EventBus::Instance().Publish(GameChannel::BeforeStopGame(nullptr));
  // Waits out the throttle, so that the ended round is the one reason left for the win not to
  // count.
  Step(70);
  menu.Run("Win game");
  EXPECT_EQ(wins, 2);
}

TEST_F(DebugGameOrlunTest, AutoEndAndAutoWinActOnTheLocalPlayersClassicBoardDuringARound) {
  Commands();
  RAVazuruzud::SolitaireBoardModel classic;
  classic.myBus = EventBus::BusFactory();
  std::vector<bool> faceDownReports;
  classic.myBus->AddListener<BoardChannel::CheckFaceDownCards>(this, [&faceDownReports](BoardChannel::CheckFaceDownCards& e) {
    faceDownReports.push_back(e.hasFaceDownCards);
    EXPECT_EQ(e.numberOfFaceDownPlayingCards, 0);
    EXPECT_EQ(e.numberOfFaceDownOtherCards, 0);
  });
  player.Init();
  // Makes the local classic board and auto-end manager the ones the commands reach through the
  // player. Both are locals of this test, so the player must let go of them before it returns.
  player.gameData->board = &classic;
  AutoEndManager autoEnd(&player, false);
  player.managers->autoEndManager = &autoEnd;

  // Outside a round neither acts.
  menu.Run("Toggle auto end");
  menu.Run("Show auto win");
  EXPECT_FALSE(autoEnd.isEnabled);
  EXPECT_TRUE(faceDownReports.empty());

  StartRound();
  menu.Run("Toggle auto end");
  EXPECT_TRUE(autoEnd.isEnabled);
  menu.Run("Toggle auto end");
  EXPECT_FALSE(autoEnd.isEnabled);
  menu.Run("Show auto win");
  // One report in all: the press before the round sent none, and the two toggles sent none either.
  EXPECT_EQ(faceDownReports, std::vector<bool>{false});

  // A player of the newer board alone: nothing to act on, and nothing breaks.
  player.managers->autoEndManager = nullptr;
  player.gameData->board = nullptr;
  menu.Run("Toggle auto end");
  menu.Run("Show auto win");
  EXPECT_EQ(faceDownReports.size(), 1u);
}

TEST_F(DebugGameOrlunTest, TheForcedSeedIsKeptWithinOneToTenThousand) {
  Commands();
  int newGames = 0;
  EventBus::Instance().AddListener<GameChannel::NewGameSinglePlayerPressed>(this, [&newGames](auto& e) {
    EXPECT_FALSE(e.isRedeal);
    ++newGames;
  });
  struct Case {
    const char* text;
    int stored;
  };
  // Values outside the range are moved to its nearest end: -5 and 0 become 1, and 10001 becomes
  // 10000. The last text is too large for a 32-bit int and must still end at 10000 instead of
  // throwing or wrapping round.
  const Case cases[] = {{"42", 42}, {"-5", 1}, {"0", 1}, {"1", 1}, {"10000", 10000}, {"10001", 10000}, {"99999999999", 10000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    menu.Run("Orlun Seed/Set forced orlun seed", c.text);
    // The fallback of -7 lies outside the permitted range, so a preference that was never written
    // cannot pass for a stored seed.
    EXPECT_EQ(QFPlayerPrefs::GetPref(DebugGameOrlun::kForceOrlunSeedKey, -7), c.stored);
  }
  // One new game for each of the seven cases, since setting a seed also asks for a new
  // single-player game.
  EXPECT_EQ(newGames, 7);
  // Text that is no number changes nothing.
  for (const char* text : {"abc", "", "12x"}) {
    // Conversion has to take in the whole text: "12x" must throw and not be read as 12. The seed
    // stored by the last valid case, 10000, stays in place.
    EXPECT_ANY_THROW(menu.Run("Orlun Seed/Set forced orlun seed", text));
  }
  EXPECT_EQ(QFPlayerPrefs::GetPref(DebugGameOrlun::kForceOrlunSeedKey, -7), 10000);
  EXPECT_EQ(newGames, 7);
}

TEST_F(DebugGameOrlunTest, ScoreCommandsRaiseTheRoundsScoreAndAnimateTheBoardsLabel) {
  Commands();
  menu.Run("Scores/Score +10");
  EXPECT_TRUE(scores.empty());  // no round yet
  StartRound();
  storage->SetScoreCurrentMemory(100);
  storage->SetScoreThisRound(20);
  menu.Run("Scores/Score +50");
  menu.Run("Scores/Score +manual", "1000");
  // Unlike the seed command, this one lets no exception out for text that is no number. It adds
  // nothing and sends no update, so the totals are 100 + 50 + 1000 = 1150 overall and 20 + 50 +
  // 1000 = 1070 for the round, with two updates.
  menu.Run("Scores/Score +manual", "lots");
  EXPECT_EQ(storage->ScoreCurrentMemory(), 1150);
  EXPECT_EQ(storage->ScoreThisRound(), 1070);
  EXPECT_EQ(scores, (std::vector<std::pair<std::int64_t, std::int64_t>>{{100, 150}, {150, 1150}}));
}

TEST_F(DebugGameOrlunTest, MovingUpRaisesTheFloorRidesTheElevatorAndUnboxesOnce) {
  Commands();
  Quenfold::OrlunTest::Heard<OrlunChannel::BuildLastFloor> built;
  Quenfold::OrlunTest::Heard<OrlunChannel::StartElevatorUp> rides;
  Quenfold::OrlunTest::Heard<OrlunChannel::StartUnboxingAnimation> unboxed;
  menu.Run("Orlun move up");
  EXPECT_TRUE(built.messages.empty());  // no round yet
  // Moves the game straight to the started phase, which is all this command looks for. The round
  // number is set afterwards, so the step from 4 to 5 can come from the command alone.
  game.SetPhase(RoundPhases::Started(game.Phase()));
  storage->SetRoundCurrent(4);
  menu.Run("Orlun move up");
  EXPECT_EQ(storage->RoundCurrent(), 5);
  ASSERT_EQ(built.messages.size(), 1u);
  EXPECT_TRUE(built.messages[0].isDebug);
  ASSERT_EQ(rides.messages.size(), 1u);
  EXPECT_TRUE(rides.messages[0].isDebug);
  EXPECT_TRUE(unboxed.messages.empty());
  EventBus::Instance().Publish(OrlunChannel::ElevatorUpFinished(true));
  // The finish is announced twice, but one command must lead to one unboxing. The first
  // announcement uses up the pending request and the second finds none.
  EventBus::Instance().Publish(OrlunChannel::ElevatorUpFinished(true));
  EXPECT_EQ(unboxed.messages.size(), 1u);
}

TEST_F(DebugGameOrlunTest, InTheBasementMovingUpRaisesTheBasementFloorOnly) {
  struct Power : BasementPowerManager {
    void ConsumeLightCard(BoardV2::LightCard&) override {}
  } power;
  struct Tutorial : BasementTutorialManager {
    void BeforeConsumeCard(BoardV2::LightCard&) override {}
  } tutorial;
  // The instances are set as plain pointers to locals of this test, so they are cleared again at
  // its end, before the locals are destroyed.
  BasementPowerManager::SetInstance(&power);
  BasementTutorialManager::SetInstance(&tutorial);
  BasementQFModule basementModule;
  modules.Add(&basementModule);
  basement.active = true;
  basement.round = 3;
  DebugGameOrlun& commands = Commands();
  EXPECT_TRUE(commands.IsBasementActive());
  game.SetPhase(RoundPhases::Started(game.Phase()));
  storage->SetRoundCurrent(4);
  menu.Run("Orlun move up");
  // The basement floor goes from 3 to 4 while the ordinary round stays at 4. The two are separate
  // counters, and the active basement decides which one moves.
  EXPECT_EQ(basement.round, 4);
  EXPECT_EQ(storage->RoundCurrent(), 4);
  BasementPowerManager::SetInstance(nullptr);
  BasementTutorialManager::SetInstance(nullptr);
}

// In the basement, winning first uses up every light card still on the tableau, in pile order,
// and only then ends the round; a second press within the second changes nothing.
TEST_F(DebugGameOrlunTest, InTheBasementWinningConsumesTheTableausLightCardsBeforeTheRoundEnds) {
  // Both fakes and both listeners write to this one list, so comparing it checks the order across
  // all of them and not just within each.
  std::vector<std::string> journal;
  struct Power : BasementPowerManager {
    explicit Power(std::vector<std::string>& j) : journal(j) {}
    void ConsumeLightCard(BoardV2::LightCard& card) override {
      card.consumed = true;
      journal.push_back("consume " + std::to_string(card.id));
    }
    std::vector<std::string>& journal;
  } power(journal);
  struct Tutorial : BasementTutorialManager {
    explicit Tutorial(std::vector<std::string>& j) : journal(j) {}
    void BeforeConsumeCard(BoardV2::LightCard& card) override { journal.push_back("tutorial " + std::to_string(card.id)); }
    void SavePowerFTUEStep(int step) override { journal.push_back("power tutorial step " + std::to_string(step)); }
    std::vector<std::string>& journal;
  } tutorial(journal);
  BasementPowerManager::SetInstance(&power);
  BasementTutorialManager::SetInstance(&tutorial);
  BasementQFModule basementModule;
  modules.Add(&basementModule);
  basement.active = true;
  EventBus::Instance().AddListener<BasementChannel::ForceInitLightCard>(
      this, [&journal](BasementChannel::ForceInitLightCard& e) { journal.push_back("init " + std::to_string(e.card->id)); });
  board->myBus->AddListener<BoardChannel::UserFinishedGame>(this, [&journal](auto&) { journal.push_back("won"); });

  // Light cards 1 and 3 on the tableau (3 under a playing card), 2 still in the deck.
  BoardV2::BoardState& state = *board->boardController->boardState;
  auto light = [this](int id) { return std::make_shared<BoardV2::LightCard>(board.get(), id); };
  BoardV2::CardPtr one = light(1), two = light(2), three = light(3);
  auto ace = std::make_shared<BoardV2::PlayingCard>(board.get(), BoardV2::PlayingCard::Suit::Heart,
                                                    BoardV2::PlayingCard::Value::Ace);
  // All four cards enter through the draw pile first. Adding 1, 3 and the ace to tableau piles
  // then leaves 2 as the light card still in the deck, the one a win must not consume.
  state.AddCards({one, two, three, ace}, BoardV2::Pile::Type::DeckDraw, nullptr);
  state.GetTableauPiles()[1]->AddCard(one);
  state.GetTableauPiles()[4]->AddCard(three);
  state.GetTableauPiles()[4]->AddCard(ace);

  struct Case {
    int floor;
    std::vector<std::string> expected;
  };
  const std::vector<std::string> consumed = {"init 1", "tutorial 1", "consume 1", "init 3", "tutorial 3", "consume 3"};
  // Both floors consume the same cards in the same order. Floor 2 also saves power tutorial step
  // 3, after the last card and before the win, while floor 1 goes straight to the win.
  std::vector<std::string> onUpperFloor = consumed;
  onUpperFloor.insert(onUpperFloor.end(), {"power tutorial step 3", "won"});
  std::vector<std::string> onFirstFloor = consumed;
  onFirstFloor.push_back("won");
  for (const Case& c : {Case{1, onFirstFloor}, Case{2, onUpperFloor}}) {
    SCOPED_TRACE(c.floor);
    basement.round = c.floor;
    // The cards are shared by both cases, and the win on the first floor marked 1 and 3 as
    // consumed. Resetting them gives the second floor the same tableau to work through.
    for (const BoardV2::CardPtr& card : {one, two, three}) static_cast<BoardV2::LightCard&>(*card).consumed = false;
    journal.clear();
    DebugGameOrlun& commands = Commands();
    ASSERT_TRUE(commands.IsBasementActive());
    StartRound();
    Step(61);
    menu.Run("Win game");
    menu.Run("Win game");
    // A single "won" and a single pass over the cards also show that the second press was ignored.
    EXPECT_EQ(journal, c.expected);
    EXPECT_FALSE(static_cast<BoardV2::LightCard&>(*two).consumed);
    EventBus::Instance().Publish(GameChannel::BeforeStopGame(nullptr));
    // Removes this case's commands before the next case instantiates its own, so that one press is
    // not answered by two objects.
    platform::SceneObject::Destroy(commands.GetSceneObject());
    Step();
  }
  BasementPowerManager::SetInstance(nullptr);
  BasementTutorialManager::SetInstance(nullptr);
}

// The autoplay command reaches the autoplayer the template carries, which then plays every
// following round.
TEST_F(DebugGameOrlunTest, AutoplayOnReachesTheTemplatesAutoplayer) {
  DebugGameOrlun& commands = Commands();
  // This local hides the fixture's player of the same name; here it is the autoplayer component,
  // not the person playing.
  auto* player = commands.GetSceneObject()->GetComponent<BoardPlayer_AutoEnd>();
  ASSERT_NE(player, nullptr);
  menu.Run(BoardPlayer_AutoEnd::kCommandOn);
  EXPECT_FALSE(player->playerRunning);  // it plays rounds, and none runs yet
  StartRound();
  menu.Run(BoardPlayer_AutoEnd::kCommandOn);
  EXPECT_TRUE(player->playerRunning);
  menu.Run(BoardPlayer_AutoEnd::kCommandOff);
  EXPECT_FALSE(player->playerRunning);
}

TEST_F(DebugGameOrlunTest, TriggerErrorLogsAnError) {
  Commands();
  menu.Run("Trigger error");
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, DebugGameOrlun::kTriggeredErrorMessage));
}

// The generator scene's rebuild and screenshot commands act on the scene once it is open.
TEST_F(DebugGameOrlunTest, TheFloorGeneratorCommandsDriveTheOpenScene) {
  // These two switches are static and would carry over into later tests. A destructor resets them
  // on every way out, including the early return of a failed ASSERT.
  struct ForgetSwitches {
    ~ForgetSwitches() {
      OrlunManagerOfficeHOF::overrideHOF = false;
      OrlunManagerOfficeHOFAndEvents::overrideOrlunType = false;
    }
  } forget;
  Commands();
  menu.Run("Floor G/Rebuild colors");  // no scene open: nothing to do
  menu.Run("Floor G/Scene: Floor generator");
  // The scene builds its floors some time after it opens. The extra 0.2 seconds makes sure the
  // build is over before a floor is looked at.
  Step(static_cast<int>((OrlunDebugOrlunBig::kBuildAfter + 0.2f) / kFrame));
  auto* scene = platform::Engine::Current().Root().GetComponentInChildren<OrlunDebugOrlunBig>();
  ASSERT_NE(scene, nullptr);
  const OrlunFloorVM* floor = scene->orlun1[1];
  ASSERT_NE(floor->blueprintLayout, nullptr);
  // Copies the slug, because the rebuild changes what the floor points to and the old value is
  // needed for the comparison. The new palette has to differ, so a rebuild that happens to pick
  // the same one fails.
  const std::string palette = floor->blueprintPalette->slug;
  menu.Run("Floor G/Rebuild colors");
  EXPECT_NE(floor->blueprintPalette->slug, palette);
  const std::string layout = floor->blueprintLayout->Slug;
  menu.Run("Floor G/Rebuild orluns");
  EXPECT_NE(floor->blueprintLayout->Slug, layout);
  menu.Run("Floor G/Rebuild items");
  EXPECT_FALSE(floor->CurrentItemContainers().empty());
  menu.Run("Floor G/Screenshot");
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Info, "Saved in "));
}

}  // namespace
}  // namespace Quenfold::GameScreenTest
