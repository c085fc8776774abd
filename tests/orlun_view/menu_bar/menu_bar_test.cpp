/*
 * Drives the menu bar with bus messages, direct calls and simulated frames, then checks the
 * journal, the panel's height and the state of the widgets. The usual path is a tournament result,
 * the end transition, the curtain, and a resume that either rides the elevator up or opens the
 * next round. Many tests use a bar from MakeBar; those about the screen open it through the
 * navigation, which puts a MenuBarNode between the messages and the bar. Basement, power and
 * dashboard event fakes are installed by the tests that need them. Expectations depend on the
 * order of calls, since reading the journal empties it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "account/dxl_event_channel.h"
#include "basement/basement_channel.h"
#include "basement/basement_qf_module.h"
#include "basement/basement_transition_manager.h"
#include "basement/power/basement_power_manager.h"
#include "basement/storage/basement_player_storage.h"
#include "board/aids/magic_button_with_quantity_and_events_board_v2.h"
#include "board/model/board_v2_channel.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "events/dashboard_event.h"
#include "events/dashboard_events_channel.h"
#include "events/dashboard_events_manager.h"
#include "menu_bar_fixture.h"
#include "navigation/core/node_factory.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "orlun_view/floors/game_orlun_background_animations.h"
#include "orlun_view/menu_bar/basement_score_view_orlun.h"
#include "orlun_view/menu_bar/extended_menu_button.h"
#include "orlun_view/menu_bar/menu_bar_node.h"
#include "platform/display/canvas_presenter.h"
#include "platform/system/application.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "round/game_channel.h"
#include "round/score/score_view.h"
#include "services/localization/language.h"
#include "support/test_game.h"
#include "qf_build_paths.h"

namespace Quenfold::MenuBarTest {
namespace {

using Strings = std::vector<std::string>;
constexpr const char* kOpenGame = "Open:OrlunGameMetaScreen";

class MenuBarOrlunTest : public MenuBarFixture {
 protected:
  // The height tells the state of the panel: 1330 with a round open, 1000 after a won round and
  // 2000 after the other ends.
  float PanelHeight(MenuBarOrlun* bar) {
    return platform::RectTransform::Of(bar->backgroundAnimations->GetSceneObject())->SizeDelta().y;
  }
  // Runs the frames as well, so the animation and the messages that follow it are over when this
  // returns.
  void EndTransition() {
    bus().Publish(std::make_shared<OrlunChannel::StartTournamentEndTransition>());
    Settle();
  }
  // Runs no frames, so a check right after it sees what the bar does inside the publish itself.
  void HOFReset() { bus().Publish(std::make_shared<OrlunChannel::FloorNumberChangedAfterHOFReset>(40, 1)); }
  // The menu bar's screen opened through the navigation, as the Orlun screen opens it.
  void OpenMenuBarScreen() {
    // The flow keeps just the address of the fixture's node, so the tests can look at that same
    // node once the screen is open.
    flow->registrations.emplace_back("MenuBarScreen", &node);
    manager = std::make_unique<Navigation::Manager>(flow);
    manager->Setup();
    bus().Publish(NavigationChannel::Open(
        std::make_shared<RAVazuruzud::QFNavigationChannel::MenuBarScreen>(Navigation::ScreenType::Screen)));
    Settle();
  }

  // Members are destroyed in reverse order: the manager goes first and the node last, so the
  // address held in the flow's registrations outlives its users.
  MenuBarNode node;
  std::shared_ptr<Testing::TestFlow> flow = std::make_shared<Testing::TestFlow>();
  std::unique_ptr<Navigation::Manager> manager;
};

// Builds the bar by hand because MakeBar would run past the first frame and clear the journal.
// After one frame the panel is still above 1980 and nothing is published; the Open comes later,
// while the panel settles at 1330.
TEST_F(MenuBarOrlunTest, AtStartThePanelComesDownToItsPlaceAndTheRoundOpens) {
  SceneObject* layer = scaler->GetScaledHolder()->Find("CanvasScreen");
  SceneObject* made = ResourceLoader::LoadPrefab("MenuBar", "MenuBar")->Instantiate(layer);
  Step();
  auto* bar = made->GetComponent<MenuBarOrlun>();
  EXPECT_GT(PanelHeight(bar), 1980.0f);
  EXPECT_TRUE(Heard().empty());
  Settle();
  EXPECT_FLOAT_EQ(PanelHeight(bar), 1330.0f);
  EXPECT_EQ(Heard(), Strings{kOpenGame});
  // The widgets are in their slots.
  ASSERT_TRUE(bar->boardScore && bar->multiplierView);
  EXPECT_EQ(bar->boardScore->Parent()->Name(), "slot_text_score_area");
  EXPECT_EQ(bar->multiplierView->Parent()->Name(), "slot_multiplier_area");
  EXPECT_TRUE(bar->undoButton && bar->magicButton && bar->extendedMenuButton);
  // The menu button waits for a round to be pressed.
  EXPECT_FALSE(bar->extendedMenuButton->myButton->Interactable());
}

// Covers the undo, magic and new game buttons. A closed button shows its captions at 40 percent of
// their own alpha, so a caption at 1.0 drops to 0.4 and one at 0.5 to 0.2.
TEST_F(MenuBarOrlunTest, TheBarsButtonsFadeTheirCaptionsWhileTheyCannotBeUsed) {
  SceneObject* made = ResourceLoader::LoadPrefab("MenuBar", "MenuBar")->Instantiate(scaler->GetScaledHolder()->Find("CanvasScreen"));
  Settle();
  auto* bar = made->GetComponent<MenuBarOrlun>();
  for (platform::Button* button : {bar->undoButton->GetComponent<platform::Button>(),
                                   bar->magicButton->GetComponent<platform::Button>(),
                                   bar->newGameContextMenuToggle.Get()}) {
    ASSERT_NE(button, nullptr);
    SCOPED_TRACE(button->GetSceneObject()->Name());
    std::vector<platform::Text*> captions = button->GetSceneObject()->GetComponentsInChildren<platform::Text>();
    ASSERT_FALSE(captions.empty());
    // The bar opens with its buttons closed until the round starts.
    button->SetInteractable(true);
    // Taken while the button is usable, as the base for both passes below.
    std::vector<float> shown;
    for (platform::Text* caption : captions) shown.push_back(caption->GetColor().a);
    // Closing comes first, so the second pass proves that the fade is undone: a caption that went
    // from 1.0 to 0.4 has to read 1.0 again.
    for (const bool usable : {false, true}) {
      button->SetInteractable(usable);
      for (std::size_t i = 0; i < captions.size(); ++i) {
        EXPECT_FLOAT_EQ(captions[i]->GetColor().a, usable ? shown[i] : shown[i] * 0.4f);
      }
    }
  }
}

// Traces a win: the end builds the last floor, drops the curtain and leaves the panel at 1000, and
// the resume starts the elevator. A loss builds nothing, leaves the panel at 2000, and its resume
// opens the next round at once.
TEST_F(MenuBarOrlunTest, EachEndOfRoundRunsItsCurtainAndItsResume) {
  // atEnd is the journal after the end transition and atResume the journal after the resume.
  // Heard() is read between the two, so neither list contains the other's messages.
  struct Case {
    const char* name;
    ResultType result;
    bool hofDuringRound;
    Strings atEnd;
    float panelAfterEnd;
    Strings atResume;
  };
  const std::vector<Case> cases = {
      {"win", ResultType::Won, false, {"BuildLastFloor", "Curtain"}, 1000.0f, {"StartElevatorUp"}},
      {"loss", ResultType::Lost, false, {"Curtain"}, 2000.0f, {kOpenGame}},
      {"forfeit", ResultType::Forfeit, false, {"Curtain"}, 2000.0f, {kOpenGame}},
      // Neither a win nor a loss: down at the end, and no ride to a floor that was never built.
      {"draw", ResultType::Draw, false, {"Curtain"}, 2000.0f, {kOpenGame}},
      {"lose power", ResultType::LosePower, false, {"Curtain"}, 2000.0f, {kOpenGame}},
      // A reset during a round lowers the panel even after a win, and builds no floor.
      {"hof reset during a won round", ResultType::Won, true, {"Curtain hof"}, 2000.0f, {kOpenGame}},
  };
  AnnounceTournaments();
  // The started round is what makes the last case's reset count as one during a round. Without a
  // driver the same message sets hofResetOutsideGame instead, as the next test shows.
  SceneObject* driverObject = SceneObject::Create("Driver");
  auto* driver = driverObject->AddComponent<TestGame>(RoundPhase::Started);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MenuBarOrlun* bar = MakeBar();
    // Has to be in place before the end transition, because an end without a result publishes
    // nothing.
    tournaments.result = std::make_shared<FakeResult>(c.result);
    if (c.hofDuringRound) HOFReset();
    EndTransition();
    EXPECT_EQ(Heard(), c.atEnd);
    EXPECT_FLOAT_EQ(PanelHeight(bar), c.panelAfterEnd);
    bar->AtResume();
    Settle();
    EXPECT_EQ(Heard(), c.atResume);
    // The resume uses up the mark, so one reset colours one curtain and not the next round's too.
    EXPECT_FALSE(bar->hofResetDuringGame);
    // The old bar is destroyed and a frame run before the next case, since two bars alive would
    // both answer the same messages and double the journal.
    SceneObject::Destroy(bar->GetSceneObject());
    Step();
  }
  driver->SetPhase(RoundPhases::Over(driver->Phase()));
}

// A reset with no round running goes through two flags. It sets hofResetOutsideGame and publishes
// nothing; the next resume rides up as after a normal win and moves the mark to
// hofResetDuringGame; the end after that drops the hall-of-fame curtain. The result stays Won
// throughout, so the lack of a BuildLastFloor at that end comes from the mark alone.
TEST_F(MenuBarOrlunTest, AResetOutsideARoundIsArmedByTheNextResumeAndShownAtTheEndAfterIt) {
  AnnounceTournaments();
  MenuBarOrlun* bar = MakeBar();
  tournaments.result = std::make_shared<FakeResult>(ResultType::Won);
  HOFReset();
  EXPECT_TRUE(bar->hofResetOutsideGame);
  EXPECT_TRUE(Heard().empty());
  bar->AtResume();
  Settle();
  EXPECT_EQ(Heard(), Strings{"StartElevatorUp"});
  EXPECT_TRUE(bar->hofResetDuringGame);
  EXPECT_FALSE(bar->hofResetOutsideGame);
  EndTransition();
  EXPECT_EQ(Heard(), Strings{"Curtain hof"});
  // This resume follows the reset's curtain, so it opens the round instead of riding up, although
  // the result is still a win.
  bar->AtResume();
  Settle();
  EXPECT_EQ(Heard(), Strings{kOpenGame});
}

// The two calls treat a lack of manager differently: the end passes in silence, while the resume
// throws with a fixed message.
TEST_F(MenuBarOrlunTest, WithoutAManagerOrAResultTheEndDoesNothingAndTheResumeRaises) {
  MenuBarOrlun* bar = MakeBar();
  EndTransition();
  EXPECT_TRUE(Heard().empty());
  try {
    bar->AtResume();
    // FAIL returns from the test, so a resume that does not throw is reported here and the later
    // checks are not run.
    FAIL() << "resumed without a tournament manager";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), MenuBarOrlun::kNoTournamentManager);
  }
  // Announced later, the manager is found at the resume; no result means the round opens again.
  AnnounceTournaments();
  // The manager exists now but its result is still null, and that alone keeps the end silent.
  EndTransition();
  EXPECT_TRUE(Heard().empty());
  bar->AtResume();
  Settle();
  EXPECT_EQ(Heard(), Strings{kOpenGame});
}

// The flag in ElevatorUpFinished decides: with true the bar stays quiet even after its animations
// have had time to run, with false it opens the round.
TEST_F(MenuBarOrlunTest, OnlyTheViewsOwnRideOpensTheNextRound) {
  MenuBarOrlun* bar = MakeBar();
  bus().Publish(std::make_shared<OrlunChannel::ElevatorUpFinished>(true));
  Settle();
  EXPECT_TRUE(Heard().empty());
  // The Open is expected without a single frame in between, so it has to be published while this
  // message is handled. The panel takes longer and is checked after Settle.
  bus().Publish(std::make_shared<OrlunChannel::ElevatorUpFinished>(false));
  EXPECT_EQ(Heard(), Strings{kOpenGame});
  Settle();
  EXPECT_FLOAT_EQ(PanelHeight(bar), 1330.0f);
}

TEST_F(MenuBarOrlunTest, TheNewGameButtonOpensTheShopAtMostOnceInHalfASecond) {
  MenuBarOrlun* bar = MakeBar();
  platform::Button* button = bar->newGameContextMenuToggle.Get();
  // No round runs in this test, and the bar keeps its buttons closed until one starts, so the
  // button is opened by hand.
  button->SetInteractable(true);
  button->Press();
  Step(10);
  button->Press();
  EXPECT_EQ(Heard(), Strings{"Open:NewGameShopMetaScreen"});
  // The cast drops a part of a frame, but with the ten frames already run more than half a second
  // has passed since the first press, so this press is accepted.
  Step(static_cast<int>(0.5f / kFrame));
  button->Press();
  EXPECT_EQ(Heard(), Strings{"Open:NewGameShopMetaScreen"});
}

// Of the two identity messages the one with false ends the game, and it needs no running round.
// The basement transition does the same, but just while a driver reports a started round.
TEST_F(MenuBarOrlunTest, ANonLocalIdentityEndsTheGameAnyTimeButTheBasementOnlyDuringARound) {
  MenuBarOrlun* bar = MakeBar();
  bus().Publish(DxlEventChannel::IdentitySwitchFinished(true));
  bus().Publish(DxlEventChannel::IdentitySwitchFinished(false));
  // Shows that the ResetStack is delayed: 1.4 seconds after the messages nothing has been
  // published yet, and it arrives during the Settle that follows.
  Step(static_cast<int>(1.4f / kFrame));
  EXPECT_TRUE(Heard().empty());
  Settle();
  EXPECT_EQ(Heard(), Strings{"ResetStack"});
  EXPECT_FLOAT_EQ(PanelHeight(bar), 2000.0f);

  bus().Publish(BasementChannel::StartBasementTransition());
  // Four seconds is also the wait that lets the ResetStack through further down, so silence here
  // means that nothing was started, not that it is late.
  Settle(4.0f);
  EXPECT_TRUE(Heard().empty());
  SceneObject::Create("Driver")->AddComponent<TestGame>(RoundPhase::Started);
  bus().Publish(BasementChannel::StartBasementTransition());
  Settle(4.0f);
  EXPECT_EQ(Heard(), Strings{"ResetStack"});
}

// One object plays both the player storage and the transition manager, so a test installs it in
// both places and changes one power value between bars.
class FakeBasement : public BasementPlayerStorage, public BasementTransitionManager {
 public:
  FakeBasement() { SetEventSkin(EventSkin::Basement); }
  bool IsActive() const override { return true; }
  int GetPowerPercentage() const override { return power; }
  bool IsTransitionToBasementComplete() const override { return true; }
  int power = 100;
};

// Counts regenerations and lets the test decide whether a charge is possible; the result passed to
// CanChargeBattery is ignored. Regenerating clears canCharge, so a second trigger finds nothing to
// charge unless the test sets it again.
class FakePower : public BasementPowerManager {
 public:
  void ConsumeLightCard(BoardV2::LightCard&) override {}
  bool CanChargeBattery(const IEndGameResult*) override { return canCharge; }
  void RegeneratePowerAfterWin() override {
    ++regenerations;
    canCharge = false;  // the last result is forgotten
  }
  bool canCharge = false;
  int regenerations = 0;
};

// Follows one charge from the start of a round to its end. Both StartGame and
// UpdatePowerFromCharger can trigger it, and the regeneration count shows that one win is not
// charged twice.
TEST_F(MenuBarOrlunTest, AWonBasementRoundChargesTheBatteryOnceAtTheNextStart) {
  BasementQFModule basementModule;
  modules.Add(&basementModule);
  FakePower power;
  BasementPowerManager::SetInstance(&power);
  MenuBarOrlun* bar = MakeBar();
  // Gives -1 when the slot itself is not found, so a wrong path fails the check for 0 as well as
  // the check for 1.
  auto charges = [bar] {
    SceneObject* slot = bar->GetSceneObject()->Find(std::string("SafeArea/") + MenuBarOrlun::kBatteryChargeSlot);
    return slot ? static_cast<int>(slot->Children().size()) : -1;
  };
  bus().Publish(GameChannel::StartGame({}, nullptr, nullptr, nullptr));
  Settle(0.5f);
  EXPECT_EQ(power.regenerations, 0);  // nothing to charge
  power.canCharge = true;
  bus().Publish(GameChannel::StartGame({}, nullptr, nullptr, nullptr));
  EXPECT_EQ(power.regenerations, 0);  // a tenth of a second later
  Settle(0.5f);
  EXPECT_EQ(power.regenerations, 1);
  EXPECT_EQ(charges(), 1);  // the charger flies for 1.2 s
  // The charge starts after 0.1 seconds and flies for 1.2, so it ends at about 1.3. The check
  // above falls at 0.5, with the charger in flight, and this wait moves on to 1.5.
  Settle(1.0f);
  EXPECT_EQ(charges(), 0);  // played and gone
  // The regeneration has cleared canCharge, so this second trigger has to leave the count at 1.
  bus().Publish(BasementChannel::UpdatePowerFromCharger());
  Settle(0.5f);
  EXPECT_EQ(power.regenerations, 1);
  // Outside the basement nothing charges.
  basementModule.enabled.OverwriteValue("false");
  // Set again on purpose: now the disabled module is the one thing that can hold the charge back.
  power.canCharge = true;
  bus().Publish(BasementChannel::UpdatePowerFromCharger());
  Settle(0.5f);
  EXPECT_EQ(power.regenerations, 1);
  // The fake is a local of this test, so the global pointer is cleared before it goes out of
  // scope.
  BasementPowerManager::SetInstance(nullptr);
}

// A basement climb under way for one test: its module, its storage and its transition manager.
struct ActiveBasement {
  explicit ActiveBasement(BoardTest::TestModuleManager& modules) {
    modules.Add(&module);
    BasementPlayerStorage::SetInstance(&storage);
    BasementTransitionManager::SetInstance(&storage);
  }
  // Runs before the members are destroyed, so neither global is left pointing at a dead storage.
  // It also runs when an ASSERT leaves the test early.
  ~ActiveBasement() {
    BasementPlayerStorage::SetInstance(nullptr);
    BasementTransitionManager::SetInstance(nullptr);
  }
  BasementQFModule module;
  FakeBasement storage;
};

// The tint's alpha in 255ths is 100 minus the power percentage: power 40 gives 60, power 0 gives
// 100. At full power the tint is active but fully transparent. With the basement tutorial at step
// 0 it is switched off whatever the power.
TEST_F(MenuBarOrlunTest, InTheBasementTheTintDarkensAsThePowerDrains) {
  ActiveBasement active(modules);
  FakeBasement& basement = active.storage;
  AnnounceFtue();
  struct Case {
    int power, tutorialStep;
    bool shown;
    float alpha;
  };
  for (const Case& c : std::vector<Case>{{40, 1, true, 60.0f}, {100, 2, true, 0.0f}, {0, 1, true, 100.0f},
                                         {40, 0, false, 0.0f}}) {
    SCOPED_TRACE(testing::Message() << "power " << c.power << " step " << c.tutorialStep);
    basement.power = c.power;
    // Replaces the whole list, so a step from the previous case cannot remain.
    ftue.steps = {{"basement", c.tutorialStep}};
    MenuBarOrlun* bar = MakeBar();
    bus().Publish(BasementChannel::UpdatePowerVisually());
    platform::Image* tint = bar->orlunOverlay.Get();
    EXPECT_EQ(tint->GetSceneObject()->ActiveSelf(), c.shown);
    // The alpha of a hidden tint is not checked; the 0.0f in that row just fills the field.
    if (c.shown) {
      EXPECT_NEAR(tint->GetColor().a * 255.0f, c.alpha, 0.01f);
    }
    SceneObject::Destroy(bar->GetSceneObject());
    Step();
  }
  // An event's tint: its colour always, its visibility only when it sets the colour.
  BasementPlayerStorage::SetInstance(nullptr);
  MenuBarOrlun* bar = MakeBar();
  platform::Image* tint = bar->orlunOverlay.Get();
  // Colour without visibility: the blue value must arrive although the tint stays off. The four
  // channels differ, so reading one is enough to tell that it landed in its place.
  bus().Publish(DashboardEventsChannel::SetOrlunOverlayForEvent(true, false, platform::Color{0.1f, 0.2f, 0.3f, 0.4f}));
  EXPECT_FALSE(tint->GetSceneObject()->ActiveSelf());
  EXPECT_FLOAT_EQ(tint->GetColor().b, 0.3f);
  bus().Publish(DashboardEventsChannel::SetOrlunOverlayForEvent(true, true, platform::Color{0.1f, 0.2f, 0.3f, 0.4f}));
  EXPECT_TRUE(tint->GetSceneObject()->ActiveSelf());
  // The message before this one left the tint on, so the check sees it being switched off even
  // though the second flag is still true.
  bus().Publish(DashboardEventsChannel::SetOrlunOverlayForEvent(false, true, platform::Color{}));
  EXPECT_FALSE(tint->GetSceneObject()->ActiveSelf());
}

// In the basement the bar shows the basement's score where the multiplier stands and the Orlun
// score kept from before in the score's place; both are bound to the board and open the basement's
// transition popup when tapped.
TEST_F(MenuBarOrlunTest, InTheBasementTheBarShowsBothBasementScoresAndATapOpensTheTransitionPopup) {
  // Comes before MakeBar, because the bar fills its two slots while it starts and has to find the
  // basement under way by then.
  ActiveBasement active(modules);
  // The running label is titled with the event's name.
  platform::Application::SetSystemLanguageForTests("EN");
  // Created after the system language is set to English, which the label text expected below
  // relies on.
  Language::Create<Language>();
  MenuBarOrlun* bar = MakeBar();
  ASSERT_TRUE(bar->boardScore && bar->multiplierView);
  EXPECT_EQ(bar->boardScore->Parent()->Name(), "slot_text_score_area");
  EXPECT_EQ(bar->multiplierView->Parent()->Name(), "slot_multiplier_area");
  auto* old = bar->boardScore->GetComponent<BasementOldScoreViewOrlun>();
  auto* running = bar->multiplierView->GetComponent<BasementScoreViewOrlun>();
  ASSERT_TRUE(old && running);
  auto board = BoardV2::SolitaireBoardModel::Create(BoardV2::SolitaireBoardModel::AnimatorType::Teleport);
  board->managers = std::make_unique<BoardV2::SolitaireBoardManagers>();
  bus().Publish(BoardV2Channel::BoardReadyAfterInitPlayer(board.get()));
  Settle(1.0f);
  // Sent on the board's own bus and not the shared one, so the label changes just if the view
  // subscribed to this board when it was announced. The first number is the one shown: 2500
  // becomes "2,500".
  board->myBus->Publish(BoardV2Channel::ScoreUpdateEvent(2500, 2400, nullptr, nullptr, false));
  EXPECT_EQ(running->scoreText->GetText(), "2,500");
  EXPECT_EQ(running->label->GetText(), "The Basement");
  // Runs the click handlers directly instead of pressing the buttons. Both widgets must answer,
  // hence the two identical popup entries.
  for (SceneObject* widget : {bar->boardScore.Get(), bar->multiplierView.Get()}) {
    widget->GetComponent<platform::Button>()->OnClick().Invoke();
  }
  EXPECT_EQ(Heard(), (Strings{"Open:TransitionPopup", "Open:TransitionPopup"}));
  Settle(1.0f);
  std::string error;
  // Does nothing when the directory is already there; otherwise the picture would have nowhere to
  // go.
  std::filesystem::create_directories(QF_TEST_OUTPUT_DIR);
  EXPECT_TRUE(platform::SaveCanvasesAsPng(std::string(QF_TEST_OUTPUT_DIR) + "/menu_bar_basement.png", &error)) << error;
  board->Release();
  Language::ResetForTests();
}

// The menu bar's screen through the navigation: resumes reach the bar, and the curtain of a lost
// round or a hall-of-fame reset closes the screen while a won round's leaves it open.
TEST_F(MenuBarOrlunTest, TheNodeHandsResumesToTheBarAndClosesAfterALossOrAReset) {
  AnnounceTournaments();
  OpenMenuBarScreen();
  MenuBarOrlun* bar = node.menuBarOrlun();
  ASSERT_NE(bar, nullptr);
  // Drops what opening the screen put in the journal, so the lists below begin with the curtain.
  Heard();
  struct Case {
    std::shared_ptr<IEndGameResult> result;
    bool hof;
    bool closes;
  };
  // The result travels inside the message, so this leaves tournaments.result alone. No frame runs
  // between the publish and the read, so a Close counts just when it is published in direct answer
  // to the curtain.
  auto curtain = [this](ResultType result, bool hof) {
    auto message = std::make_shared<OrlunChannel::OrlunCourtainEndGameAnimationFinished>();
    message->gameResult = std::make_shared<FakeResult>(result);
    message->isHOFReset = hof;
    bus().Publish(message);
    return Heard();
  };
  EXPECT_EQ(curtain(ResultType::Won, false), Strings{"Curtain"});
  // A draw is no loss, so the screen stays open as after a win, although the bar's panel treats a
  // draw like a loss.
  EXPECT_EQ(curtain(ResultType::Draw, false), Strings{"Curtain"});
  tournaments.result = std::make_shared<FakeResult>(ResultType::Won);
  node.Resume({});
  EXPECT_EQ(Heard(), Strings{"StartElevatorUp"});
  // Compares shared pointers: the bar must hold the very object the manager returned, not an equal
  // one.
  EXPECT_EQ(bar->lastGameResult, tournaments.result);
  // Comes last because it closes the screen that the earlier steps need open.
  EXPECT_EQ(curtain(ResultType::Lost4K, false), (Strings{"Curtain", "Close"}));
}

TEST_F(MenuBarOrlunTest, TheOrlunFlowMakesThisNodeForItsMenuBarScreen) {
  std::unique_ptr<Navigation::Node> made = Navigation::NodeFactory::Create(MenuBarNode::kScreenName);
  // A null from the factory fails here too, since dynamic_cast turns a null pointer into a null
  // pointer.
  EXPECT_NE(dynamic_cast<MenuBarNode*>(made.get()), nullptr);
}

TEST_F(MenuBarOrlunTest, AHallOfFameResetClosesTheBarsScreenWhateverTheResult) {
  OpenMenuBarScreen();
  Heard();
  auto message = std::make_shared<OrlunChannel::OrlunCourtainEndGameAnimationFinished>();
  // A win on its own would leave the screen open, so the Close can come just from the reset flag.
  message->gameResult = std::make_shared<FakeResult>(ResultType::Won);
  message->isHOFReset = true;
  bus().Publish(message);
  EXPECT_EQ(Heard(), (Strings{"Curtain hof", "Close"}));
}

// Announces a board, stops the game and announces the same board again. The first announcement
// sets a baseline of full visibility, without which the fade to 0 would prove little.
TEST_F(MenuBarOrlunTest, TheWidgetsGoOutAtTheEndOfARoundAndComeBackWithTheNextBoard) {
  MenuBarOrlun* bar = MakeBar();
  platform::SceneObject* newGame = bar->newGameContextMenuToggle->GetSceneObject();
  const std::vector<platform::SceneObject*> widgets = {bar->boardScore.Get(), bar->multiplierView.Get(),
                                                       bar->undoButton.Get(), bar->magicButton.Get(), newGame};
  // The effective alpha takes the parents' groups into account, so it does not matter whether a
  // widget fades itself or a group above it does.
  auto alphas = [&widgets] {
    std::vector<float> out;
    for (platform::SceneObject* widget : widgets) out.push_back(platform::CanvasGroup::EffectiveAlpha(widget));
    return out;
  };
  auto board = BoardV2::SolitaireBoardModel::Create(BoardV2::SolitaireBoardModel::AnimatorType::Teleport);
  board->managers = std::make_unique<BoardV2::SolitaireBoardManagers>();
  bus().Publish(BoardV2Channel::BoardReadyAfterInitPlayer(board.get()));
  Settle(1.0f);
  // Exact equality, so a second must be enough for the animation to land on its end value and not
  // merely near it.
  EXPECT_EQ(alphas(), std::vector<float>(widgets.size(), 1.0f));
  bus().Publish(GameChannel::BeforeStopGame(nullptr));
  Settle(1.0f);
  EXPECT_EQ(alphas(), std::vector<float>(widgets.size(), 0.0f));
  bus().Publish(BoardV2Channel::BoardReadyAfterInitPlayer(board.get()));
  Settle(1.0f);
  EXPECT_EQ(alphas(), std::vector<float>(widgets.size(), 1.0f));
  // A widget that came back visible but still shrunk would pass the alpha check, so the scale is
  // checked as well.
  EXPECT_FLOAT_EQ(bar->boardScore->GetTransform().LocalScale().x, 1.0f);
  board->Release();
}

// The expected rectangle starts at 1780 and is 140 high, so its upper edge lies at 1920, and it
// spans a width of 1080.
TEST_F(MenuBarOrlunTest, TheBarLooksLikeAGameTopBar) {
  OpenMenuBarScreen();
  MenuBarOrlun* bar = node.menuBarOrlun();
  ASSERT_NE(bar, nullptr);
  // Through the modal's frame the bar still hangs from the top of the screen.
  EXPECT_EQ(platform::RectTransform::Of(bar->GetSceneObject()->Find("SafeArea/TopBar"))->WorldRect(),
            (platform::Rect{0.0f, 1780.0f, 1080.0f, 140.0f}));
  std::string error;
  std::filesystem::create_directories(QF_TEST_OUTPUT_DIR);
  const std::string file = std::string(QF_TEST_OUTPUT_DIR) + "/menu_bar.png";
  // Checks that the picture could be written; its content is not compared with anything.
  EXPECT_TRUE(platform::SaveCanvasesAsPng(file, &error)) << error;
}

// The event and its status are set separately, so a test can keep the same event and just move it
// past its end. Without an event GetActiveEvent returns null.
class AlmightyEvents : public DashboardEventsManager {
 public:
  IDashboardEventInternalManager* GetEventInternalManager(std::string_view) override { return nullptr; }
  const DashboardEvent* GetActiveEvent() const override { return event.get(); }
  DashboardEvent::Status GetActiveEventStatus() const override { return status; }
  std::unique_ptr<DashboardEvent> event;
  DashboardEvent::Status status = DashboardEvent::Status::Active;
};

TEST_F(MenuBarOrlunTest, TheMagicButtonWearsTheAlmightyLookOnlyWhileThatEventIsActive) {
  SceneObject* made = ResourceLoader::LoadPrefab("MagicButton", "MagicButtonLarge")
                        ->Instantiate(scaler->GetScaledHolder()->Find("CanvasScreen"));
  auto* magic = made->GetComponent<BoardV2::MagicButtonWithQuantityAndEventsBoardV2>();
  ASSERT_NE(magic, nullptr);
  AlmightyEvents events;
  events.event = std::make_unique<DashboardEvent>();
  events.event->functionalityBundle = "magic_almighty";
  magic->eventsManager = &events;
  // Joins the names of the visible parts in a fixed order, so one string also proves that the
  // parts not named are hidden.
  auto looks = [made] {
    std::string shown;
    for (const char* name : {"Tile", "MagicAlmightyTile", "MagicAlmightyBadge"}) {
      if (made->Find(name)->ActiveSelf()) shown += std::string(shown.empty() ? "" : " ") + name;
    }
    return shown;
  };
  // An active almighty event is already in place, yet the plain tile shows: the look changes when
  // CheckActiveEvent runs, not when the manager is assigned.
  EXPECT_EQ(looks(), "Tile");
  // The order matters: the second row follows the almighty look, so it proves that the look is
  // taken off once the status changes. The third row has an active event with another bundle.
  const struct {
    const char* bundle;
    DashboardEvent::Status status;
    const char* shown;
  } cases[] = {
      {"magic_almighty", DashboardEvent::Status::Active, "MagicAlmightyTile MagicAlmightyBadge"},
      {"magic_almighty", DashboardEvent::Status::PostEvent, "Tile"},
      {"mighty_multiplier", DashboardEvent::Status::Active, "Tile"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.bundle) + " " + std::to_string(static_cast<int>(c.status)));
    events.event->functionalityBundle = c.bundle;
    events.status = c.status;
    // The return value must agree with the look. The std::string makes this a comparison of text;
    // two bare char pointers would compare addresses.
    EXPECT_EQ(magic->CheckActiveEvent(), std::string(c.shown) != "Tile");
    EXPECT_EQ(looks(), c.shown);
  }
}

}  // namespace
}  // namespace Quenfold::MenuBarTest
