#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "core/base/game_object_helper.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "navigation/core/modal.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/screen_type.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "navigation/navigation_fixture.h"
#include "navigation/quit_screen_channel.h"
#include "navigation/screens/quit_screen_node.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "round/game_channel.h"
#include "round/quit_screen/quit_screen_modal.h"
#include "round/quit_screen/quit_screen_view_model.h"
#include "support/test_game.h"
#include "tournaments/itournament.h"
#include "tournaments/base_tournament_manager.h"
#include "ui/dashboard/button_dashboard.h"
#include "ui/dashboard/event_system_dashboard.h"
#include "ui/input/dashboard_controller_base.h"

namespace Quenfold::Testing {
namespace {

using RAVazuruzud::QFNavigationChannel;
using Navigation::ScreenType;
using Strings = std::vector<std::string>;

// A tournament with a fixed type and round number, the two values that the quit messages carry;
// its shuffle is empty.
class Round : public ITournament {
 public:
  Round(TournamentType type, int round) : type(type), round(round) {}
  ShuffleModel GetCurrentShuffle() const override { return {}; }
  int GetRoundNumber() const override { return round; }
  TournamentType GetTournamentType() const override { return type; }
  TournamentType type;
  int round;
};

// Records how a tournament was ended instead of ending it. Both model pointers are borrowed from
// the fixture, and a null one means that no such game is running.
class Tournaments : public BaseTournamentManager {
 public:
  ITournament* GetPracticeGameModel() override { return practiceModel; }
  ITournament* practiceModel = nullptr;
  // A lost tournament given up from the tree is noted as "lost:fromTree"; without the flag the
  // suffix is left out.
  void EndTournament(bool userWon, bool quitFromTree) override {
    ended.push_back(std::string(userWon ? "won" : "lost") + (quitFromTree ? ":fromTree" : ""));
  }
  Strings ended;
};

// The quit-round confirmation over a root screen, opened through the manager as the game modal or
// the tree opens it. The quit messages and the stack resets are written as "<message>:<type>:<round>[:tree]".
class QuitScreenTest : public NavigationTest {
 public:
  // Content and registrations are in place before the manager is set up, and the root is opened
  // before the listeners are added, so the log starts empty with one screen on the stack for the
  // confirmation to sit on.
  QuitScreenTest() {
    QuitScreenModal::Register(*bundle);
    AddContentTemplate("Other", "slot_Other", {});
    BuildNavigationScene();
    flow->registrations = {{"ApplicationRoot", &root}, {"QuitScreen", &quit}, {"TestModalScreen", &other}};
    manager = std::make_unique<Navigation::Manager>(flow);
    manager->Setup();
    bus().Publish(NavigationChannel::Open(std::make_shared<QFNavigationChannel::ApplicationRoot>()));
    // The type is written as its number: Normal in round 2 gives "Opened:1:2", Practice in round 1
    // gives "Opened:0:1". Each listener keeps its own copy of this lambda.
    auto note = [this](const char* what, const QuitScreenChannel::QuitScreenEvent& e) {
      sent.push_back(std::string(what) + ":" + std::to_string(static_cast<int>(e.tournamentType)) + ":" +
                     std::to_string(e.roundNumber) + (e.isInTree ? ":tree" : ""));
    };
    bus().AddListener<QuitScreenChannel::QuitScreenOpened>(&owner, [note](auto& e) { note("Opened", e); });
    bus().AddListener<QuitScreenChannel::QuitScreenClosed>(&owner, [note](auto& e) { note("Closed", e); });
    bus().AddListener<QuitScreenChannel::Quit>(&owner, [note](auto& e) { note("Quit", e); });
    bus().AddListener<NavigationChannel::ResetStack>(&owner, [this](auto&) { sent.push_back("ResetStack"); });
  }
  // Sticky events outlive the test on the global bus and hold pointers to this fixture's
  // tournaments and to its round, so the next test would be handed dead objects if they stayed.
  ~QuitScreenTest() override {
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>();
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<GameKlondikeBase>>();
  }

  void AnnounceTournaments() {
    bus().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(&tournaments));
  }
  // The scene object owns the round; the returned pointer is for reading its forfeit counter.
  TestGame* AnnounceRound() {
    auto* game = SceneObject::Create("Round")->AddComponent<TestGame>(RoundPhase::Started);
    bus().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<GameKlondikeBase>>(game));
    return game;
  }
  // The flag travels as std::any, which lets a test also pass a value that is no boolean.
  void Open(std::any inTree) {
    bus().Publish(NavigationChannel::Open(std::make_shared<QFNavigationChannel::QuitScreen>(ScreenType::Popup),
                                          std::move(inTree)));
  }
  // Null once the modal has left the stack, so tests assert on it before they use the model.
  QuitScreenViewModel* Model() const {
    return quit.modalView() ? quit.modalView()->myContentGO->GetComponentInChildren<QuitScreenViewModel>() : nullptr;
  }
  // The screen must be open, as the modal view is used unchecked. A missing child gives null.
  platform::Button* ButtonOf(const char* name) const {
    SceneObject* found = GameObjectHelper::FindChildRecursive(quit.modalView()->myContentGO.Get(), name);
    return found ? found->GetComponent<platform::Button>() : nullptr;
  }
  // Asks for the state in the hierarchy, so a text under a hidden parent counts as not shown.
  bool Shows(const char* name) const {
    SceneObject* found = GameObjectHelper::FindChildRecursive(quit.modalView()->myContentGO.Get(), name);
    return found != nullptr && found->ActiveInHierarchy();
  }
  // Turns seconds into steps at 60 a second, rounded to the nearest: 0.3 s becomes 18 steps.
  void Wait(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

  RecordingNode root{"root", journal};
  RecordingNode other{"other", journal, true, "Other"};
  QuitScreenNode quit;
  std::shared_ptr<TestFlow> flow = std::make_shared<TestFlow>();
  // Declared after the nodes and the flow, so it is destroyed before them; the flow's
  // registrations hold the nodes' addresses.
  std::unique_ptr<Navigation::Manager> manager;
  Tournaments tournaments;
  Round knockout{TournamentType::Normal, 2};
  Round practice{TournamentType::Practice, 1};
  ListenerOwner owner;
  Strings sent;
};

TEST_F(QuitScreenTest, AQuitInARoundForfeitsItAndTheRoundsStopClosesTheConfirmation) {
  tournaments.tournamentModel = &knockout;
  AnnounceTournaments();
  TestGame* game = AnnounceRound();
  Open(false);
  Wait(0.3f);
  ASSERT_NE(Model(), nullptr);
  EXPECT_FALSE(Model()->IsInTree());
  EXPECT_EQ(sent, Strings{"Opened:1:2"});

  ButtonOf(QuitScreenViewModel::kQuitButton)->Press();
  // The second press must find the choice already made: one forfeit and one Quit message, not two.
  ButtonOf(QuitScreenViewModel::kQuitButton)->Press();
  EXPECT_EQ(game->forfeits, 1);
  EXPECT_TRUE(tournaments.ended.empty()) << "only the tree gives up the whole tournament";
  Wait(0.5f);
  EXPECT_NE(quit.modal(), nullptr) << "the confirmation waits for the forfeited round to stop";

  // The test sends the stop itself, which makes it certain that this message, and not the passing
  // of time, takes the screen away.
  bus().Publish(GameChannel::StopGame());
  Wait(0.5f);
  EXPECT_EQ(quit.modal(), nullptr);
  // No Closed message follows, because that one stands for going on with the round.
  EXPECT_EQ(sent, (Strings{"Opened:1:2", "Quit:1:2"}));
}

// The practice round's end opens its after-round screen in the frame of the round's stop: the
// confirmation must be gone by then, or it is left over that screen, which no tap reaches.
TEST_F(QuitScreenTest, AQuitPracticeRoundLeavesNothingOverTheScreenItsEndOpens) {
  tournaments.practiceModel = &practice;
  AnnounceTournaments();
  AnnounceRound();
  Open(false);
  Wait(0.3f);
  ButtonOf(QuitScreenViewModel::kQuitButton)->Press();
  Wait(1.5f);
  // There is no step between the stop and the opening, so both fall into the same frame. A
  // confirmation that left the stack later would still be there when the next screen comes.
  bus().Publish(GameChannel::StopGame());
  bus().Publish(NavigationChannel::Open(std::make_shared<TestModalScreen>()));
  Wait(0.6f);
  EXPECT_EQ(quit.modal(), nullptr);
  ASSERT_NE(other.modal(), nullptr);
  EXPECT_TRUE(manager->IsOnTop(TestModalScreen()));
  EXPECT_EQ(sent, (Strings{"Opened:0:1", "Quit:0:1"}));
}

TEST_F(QuitScreenTest, AQuitFromTheTreeEndsTheTournamentAsLostAndResetsTheStack) {
  tournaments.tournamentModel = &knockout;
  AnnounceTournaments();
  TestGame* game = AnnounceRound();
  // A round is running here too, but the flag sends the quit to the tournament manager, and the
  // round's forfeit counter stays at 0.
  Open(true);
  Wait(0.3f);
  ASSERT_NE(Model(), nullptr);
  ButtonOf(QuitScreenViewModel::kQuitButton)->Press();
  // Checked without a step in between: the tournament is ended within the press itself, and no
  // stop message is needed to close the screen afterwards.
  EXPECT_EQ(tournaments.ended, Strings{"lost:fromTree"});
  EXPECT_EQ(game->forfeits, 0);
  Wait(0.5f);
  EXPECT_EQ(sent, (Strings{"Opened:1:2:tree", "Quit:1:2:tree", "ResetStack"}));
  EXPECT_EQ(quit.modal(), nullptr) << "the reset closes every screen above the root";
}

TEST_F(QuitScreenTest, EveryWayOfContinuingClosesWithoutQuitting) {
  enum class Way { ContinueButton, CloseButton, BackKey };
  tournaments.tournamentModel = &knockout;
  AnnounceTournaments();
  TestGame* game = AnnounceRound();
  // One round serves all three ways, so the forfeit count after the loop covers them together. The
  // log is cleared for each pass.
  for (Way way : {Way::ContinueButton, Way::CloseButton, Way::BackKey}) {
    SCOPED_TRACE(static_cast<int>(way));
    sent.clear();
    Open(false);
    Wait(0.3f);
    ASSERT_NE(Model(), nullptr);
    IEventBus& modalBus = quit.modalView()->GetModel()->myBus();
    switch (way) {
      case Way::ContinueButton: ButtonOf(QuitScreenViewModel::kContinueButton)->Press(); break;
      // The flag of this message tells the two sources apart: false for the close button, true for
      // the back key.
      case Way::CloseButton: modalBus.Publish(Events::ModalChannel::AtModalTouchClose(false)); break;
      case Way::BackKey: modalBus.Publish(Events::ModalChannel::AtModalTouchClose(true)); break;
    }
    // A second press of any kind while it leaves has no effect.
    modalBus.Publish(Events::ModalChannel::AtModalTouchClose(true));
    Wait(0.6f);
    // Exactly one Closed message, although every pass sends a second close request.
    EXPECT_EQ(sent, (Strings{"Opened:1:2", "Closed:1:2"}));
    EXPECT_EQ(quit.modal(), nullptr);
  }
  EXPECT_EQ(game->forfeits, 0);
}

TEST_F(QuitScreenTest, AnOverlayTapDoesNothing) {
  tournaments.tournamentModel = &knockout;
  AnnounceTournaments();
  Open(false);
  Wait(0.3f);
  ASSERT_NE(Model(), nullptr);
  quit.modalView()->GetModel()->myBus().Publish(Events::ModalChannel::AtModalClickOverlay());
  Wait(0.6f);
  EXPECT_NE(quit.modal(), nullptr);
  // The screen has to stay open for a choice, not merely be visible: a finished model would ignore
  // its buttons.
  EXPECT_FALSE(Model()->AlreadyFinished());
  EXPECT_EQ(sent, Strings{"Opened:1:2"});
}

TEST_F(QuitScreenTest, OpeningAnotherScreenHidesItWithoutAClosedMessage) {
  tournaments.tournamentModel = &knockout;
  AnnounceTournaments();
  Open(false);
  Wait(0.3f);
  bus().Publish(NavigationChannel::Open(std::make_shared<TestModalScreen>()));
  Wait(0.6f);
  // The covered confirmation is still on the stack, so its model exists, but it is finished and
  // its button no longer takes presses.
  ASSERT_NE(Model(), nullptr);
  EXPECT_TRUE(Model()->AlreadyFinished());
  EXPECT_FALSE(ButtonOf(QuitScreenViewModel::kContinueButton)->IsInteractable());
  // It leaves the stack once the screen opened over it has closed.
  other.modalView()->Finish();
  Wait(0.6f);
  EXPECT_EQ(other.modal(), nullptr);
  EXPECT_EQ(quit.modal(), nullptr);
  EXPECT_EQ(sent, Strings{"Opened:1:2"});
}

TEST_F(QuitScreenTest, ARoundStartHidesItOnlyOverTheTree) {
  tournaments.tournamentModel = &knockout;
  AnnounceTournaments();
  for (bool inTree : {false, true}) {
    SCOPED_TRACE(inTree);
    Open(inTree);
    Wait(0.3f);
    ASSERT_NE(Model(), nullptr);
    // The same message has two outcomes: a confirmation opened in a round stays, one opened over
    // the tree leaves. In the first pass Continue then closes it, so that the second pass opens on
    // a bare root.
    bus().Publish(GameChannel::StartGame({}, nullptr, nullptr));
    Wait(0.6f);
    EXPECT_EQ(quit.modal() == nullptr, inTree);
    if (quit.modal() != nullptr) {
      ButtonOf(QuitScreenViewModel::kContinueButton)->Press();
      Wait(0.6f);
    }
  }
}

TEST_F(QuitScreenTest, TheTextFollowsTheKindOfTournament) {
  struct Case {
    const char* name;
    Round* running;
    Round* practiceGame;
    // True where the text about the round is expected; the text about the tournament must then be
    // hidden, and the other way round.
    bool roundText;
    const char* opened;
  };
  const Case cases[] = {
      {"tournament", &knockout, nullptr, false, "Opened:1:2"},
      {"practice", nullptr, &practice, true, "Opened:0:1"},
      // A running tournament comes before the practice game.
      {"both", &knockout, &practice, false, "Opened:1:2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sent.clear();
    tournaments.tournamentModel = c.running;
    tournaments.practiceModel = c.practiceGame;
    // The models are set before the announcement, since the screen reads its type and round from
    // the announced manager.
    AnnounceTournaments();
    Open(false);
    Wait(0.3f);
    ASSERT_NE(Model(), nullptr);
    EXPECT_EQ(Shows(QuitScreenViewModel::kRoundText), c.roundText);
    EXPECT_EQ(Shows(QuitScreenViewModel::kTournamentText), !c.roundText);
    EXPECT_EQ(sent, Strings{c.opened});
    ButtonOf(QuitScreenViewModel::kContinueButton)->Press();
    Wait(0.6f);
  }
}

TEST_F(QuitScreenTest, WithoutARoundDriverOrATournamentAQuitStillAnnouncesAndHides) {
  // Not opened by the flows with a boolean: it counts as opened from a round.
  Open(std::any(std::string("not a flag")));
  Wait(0.3f);
  ASSERT_NE(Model(), nullptr);
  EXPECT_FALSE(Model()->IsInTree());
  // With no round to forfeit and no tournament to end, the press still has to finish the model and
  // send its message, with 0 for both type and round.
  ButtonOf(QuitScreenViewModel::kQuitButton)->Press();
  EXPECT_TRUE(Model()->AlreadyFinished());
  EXPECT_EQ(sent, Strings{"Quit:0:0"}) << "no tournament known: no opened message, practice values";
  // A tournament manager that comes after the choice opens nothing.
  tournaments.tournamentModel = &knockout;
  AnnounceTournaments();
  EXPECT_EQ(sent, Strings{"Quit:0:0"});
  // The stop message closes the screen here as well, even though no round was ever announced.
  bus().Publish(GameChannel::StopGame());
  Wait(0.6f);
  EXPECT_EQ(quit.modal(), nullptr);
}

// A pad reaches the confirmation: the focus lands on Continue, a step right takes it to Quit and
// a press there forfeits the round, as the tap does.
TEST_F(QuitScreenTest, APadWalksTheConfirmationsButtonsAndPressesQuit) {
  // Both dashboards keep state beyond a single test, so they are reset before new ones are made.
  EventSystemDashboard::ResetForTests();
  ButtonDashboard::ResetForTests();
  SceneObject* input = SceneObject::Create("Input");
  auto* pad = input->AddComponent<DashboardControllerBase>();
  auto* dashboard = input->AddComponent<EventSystemDashboard>();
  Step();
  tournaments.tournamentModel = &knockout;
  AnnounceTournaments();
  TestGame* game = AnnounceRound();
  Open(false);
  Wait(0.5f);
  ASSERT_NE(Model(), nullptr);
  ASSERT_NE(dashboard->currentSelectedGameObject(), nullptr) << "the focus found no button of the confirmation";
  EXPECT_EQ(dashboard->currentSelectedGameObject()->Name(), QuitScreenViewModel::kContinueButton);
  pad->Move(platform::MoveDirection::Right);
  ASSERT_NE(dashboard->currentSelectedGameObject(), nullptr);
  EXPECT_EQ(dashboard->currentSelectedGameObject()->Name(), QuitScreenViewModel::kQuitButton);
  // The press counts on the release of the button, so that is the state the pad sends.
  pad->Submit(QFInput::ButtonState::OnRelease, MainPlayerInputChannel::Submit::kActionName);
  Wait(0.3f);
  EXPECT_EQ(game->forfeits, 1);
  SceneObject::Destroy(input);
  Step(2);
}

}  // namespace
}  // namespace Quenfold::Testing
