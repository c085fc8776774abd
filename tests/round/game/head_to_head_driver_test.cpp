/*
 * Sets up a GameSDR1BoardV2 with the user's and the opponent's boards and checks how it starts,
 * locks, finishes and recycles a round. Tests call Open first, then call the driver directly or
 * publish events: game and shop events go out on the global bus, requests of a single board on
 * that board's myBus. The outcome is read from the scene objects, from the boards' phases and
 * components, and from what the fixture's listeners have recorded. Delayed work needs frames
 * stepped between the act and the check.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "account/dxl_event_channel.h"
#include "account/user_manager.h"
#include "board/aids/auto_win_board_v2.h"
#include "board/aids/auto_win_button_qf_module.h"
#include "board/aids/input_blocker.h"
#include "board/aids/magnet_board_v2.h"
#include "board/cards/board_state.h"
#include "board/model/board_channel.h"
#include "board/model/board_channel_classic.h"
#include "board/model/board_controller.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "board/undo/board_state_qf_module.h"
#include "board_view/views/board_animator_without_animations.h"
#include "board_view/views/solitaire_board_view.h"
#include "core/util/exceptions.h"
#include "economy/shop_channel.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"
#include "round/deals/shuffle_id_usage_manager.h"
#include "round/end_game/end_game_timer.h"
#include "round/end_game/multiple_board_end_game_manager.h"
#include "round/game/game_sdr1_board_v2.h"
#include "round/players/player.h"
#include "round/round_fixture.h"
#include "round/score/multiple_solitaire_board_managers.h"
#include "round/score/player_score_sdr1.h"
#include "round/result_type.h"

namespace Quenfold::RoundTest {
namespace {

using BoardV2::SolitaireBoardModel;
using Blocked = InputBlocker::BlockedComponent;
using platform::SceneObject;

// The head-to-head driver on a screen with its touch layer and balance blocker, the user and one
// computer opponent, their boards dealt from one deal as the set-up builds them.
class HeadToHeadDriverTest : public RoundTest {
 protected:
  // The modules are registered and use_board_v2 is switched on before a board is built. The user
  // comes out of users, which is also installed as the UserManager instance, while the opponent is
  // a plain member marked by hand with isUsingOpponentBoard.
  HeadToHeadDriverTest() {
    modules.Add(&autoWinModule);
    modules.Add(&boardStateModule);
    boardStateModule.use_board_v2.OverwriteValue("true");
    UserManager::SetInstance(&users);
    you = UserPlayerOf(users);
    you->SetFirstName("You");
    opponent.SetFirstName("Margaux");
    opponent.isUsingOpponentBoard = true;
    // The listeners are registered under the fixture's own address, which lets the destructor drop
    // them with one call.
    IEventBus& bus = EventBus::Instance();
    bus.AddListener<GameChannel::StartGame>(this, [this](GameChannel::StartGame& e) { starts.push_back(e.players); });
    bus.AddListener<DxlEventChannel::SyncDXLNow>(this, [this](auto&) { ++syncs; });
    bus.AddListener<ShopChannel::ShopBlockerPressed>(this, [this](auto&) { ++blockerPresses; });
  }
  ~HeadToHeadDriverTest() override {
    // The listeners capture this and the UserManager instance points at users, so both are
    // detached before the members are destroyed.
    EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this));
    UserManager::SetInstance(nullptr);
  }

  // The screen and its driver, started; the boards are built when `build` holds.
  void Open(bool build = true) {
    // The touch layer, under the name the driver class declares, and the balance blocker are in
    // place before the driver's first frame. Both begin switched off, so a test that later finds
    // one on knows that the driver did it.
    SceneObject* screen = SceneObject::Create("GameModal", &engine().Root());
    SceneObject* layer = SceneObject::Create(GameSDR1BoardV2::kTouchInputLayerName, screen);
    touch = layer->AddComponent<platform::Image>();
    touch->SetEnabled(false);
    balanceBlocker = SceneObject::Create("BalanceBlocker", screen);
    balanceBlocker->SetActive(false);
    driver = screen->AddComponent<GameSDR1BoardV2>();
    driver->balanceInfoBubbleBlocker = balanceBlocker;
    Step();
    // Open(false) leaves a started driver with no boards, the state the query test needs.
    if (!build) return;
    // The user is added first and the opponent second; the start test expects the players of
    // StartGame in this same order.
    for (Player* player : {you, &opponent}) {
      player->Init();
      std::unique_ptr<SolitaireBoardModel> board = driver->BuildBoard(player, kDeal);
      auto* view = SceneObject::Create("Board", screen)->AddComponent<SolitaireBoardView>();
      // The view borrows the board by raw pointer and is given it before ownership goes to the
      // driver; once board has been moved into AddBoard it must not be read here.
      view->board = board.get();
      driver->AddBoard(std::move(board), view, player);
    }
    // Runs after both boards are added, so that each of them receives the same shared managers.
    driver->ShareManagers();
    driver->SubscribeToUserBoard();
  }

  // Both helpers need a driver opened with boards: without a match the driver throws instead of
  // returning null.
  SolitaireBoardModel& UserBoard() { return *driver->GetUserBoard(); }
  SolitaireBoardModel& OpponentBoard() { return *driver->GetOpponentBoard(); }
  // Turns the cards into text in the order the board state lists them, so two boards can be
  // compared by value and not by card pointers.
  static std::vector<std::string> CardOrder(SolitaireBoardModel& board) {
    std::vector<std::string> order;
    for (const auto& card : board.boardController->boardState->GetAllCards()) order.push_back(card->ToString());
    return order;
  }

  // The tests rely on both boards getting the same number, not on this particular one.
  static constexpr std::int32_t kDeal = 4711;
  AutoWinButtonQFModule autoWinModule;
  BoardStateQFModule boardStateModule;
  UserManager users;
  Player* you = nullptr;
  Player opponent;
  // The scene owns what these three point to. Once a test has destroyed the screen they dangle
  // until Open sets them again.
  GameSDR1BoardV2* driver = nullptr;
  platform::Image* touch = nullptr;
  SceneObject* balanceBlocker = nullptr;
  std::vector<std::vector<IRoundPlayer*>> starts;
  int syncs = 0;
  int blockerPresses = 0;
};

TEST_F(HeadToHeadDriverTest, BothBoardsHoldTheSameDealAndTheirKindsComponents) {
  int engines = 0;
  GameSDR1BoardV2::Kit().opponentEngine = [&engines](SolitaireBoardModel&) { ++engines; };
  Open();
  // The hook is reached through a static function and captures a local by reference, so it is
  // cleared before this test returns; left set, it would count into a dead variable in a later
  // test.
  GameSDR1BoardV2::Kit().opponentEngine = nullptr;

  ASSERT_EQ(driver->GetAllBoardModels().size(), 2u);
  // The size check keeps the comparison below from passing on two empty or partial deals.
  EXPECT_EQ(CardOrder(UserBoard()).size(), 52u);
  EXPECT_EQ(CardOrder(UserBoard()), CardOrder(OpponentBoard()));
  EXPECT_EQ(engines, 1);
  // Only the user's board shows the magic card turning.
  using Animator = BoardV2::Animations::BoardAnimatorWithoutAnimations;
  ASSERT_NE(Animator::Of(&UserBoard()), nullptr);
  EXPECT_TRUE(Animator::Of(&UserBoard())->RevealsMagicCard());
  EXPECT_FALSE(Animator::Of(&OpponentBoard())->RevealsMagicCard());
  for (SolitaireBoardModel* board : driver->GetAllBoardModels()) {
    // Comparing presence with mine tests both directions at once: the component must be there on
    // the user's board and missing on the opponent's.
    const bool mine = board == &UserBoard();
    EXPECT_NE(board->managers->GetComponent<InputBlocker>(), nullptr);
    EXPECT_NE(board->managers->GetComponent<PlayerScoreSDR1>(), nullptr);
    EXPECT_EQ(board->managers->GetComponent<BoardV2::AutoWinBoardV2>() != nullptr, mine);
    EXPECT_EQ(board->managers->GetComponent<BoardV2::MagnetBoardV2>() != nullptr, mine);
    EXPECT_EQ(board->managers->GetComponent<EndGameTimer>() != nullptr, mine);
    EXPECT_EQ(board->managers->GetComponent<ShuffleIDUsageManager::MagicUsedBoardListener>() != nullptr, mine);
    EXPECT_EQ(board->sharedManagers, driver->sharedManagers.get());
  }
  EXPECT_EQ(driver->GetModifiers(), std::vector<ShuffleModifiers>{ShuffleModifiers::Magnet});
}

TEST_F(HeadToHeadDriverTest, EveryBoardsPlayerTakesTheUsersLevelWithoutTheTemporaryModifier) {
  // The levels start apart, 17 against 3, so an opponent at 17 after Open shows that the user's
  // level was taken over.
  you->SetLevel(17, true);
  opponent.SetLevel(3, false);
  Open();
  EXPECT_EQ(you->GetLevel(false), 17);
  EXPECT_EQ(opponent.GetLevel(false), 17);
}

// After the first of the two calls nothing may have been published. The second must publish the
// start within the call itself, as no frame is stepped before the count is checked.
TEST_F(HeadToHeadDriverTest, TheRoundStartsOnceWhicheverOfItsTwoConditionsComesLast) {
  for (const bool modalFirst : {true, false}) {
    SCOPED_TRACE(modalFirst ? "modal first" : "cards first");
    Open();
    if (modalFirst) {
      driver->StartGame();
      EXPECT_TRUE(starts.empty());
      driver->InAnimationFinished();
    } else {
      driver->InAnimationFinished();
      EXPECT_TRUE(starts.empty());
      driver->StartGame();
    }
    // Both conditions are reported again after the start; the count of 1 below shows that repeats
    // are ignored.
    driver->StartGame();
    driver->InAnimationFinished();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0], (std::vector<IRoundPlayer*>{you, &opponent}));
    EXPECT_TRUE(driver->gameStarted);
    for (SolitaireBoardModel* board : driver->GetAllBoardModels()) EXPECT_EQ(board->Phase(), RoundPhase::Started);
    // The second pass opens a new screen in the same fixture, so the recorded starts are emptied
    // and the old driver is removed before the new one begins.
    starts.clear();
    SceneObject::Destroy(driver->GetSceneObject());
    Step();
  }
}

TEST_F(HeadToHeadDriverTest, TouchInputFollowsPauseStopAndTheUserBoardsRequests) {
  Open();
  IEventBus& bus = EventBus::Instance();
  InputBlocker& blocker = *UserBoard().managers->GetComponent<InputBlocker>();
  const void* owner = this;
  struct Case {
    const char* what;
    std::function<void()> act;
    bool locked;
  };
  // The rows run in sequence on one driver, each from the state the row before left. Locking Cards
  // turns the layer on, and disabling the same item for the same owner turns it off again. The
  // undo lock and the opponent's request arrive while the layer is off and must leave it off.
  const std::vector<Case> cases = {
      {"pause", [&] { bus.Publish(GameChannel::PauseGame()); }, true},
      {"resume", [&] { bus.Publish(GameChannel::ResumeGame()); }, false},
      {"board asks to lock", [&] { UserBoard().myBus->Publish(BoardChannel::SetInputTouchLocked(true, "test")); }, true},
      {"board asks to unlock", [&] { UserBoard().myBus->Publish(BoardChannel::SetInputTouchLocked(false, "test")); }, false},
      {"cards locked", [&] { blocker.LockItem(Blocked::Cards, owner); }, true},
      {"cards unclickable", [&] { blocker.DisableItem(Blocked::Cards, owner); }, false},
      {"another input locked", [&] { blocker.LockItem(Blocked::Undo, owner); }, false},
      {"opponent board asks to lock", [&] { OpponentBoard().myBus->Publish(BoardChannel::SetInputTouchLocked(true, "test")); }, false},
      {"stop", [&] { bus.Publish(GameChannel::StopGame()); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.act();
    // An enabled touch layer means locked input, so the two flags are compared directly.
    EXPECT_EQ(touch->Enabled(), c.locked);
    // One side is made a std::string so that the text is compared and not the addresses. Pause and
    // resume must reach the opponent's board too, which shows in its phase.
    if (c.what == std::string("pause")) {
      EXPECT_TRUE(RoundPhases::IsPaused(OpponentBoard().Phase()));
    }
    if (c.what == std::string("resume")) {
      EXPECT_FALSE(RoundPhases::IsPaused(OpponentBoard().Phase()));
    }
  }
}

TEST_F(HeadToHeadDriverTest, TheBalanceBlockerCoversTheScreenWhileABubbleIsOpenAndFromAutoWinOn) {
  Open();
  IEventBus& bus = EventBus::Instance();
  bus.Publish(ShopChannel::BalanceInfoBubbleOpened(true));
  EXPECT_TRUE(balanceBlocker->ActiveSelf());
  driver->OnBalanceHolderBlockerClick();
  EXPECT_EQ(blockerPresses, 1);
  bus.Publish(ShopChannel::BalanceInfoBubbleOpened(false));
  EXPECT_FALSE(balanceBlocker->ActiveSelf());

  // Auto win makes the driver report a blocker press by itself, taking the count from 1 to 2
  // without a click. The blocker it shows stays on while a bubble opens and goes with that
  // bubble's closing.
  UserBoard().myBus->Publish(BoardChannel::AutoWin());
  EXPECT_EQ(blockerPresses, 2);
  EXPECT_TRUE(balanceBlocker->ActiveSelf());
  bus.Publish(ShopChannel::BalanceInfoBubbleOpened(true));
  EXPECT_TRUE(balanceBlocker->ActiveSelf());
  bus.Publish(ShopChannel::BalanceInfoBubbleOpened(false));
  EXPECT_FALSE(balanceBlocker->ActiveSelf());
}

TEST_F(HeadToHeadDriverTest, AForfeitFinishesTheRoundOnceHalfASecondLaterAndSyncsOnce) {
  Open();
  driver->StartGame();
  driver->InAnimationFinished();
  // Created after the round has started, so its first entry comes from the forfeit.
  LifecycleLog log;
  driver->UserForfeit();
  EXPECT_EQ(log.names, (std::vector<std::string>{"BeforeStopGame"}));
  EXPECT_EQ(blockerPresses, 1);
  // After 25 steps nothing more is logged, and after 35 in all the round is over, so the delay
  // ends between the two.
  Step(25);
  EXPECT_EQ(log.names, (std::vector<std::string>{"BeforeStopGame"}));
  Step(10);
  EXPECT_EQ(log.names, (std::vector<std::string>{"BeforeStopGame", "StopGame", "TheGameHasFinished"}));
  ASSERT_NE(log.lastResult, nullptr);
  EXPECT_EQ(log.lastResult->GetResult(), ResultType::Forfeit);
  EXPECT_FALSE(driver->gameStarted);
  EXPECT_EQ(OpponentBoard().Phase(), RoundPhase::Dealt) << "over";
  EXPECT_TRUE(touch->Enabled());
  EXPECT_EQ(syncs, 1);

  // A second forfeit closes nothing; the finished driver hears nothing more: a second finish syncs
  // nothing, a resume unlocks nothing.
  driver->UserForfeit();
  // Forty steps are more than the 35 in which the first forfeit ran to its end, so a second finish
  // would be in the log by now.
  Step(40);
  EXPECT_EQ(log.names.size(), 3u);
  EventBus::Instance().Publish(GameChannel::TheGameHasFinished(log.lastResult));
  EventBus::Instance().Publish(GameChannel::ResumeGame());
  EXPECT_EQ(syncs, 1);
  EXPECT_TRUE(touch->Enabled());
}

TEST_F(HeadToHeadDriverTest, RecyclingReleasesTheSharedManagersOnceAndEveryBoard) {
  Open();
  // Kept to look at the managers after recycling, which relies on the driver holding on to the
  // released object.
  BoardV2::MultipleSolitaireBoardManagers* shared = driver->sharedManagers.get();
  driver->RecycleBoardV2();
  EXPECT_TRUE(shared->endgameManager->Released());
  for (SolitaireBoardModel* board : driver->GetAllBoardModels()) EXPECT_EQ(board->managers, nullptr);
  // A second recycle and then the destruction of the screen both meet managers already released;
  // the test passes by getting through them.
  driver->RecycleBoardV2();
  SceneObject::Destroy(driver->GetSceneObject());
  Step(2);
}

TEST_F(HeadToHeadDriverTest, BoardQueriesWithoutAMatchRaiseTheirMessages) {
  Open(false);
  // With no players this query logs an error and returns an empty list, whereas the board queries
  // below throw.
  EXPECT_TRUE(driver->GetAllPlayers().empty());
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, GameSDR1BoardV2::kNoPlayersMessage));
  // True when the query throws an Exception with exactly this message. A normal return or another
  // text gives false, and an exception of another type is not caught here.
  auto raises = [](const std::function<void()>& query, const std::string& message) {
    try {
      query();
    } catch (const Exception& error) {
      return std::string(error.what()) == message;
    }
    return false;
  };
  EXPECT_TRUE(raises([&] { driver->GetUserBoard(); }, GameSDR1BoardV2::kNoUserBoardMessage));
  EXPECT_TRUE(raises([&] { driver->GetOpponentBoard(); }, GameSDR1BoardV2::kNoOpponentBoardMessage));
  EXPECT_TRUE(raises([&] { driver->GetBoardView(nullptr); }, GameSDR1BoardV2::kNoBoardViewMessage));
  // This message ends with the player's own text, so the expected string is put together at run
  // time.
  EXPECT_TRUE(raises([&] { driver->GetPlayerBoard(&opponent); },
                     std::string(GameSDR1BoardV2::kNoPlayerBoardMessage) + opponent.ToString()));
}

}  // namespace
}  // namespace Quenfold::RoundTest
