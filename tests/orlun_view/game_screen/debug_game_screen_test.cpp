/*
 * Compares the debug game screen with the real one, checks that classic-board commands leave a
 * running round alone, and checks the lower limits of two splash bars. The screen tests open a
 * screen from its template, step until the round has started, then look at the model, the views
 * and the counted bus messages. Counters have to exist before the message they are to catch is
 * published, so their place within a test matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "account/dxl_event_channel.h"
#include "board/aids/auto_win_board_v2.h"
#include "board/aids/magic_manager_and_events_board_v2.h"
#include "board/model/board_channel.h"
#include "board/cards/board_state.h"
#include "board/cards/pile.h"
#include "board/model/board_controller.h"
#include "board/model/solitaire_board_model.h"
#include "board_view/views/card_view.h"
#include "board_view/views/debug_solitaire_board_view.h"
#include "core/bus/event_bus.h"
#include "navigation/core/modal_channel.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/screens/screen_templates.h"
#include "orlun/orlun_channel.h"
#include "orlun_view/game_screen/debug_game_orlun_board_v2.h"
#include "orlun_view/game_screen/game_screen_modal_fixture.h"
#include "orlun_view/game_screen/splash_screen_loader_modal_orlun.h"
#include "orlun_view/menu_bar/debug_game_orlun.h"
#include "platform/system/application.h"
#include "round/players/player.h"
#include "round/players/player_managers.h"
#include "support/debug_menu.h"
#include "platform/ui/slider.h"
#include "round/game_channel.h"
#include "round/round_phase.h"
#include "ui/toasts/toast_notifications_channel.h"

namespace Quenfold::GameScreenTest {
namespace {

using BoardV2::DebugGameOrlunBoardV2;
using BoardV2::GameOrlunBoardV2;
using BoardV2::MagicManagerAndEventsBoardV2;

// Counts one message type on the master bus.
template <class M>
struct Count {
  // Registers under its own address, which the destructor uses to remove it again. That ties
  // listening to the counter's scope, and is also why copying is deleted: a copy would not be the
  // object the listener writes to.
  Count() {
    EventBus::Instance().AddListener<M>(static_cast<const void*>(this), [this](M& m) {
      ++n;
      // Keeps a copy of the message, so its fields can still be read after publishing is over.
      last = std::make_shared<M>(m);
    });
  }
  ~Count() { EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this)); }
  Count(const Count&) = delete;
  Count& operator=(const Count&) = delete;
  int n = 0;
  std::shared_ptr<M> last;
};

// The debug game screen beside the real one: what it forces on and what
// it leaves out when the round starts and when the start transition ends.
struct ScreenCase {
  // Completes the template path under GameModal/default/ and also serves as the name of the test
  // instance, so it may hold only letters, digits and underscores.
  const char* resource;
  bool debug;
};

class GameScreens : public GameScreen, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(GameScreens, TheDebugScreenStartsWithDetectiveMagicAndNoStartScreens) {
  const ScreenCase& c = GetParam();
  // Both counters are in place before the screen is instantiated, since the round's start and the
  // opening of the pre-game screens are messages sent while it starts.
  Count<GameChannel::StartGame> started;
  Count<NavigationChannel::Open> opened;
  screen = platform::TemplateRegistry::Instantiate(std::string("GameModal/default/") + c.resource, canvas);
  ASSERT_NE(screen, nullptr);
  driver = screen->GetComponent<GameOrlunBoardV2>();
  ASSERT_NE(driver, nullptr);
  // Everything below follows from this flag: the same checks run on both screens, and c.debug
  // turns the expected answers round.
  EXPECT_EQ(dynamic_cast<DebugGameOrlunBoardV2*>(driver) != nullptr, c.debug);
  StepUntilStarted();
  ASSERT_TRUE(RoundPhases::IsStarted(driver->Phase()));
  EXPECT_TRUE(driver->gameIsReady());
  EXPECT_FALSE(driver->inputIsLocked());

  BoardV2::SolitaireBoardModel* board = driver->GetUserBoard();
  auto* magic = board->managers->GetComponent<MagicManagerAndEventsBoardV2>();
  ASSERT_NE(magic, nullptr);
  EXPECT_EQ(magic->debugDetectiveMagic, c.debug);
  // The debug screen's board is the debug board: every card a debug card, its face always shown.
  SolitaireBoardView* view = driver->GetBoardView(board);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(dynamic_cast<DebugSolitaireBoardView*>(view) != nullptr, c.debug);
  for (const auto& card : board->boardController->boardState->GetTableauPiles().back()->cards) {
    CardView* cardView = view->GetCardView(card.get());
    ASSERT_NE(cardView, nullptr);
    EXPECT_EQ(dynamic_cast<DebugPlayingCardView*>(cardView) != nullptr, c.debug) << card->ToString();
    // The two checks exclude each other: a debug card view does not present itself as a playing
    // card view, so code asking for one gets null on the debug screen.
    EXPECT_EQ(cardView->AsPlayingCardView() != nullptr, !c.debug) << card->ToString();
  }

  // The round starts once, with the user alone, the board's bus and no classic end-game bus.
  ASSERT_EQ(started.n, 1);
  EXPECT_EQ(started.last->players, std::vector<IRoundPlayer*>{board->player});
  EXPECT_EQ(started.last->boardBus, board->myBus);
  EXPECT_EQ(started.last->endGameBus, nullptr);
  EXPECT_EQ(started.last->game, driver);
  // Only the real screen opens the pre-game screens.
  EXPECT_EQ(opened.n, c.debug ? 0 : 1);

  Count<DxlEventChannel::SyncDXLNow> synced;
  Count<OrlunChannel::StartUnboxingAnimation> unboxed;
  Count<ToastNotificationsChannel::ResumeToasts> toasts;
  // Stands in for the end of the start transition. Both screens sync at this point, but the debug
  // screen starts no unboxing and resumes no toasts.
  EventBus::Instance().Publish(OrlunChannel::TournamentStartTransitionComplete());
  EXPECT_EQ(synced.n, 1);
  EXPECT_EQ(unboxed.n, c.debug ? 0 : 1);
  EXPECT_EQ(toasts.n, c.debug ? 0 : 1);
  // Gives a late or repeated start time to appear before the count is checked again.
  Step(60);
  EXPECT_EQ(started.n, 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, GameScreens,
                         ::testing::Values(ScreenCase{"GameModal", false}, ScreenCase{"DebugGameModal", true}),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.resource); });

// The classic board's "Toggle auto end" and "Show auto win" over a running Orlun round: nothing of
// the round's board changes, and the classic auto-win button stays hidden.
TEST_F(GameScreen, TheClassicAutoEndAndAutoWinCommandsLeaveAnOrlunRoundAlone) {
  platform::Application::SetDebugBuildForTests(true);
  DebugGameOrlun::RegisterTemplate();
  // The menu has to exist before the screen opens, because the commands are registered while the
  // screen starts.
  DebugMenu menu;
  Open();
  StepUntilStarted();
  ASSERT_TRUE(RoundPhases::IsStarted(driver->Phase()));
  ASSERT_EQ(menu.plain.count("Toggle auto end"), 1u);
  ASSERT_EQ(menu.plain.count("Show auto win"), 1u);
  BoardV2::SolitaireBoardModel* board = driver->GetUserBoard();
  int faceDownChecks = 0;
  board->myBus->AddListener<BoardChannel::CheckFaceDownCards>(this, [&faceDownChecks](auto&) { ++faceDownChecks; });
  auto* autoWin = Managers().GetComponent<BoardV2::AutoWinBoardV2>();
  ASSERT_NE(autoWin, nullptr);
  const bool enabled = autoWin->IsEnabled();
  platform::SceneObject* classicButton = screen->Find("SafeArea/Board/slot_auto_win_button");
  // The slot must hold exactly one child before that child is searched for the classic button;
  // front() on an empty list would be undefined.
  ASSERT_TRUE(classicButton != nullptr && classicButton->Children().size() == 1u);
  classicButton = classicButton->Children().front()->Find("ClassicAutoWin");
  ASSERT_NE(classicButton, nullptr);

  for (const char* command : {"Toggle auto end", "Show auto win", "Toggle auto end"}) menu.Run(command);
  Step(60);
  EXPECT_EQ(faceDownChecks, 0);
  EXPECT_EQ(autoWin->IsEnabled(), enabled);
  EXPECT_FALSE(autoWin->isRunning());
  EXPECT_FALSE(classicButton->ActiveSelf());
  auto* player = dynamic_cast<Player*>(board->player);
  ASSERT_NE(player, nullptr);
  // Either form of absence will do: an Orlun round may leave the player without managers, or with
  // managers that have no classic auto-end.
  EXPECT_TRUE(player->managers == nullptr || player->managers->autoEndManager == nullptr);
  // The listener writes to a local counter through a reference, so it is removed before that
  // counter goes out of scope.
  board->myBus->RemoveAllListeners(this);
}

// The splash bar of the Orlun look never shows less than 55 %; the plain one starts at 20 %.
class SplashBar : public UiTest {
 protected:
  template <class Loader>
  Loader* Build() {
    platform::SceneObject* canvas = MakeCanvas();
    platform::SceneObject* splash = ScreenTemplates::BuildSplash(
        canvas, [](platform::SceneObject* content) { content->AddComponent<Loader>(); });
    Step();
    auto* loader = splash->GetComponentInChildren<Loader>();
    // Attaches the loader by hand, as no modal is opened in this test. The bars are read only
    // after this call.
    Events::ModalChannel::AtModalAttach attach(nullptr);
    loader->AtModalAttach(attach);
    return loader;
  }
};

TEST_F(SplashBar, AReportBelowFiftyFivePercentShowsFiftyFive) {
  struct Case {
    float report;
    float orlun;
    float plain;
  };
  SplashScreenLoaderModal* orlun = Build<SplashScreenLoaderModalOrlun>();
  SplashScreenLoaderModal* plain = Build<SplashScreenLoaderModal>();
  ASSERT_NE(orlun->ProgressBar(), nullptr);
  ASSERT_NE(plain->ProgressBar(), nullptr);
  EXPECT_FLOAT_EQ(orlun->ProgressBar()->Value(), 0.55f);  // before any report
  // The same two loaders go through all the cases in order. After 0.8 a report of 0.0 brings the
  // bars down to 0.55 and 0.2, so each limit is a fixed minimum and not the highest value shown so
  // far.
  for (const Case& c : {Case{0.3f, 0.55f, 0.3f}, Case{0.8f, 0.8f, 0.8f}, Case{0.0f, 0.55f, 0.2f},
                        Case{0.55f, 0.55f, 0.55f}, Case{1.0f, 1.0f, 1.0f}}) {
    SCOPED_TRACE(c.report);
    orlun->UpdateProgressBar(c.report);
    plain->UpdateProgressBar(c.report);
    EXPECT_FLOAT_EQ(orlun->ProgressBar()->Value(), c.orlun);
    EXPECT_FLOAT_EQ(plain->ProgressBar()->Value(), c.plain);
  }
}

}  // namespace
}  // namespace Quenfold::GameScreenTest
