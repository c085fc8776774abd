/*
 * Plays the end of a round with the user's board and one opponent under a shared
 * MultipleBoardEndGameManager. Tests set scores, mark boards as stuck or publish board, shop and
 * application messages, then compare the notes taken from the master bus and the user's board bus,
 * in order and partly by game time. The usual closing is a pause with a temporary result, a
 * request for the narrow-loss shop, then BeforeStopGame, StopGame and TheGameHasFinished. The
 * other tests cover what delays that sequence, cuts it short or keeps it from running twice.
 */
#include <gtest/gtest.h>

#include <functional>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/model/board_channel.h"
#include "board/new_game/new_game_button_manager.h"
#include "board_view/animations/board_running_animations.h"
#include "board_view/views/board_animator.h"
#include "board_view/views/board_animator_without_animations.h"
#include "core/bus/application_channel.h"
#include "economy/shop_channel.h"
#include "economy/shop/shop_model.h"
#include "economy/shop_type.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "round/end_game/multiple_board_end_game_manager.h"
#include "round/game_channel.h"
#include "round/landing_animator.h"
#include "round/multiple_boards_fixture.h"
#include "round/results/end_game_result_board_v2.h"

namespace Quenfold::AidsTest {
namespace {

using BoardV2::EndGameResultBoardV2;
using Shop = QFIAP::ShopType;

std::shared_ptr<QFIAP::ShopModel> ShopOf(const Shop& type) { return std::make_shared<QFIAP::ShopModel>(type); }

// What the round heard, with the game time it came at.
struct Heard {
  std::string what;
  float time;
  // Null for messages that carry no result.
  std::shared_ptr<IEndGameResult> result;
};

// The user's board and one opponent's under the shared end-of-round manager; the master bus and
// the user's board bus are recorded, and the narrow-loss shop opens when the test says so.
class EndGameTest : public MultipleBoardsTest {
 protected:
  // The master bus is recorded once for the whole test, while NewRound adds the listeners on the
  // user's board, since each round has a new board bus.
  void SetUp() override {
    MultipleBoardsTest::SetUp();
    RecordMasterBus();
    NewRound();
  }

  void TearDown() override {
    // The master bus outlives the fixture: a later test's round would call into this one's notes.
    EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this));
    MultipleBoardsTest::TearDown();
    // One test swaps the factory for animated boards, which is static, so the usual animator is
    // registered again for the tests that follow.
    BoardV2::Animations::BoardAnimator::Register();
  }

  // Fresh boards and a fresh manager; the previous round's manager is released.
  void NewRound(SolitaireBoardModel::AnimatorType opponentAnimator = SolitaireBoardModel::AnimatorType::Teleport) {
    // The old manager has to go first: it would still listen to the master bus and react to the
    // new round's messages as well.
    if (shared.endgameManager) shared.Release();
    heard.clear();
    userStuckReports = 0;
    user = &User();
    opponent = &Opponent(opponentAnimator);
    user->managers->AddComponent<BoardV2::NewGameButtonManager>(user);
    shared.endgameManager = std::make_unique<MultipleBoardEndGameManager>(std::vector<SolitaireBoardModel*>{user, opponent});
    Share({user, opponent});
    StartRound(*user);
    SetStarted(*opponent, true);
    user->myBus->AddListener<BoardChannel::StartEndGameTimer>(this, [this](BoardChannel::StartEndGameTimer& e) {
      // Both countdowns are announced on the user's bus, and the player in the message is the one
      // whose board got stuck.
      Note(e.player == opponent->player ? "countdown for the opponent" : "countdown for the user");
    });
    user->myBus->AddListener<BoardChannel::UserGotStuck>(this, [this](auto&) { ++userStuckReports; });
  }

  void RecordMasterBus() {
    IEventBus& bus = EventBus::Instance();
    bus.AddListener<GameChannel::PauseGame>(this, [this](GameChannel::PauseGame& e) {
      Note(e.temporaryResult ? "pause with result" : "pause", e.temporaryResult);
    });
    bus.AddListener<GameChannel::ResumeGame>(this, [this](auto&) { Note("resume"); });
    bus.AddListener<GameChannel::BeforeStopGame>(this, [this](GameChannel::BeforeStopGame& e) { Note("before stop", e.gameResult); });
    bus.AddListener<GameChannel::StopGame>(this, [this](auto&) { Note("stop"); });
    bus.AddListener<GameChannel::TheGameHasFinished>(this, [this](GameChannel::TheGameHasFinished& e) {
      Note("finished", e.gameResult);
    });
    bus.AddListener<NavigationChannel::Open>(this, [this](NavigationChannel::Open& e) {
      // Other screens are neither noted nor answered. The narrow-loss shop gets its answer at once
      // through the callback: true leaves the round waiting for the shop, false lets the closing
      // go on.
      if (!std::dynamic_pointer_cast<RAVazuruzud::QFNavigationChannel::NarrowLossShopScreen>(e.screen)) return;
      Note("shop");
      if (e.callback) e.callback(shopOpens);
    });
  }
  void Note(const std::string& what, std::shared_ptr<IEndGameResult> result = nullptr) {
    heard.push_back({what, Now(), std::move(result)});
  }
  std::vector<std::string> What() const {
    std::vector<std::string> out;
    for (const Heard& h : heard) out.push_back(h.what);
    return out;
  }
  const Heard* Last(const std::string& what) const {
    // Searches from the end, so a message heard several times yields its latest entry, and one
    // never heard yields null.
    for (auto it = heard.rbegin(); it != heard.rend(); ++it) {
      if (it->what == what) return &*it;
    }
    return nullptr;
  }
  // Needs an entry that was found and that carries a result, because both pointers are followed
  // unchecked. A result of another type throws from the cast.
  static const EndGameResultBoardV2& AsResult(const Heard* h) {
    return dynamic_cast<const EndGameResultBoardV2&>(*h->result);
  }

  MultipleBoardEndGameManager& Manager() { return *shared.endgameManager; }
  void Scores(std::int64_t userScore, std::int64_t opponentScore) {
    Data(*user).SetScore(userScore);
    Data(*opponent).SetScore(opponentScore);
  }
  static void Stuck(SolitaireBoardModel& board) { Data(board).SetIsStuck(true); }
  template <class M, class... A>
  static void OnBoard(SolitaireBoardModel& board, A&&... args) {
    M message(std::forward<A>(args)...);
    board.myBus->Publish(message);
  }
  template <class M, class... A>
  static void OnMaster(A&&... args) {
    EventBus::Instance().Publish(M(std::forward<A>(args)...));
  }
  // Long enough for any closing sequence of these boards.
  void Settle() { Step(180); }

  SolitaireBoardModel* user = nullptr;
  SolitaireBoardModel* opponent = nullptr;
  std::vector<Heard> heard;
  bool shopOpens = false;
  int userStuckReports = 0;
};

// The shop is asked for even when the user is winning. With shopOpens false it is turned down on
// the spot, and the closing carries on by itself.
const std::vector<std::string> kClosedAtOnce = {"pause with result", "shop", "before stop", "stop", "finished"};

TEST_F(EndGameTest, AStuckBoardStartsTheCountdownOrEndsTheRoundAtOnce) {
  struct Case {
    const char* name;
    std::int64_t userScore, opponentScore;
    bool userFirst;
    std::vector<std::string> afterFirst;
  };
  // Only a user who is strictly behind ends the round by getting stuck first: 4 to 5 closes it,
  // while 5 to 5 still starts a countdown. An opponent stuck first starts one as well.
  const Case cases[] = {
      {"the opponent first", 0, 0, false, {"countdown for the opponent"}},
      {"the user first while ahead", 10, 5, true, {"countdown for the user"}},
      {"the user first while level", 5, 5, true, {"countdown for the user"}},
      {"the user first while behind", 4, 5, true, kClosedAtOnce},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewRound();
    Scores(c.userScore, c.opponentScore);
    Stuck(c.userFirst ? *user : *opponent);
    Settle();
    EXPECT_EQ(What(), c.afterFirst);
    // A list of one entry is a countdown case, so its length tells whether the timer should be
    // running.
    EXPECT_EQ(Manager().timerAlreadyStarted, c.afterFirst.size() == 1);
  }
}

TEST_F(EndGameTest, TheUserStuckAfterTheOpponentEndsTheRoundAtOnceAndTheClosingFollowsItsTimeline) {
  Scores(10, 5);
  Stuck(*opponent);
  // Drops the note of the opponent's countdown, so that the list compared below holds the closing
  // alone.
  heard.clear();
  const float stuckAt = Now();
  Stuck(*user);
  // A card of the user's board still flying for a second.
  auto* animator = BoardV2::Animations::BoardAnimatorWithoutAnimations::Of(user);
  ASSERT_TRUE(animator && animator->runningAnimations);
  // The flight is added after the stuck report, which shows that the closing looks at running
  // animations later on and not at the moment it is triggered.
  animator->runningAnimations->AddAnimationInAllAnimations(game.views[user]->GetSceneObject(),
                                                           BoardV2::Animations::BoardRunningAnimations::AnimationType::Move,
                                                           platform::DelayedCall(1.0f, [] {}));
  Settle();
  ASSERT_EQ(What(), kClosedAtOnce);
  EXPECT_FLOAT_EQ(heard[0].time, stuckAt);
  // 0.5 s, the user's running animations, BeforeStopGame, 0.5 s, then the stop and the end together.
  EXPECT_NEAR(heard[2].time - stuckAt, 1.5f, 2 * kFrame);
  EXPECT_NEAR(heard[3].time - heard[2].time, 0.5f, 2 * kFrame);
  // Compared without a frame of tolerance, because the stop and the finish must come at the same
  // game time.
  EXPECT_FLOAT_EQ(heard[4].time, heard[3].time);
  EXPECT_EQ(AsResult(Last("finished")).result, ResultType::Won);
  EXPECT_FALSE(AsResult(Last("finished")).fullTimeElapsed);
}

TEST_F(EndGameTest, TheCountdownsShortPhaseEndsTheRoundOnlyWhileTheCountdownRuns) {
  Scores(10, 5);
  OnBoard<BoardChannel::Elapsed20SecondsTimer>(*user);
  // No countdown yet: nothing to shorten.
  EXPECT_TRUE(heard.empty());
  // The user is ahead 10 to 5, so this starts a countdown and not the closing. The same
  // short-phase message that was ignored above now ends the round.
  Stuck(*user);
  heard.clear();
  OnBoard<BoardChannel::Elapsed20SecondsTimer>(*user);
  Settle();
  EXPECT_EQ(What(), kClosedAtOnce);
}

TEST_F(EndGameTest, TheCountdownsEndClosesTheRoundWithTheFullTimeElapsed) {
  Stuck(*opponent);
  OnBoard<BoardChannel::ElapsedEndGameTimer>(*user, user->player);
  Settle();
  ASSERT_NE(Last("finished"), nullptr);
  EXPECT_TRUE(AsResult(Last("finished")).fullTimeElapsed);
}

TEST_F(EndGameTest, DuringTheCountdownAnOpponentsFoundationCardEndsTheRoundAfterItsAnimationOnceTheUserIsLast) {
  // The factory must be replaced before NewRound builds the opponent's animated board, and the
  // cast below relies on it. LandingAnimator keeps cards in flight until LandAll is called, so the
  // test chooses when a move is over.
  SolitaireBoardModel::SetAnimatorFactory(SolitaireBoardModel::AnimatorType::Animated,
                                          [](SolitaireBoardModel* b) { return std::make_unique<LandingAnimator>(b); });
  NewRound(SolitaireBoardModel::AnimatorType::Animated);
  auto& flights = static_cast<LandingAnimator&>(*opponent->boardAnimator);
  Scores(10, 5);
  Stuck(*user);
  heard.clear();
  // The user's own foundation card, and an opponent's card to a tableau: the round goes on.
  ClearBoard(*user);
  Place(*user, Suit::Heart, Value::Ace, Tableau(*user, 0), Card::Face::Up);
  ASSERT_TRUE(user->ProcessMovePayload(*MovePayload::CardTap(FindCard(*user, Suit::Heart, Value::Ace))));
  ClearBoard(*opponent);
  Place(*opponent, Suit::Spade, Value::King, Tableau(*opponent, 0), Card::Face::Up);
  Place(*opponent, Suit::Heart, Value::Queen, Tableau(*opponent, 1), Card::Face::Up);
  // The opponent is put ahead before the tableau move, so it is the target of that move and not
  // the score that keeps the round open.
  Data(*opponent).SetScore(20);
  ASSERT_TRUE(opponent->ProcessMovePayload(*MovePayload::CardTap(FindCard(*opponent, Suit::Heart, Value::Queen))));
  flights.LandAll();
  Settle();
  EXPECT_TRUE(heard.empty());
  // The opponent's card reaches a foundation while ahead of the user: once it has landed.
  Place(*opponent, Suit::Club, Value::Ace, Tableau(*opponent, 2), Card::Face::Up);
  ASSERT_TRUE(opponent->ProcessMovePayload(*MovePayload::CardTap(FindCard(*opponent, Suit::Club, Value::Ace))));
  // Plenty of time passes with the card still in the air, and nothing is heard: the manager waits
  // for the landing, not for a fixed delay.
  Settle();
  EXPECT_TRUE(heard.empty());
  flights.LandAll();
  Settle();
  EXPECT_EQ(What(), kClosedAtOnce);
}

TEST_F(EndGameTest, BeforeTheCountdownAnOpponentsFoundationCardIsNotWatched) {
  // The opponent leads and plays an ace to a foundation, as in the test above. Only the countdown
  // is missing, and without it the round goes on.
  Scores(0, 20);
  ClearBoard(*opponent);
  Place(*opponent, Suit::Club, Value::Ace, Tableau(*opponent, 0), Card::Face::Up);
  ASSERT_TRUE(opponent->ProcessMovePayload(*MovePayload::CardTap(FindCard(*opponent, Suit::Club, Value::Ace))));
  Settle();
  EXPECT_TRUE(heard.empty());
}

TEST_F(EndGameTest, TheDeclinedNarrowLossShopEndsTheRoundWhenTheGameScreenResumes) {
  // The shop request is now answered with true, so the closing stops there and waits for the shop
  // messages sent below.
  shopOpens = true;
  Scores(4, 5);
  Stuck(*user);
  OnMaster<ShopChannel::ShopModalOpened>(ShopOf(Shop::narrowLoss()));
  Settle();
  EXPECT_EQ(What(), (std::vector<std::string>{"pause with result", "shop", "pause"}));
  EXPECT_EQ(AsResult(Last("pause with result")).result, ResultType::Lost);
  OnMaster<ShopChannel::ShopModalFinished>(ShopOf(Shop::narrowLoss()), false);
  // Declining only marks the round as finished. The closing itself waits until the game screen is
  // back.
  EXPECT_TRUE(Manager().gameFinished);
  // The scores when the screen comes back decide.
  Scores(6, 5);
  // The resumed closing asks for the shop again. It has to be refused this time, or the round
  // would wait once more.
  shopOpens = false;
  heard.clear();
  OnMaster<GameModalResumed>();
  Settle();
  EXPECT_EQ(What(), kClosedAtOnce);
  // The temporary result was Lost at 4 to 5. The final one is worked out again from 6 to 5, so it
  // is Won.
  EXPECT_EQ(AsResult(Last("finished")).result, ResultType::Won);
}

TEST_F(EndGameTest, TheBoughtNarrowLossTimeResumesTheRoundAndOnlyTheUserCanEndItByBeingStuck) {
  shopOpens = true;
  Scores(10, 5);
  auto* newGame = Get<BoardV2::NewGameButtonManager>(*user);
  // Leftovers of a board without moves, set by hand so that the purchase has something to reset.
  newGame->newGameEventSent = true;
  newGame->deckResetCount = 2;
  Stuck(*user);
  // At 10 to 5 the stuck user only gets a countdown, and its short phase is what leads to the shop
  // here.
  OnBoard<BoardChannel::Elapsed20SecondsTimer>(*user);
  OnMaster<ShopChannel::ShopModalOpened>(ShopOf(Shop::narrowLoss()));
  // Taken before the purchase, so that the later comparison shows whether clearing the stuck flag
  // sent another report.
  const int stuckReports = userStuckReports;
  ASSERT_EQ(What(), (std::vector<std::string>{"countdown for the user", "pause with result", "shop", "pause"}));
  heard.clear();
  OnMaster<ShopChannel::ShopModalFinished>(ShopOf(Shop::narrowLoss()), true);
  OnMaster<GameModalResumed>();
  EXPECT_EQ(What(), (std::vector<std::string>{"resume"}));
  EXPECT_TRUE(Manager().userBoughtNarrowLossTime);
  // The user is no longer stuck, without a report that would start anything again.
  EXPECT_FALSE(Data(*user).IsStuck());
  EXPECT_EQ(userStuckReports, stuckReports);
  EXPECT_FALSE(newGame->newGameEventSent);
  EXPECT_EQ(newGame->deckResetCount, 0);
  heard.clear();
  // The short phase and the opponent's stuck report no longer end it.
  OnBoard<BoardChannel::Elapsed20SecondsTimer>(*user);
  // Before the purchase this would have started a countdown for the opponent. Now it is ignored.
  Stuck(*opponent);
  Settle();
  EXPECT_TRUE(heard.empty());
  // Stuck again, and now last, the user ends it.
  Scores(4, 5);
  Stuck(*user);
  // The shop still answers true, so the sequence halts after the request and no stop follows.
  EXPECT_EQ(What(), (std::vector<std::string>{"pause with result", "shop"}));
}

TEST_F(EndGameTest, TheCountdownRunningOutUnderAShopEndsTheRoundWhenTheGameScreenResumes) {
  Stuck(*opponent);
  // Opened before the countdown runs out, so the end of the countdown finds the round already
  // paused by a shop.
  OnMaster<ShopChannel::ShopModalOpened>(ShopOf(Shop::defaultShop()));
  heard.clear();
  OnBoard<BoardChannel::ElapsedEndGameTimer>(*user, user->player);
  Settle();
  // Under an open shop the end is only noted with a temporary result. Neither the narrow-loss shop
  // nor the stop comes before the game screen is back.
  EXPECT_EQ(What(), (std::vector<std::string>{"pause with result"}));
  EXPECT_TRUE(AsResult(Last("pause with result")).fullTimeElapsed);
  OnMaster<GameModalResumed>();
  Settle();
  EXPECT_EQ(What().back(), "finished");
  // The temporary result has the full-time flag set, but the one sent with the finish does not.
  EXPECT_FALSE(AsResult(Last("finished")).fullTimeElapsed);
}

TEST_F(EndGameTest, ShopsAndApplicationPausesPauseTheRoundOnceAndResumeIt) {
  struct Case {
    const char* name;
    bool countdown;
    std::shared_ptr<QFIAP::ShopModel> shop;
    std::vector<std::string> heard;
  };
  // A shop without a model is treated like an ordinary one. The piggy-bank currency info is the
  // exception: it neither pauses the round nor leads to a resume.
  const Case cases[] = {
      {"a shop", false, ShopOf(Shop::defaultShop()), {"pause", "resume"}},
      {"a shop without a model", false, nullptr, {"pause", "resume"}},
      {"the piggy-bank currency info", false, ShopOf(Shop::diamondsPiggyBankCurrencyInfoShop()), {}},
      {"a shop during the countdown", true, ShopOf(Shop::defaultShop()), {"pause", "resume"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewRound();
    if (c.countdown) Stuck(*opponent);
    heard.clear();
    OnMaster<ShopChannel::ShopModalOpened>(c.shop);
    // Opening is reported twice on purpose: a round that is already paused must not send a second
    // pause.
    OnMaster<ShopChannel::ShopModalOpened>(c.shop);
    // Finishing another shop changes nothing; the game screen coming back resumes.
    OnMaster<ShopChannel::ShopModalFinished>(c.shop, false);
    OnMaster<GameModalResumed>();
    EXPECT_EQ(What(), c.heard);
    EXPECT_FALSE(Manager().gameFinished);
  }
}

TEST_F(EndGameTest, AnApplicationPauseHoldsTheRoundOnlyBeforeTheCountdown) {
  struct Case {
    const char* name;
    bool countdown;
    bool shopOpen;
    std::vector<std::string> heard;
  };
  // During the countdown an application pause is ignored altogether. Under a shop the round is
  // already paused, and the application coming back must not resume it while the shop is still
  // open.
  const Case cases[] = {
      {"playing", false, false, {"pause", "resume"}},
      {"during the countdown", true, false, {}},
      {"under a shop before the countdown", false, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewRound();
    if (c.countdown) Stuck(*opponent);
    if (c.shopOpen) OnMaster<ShopChannel::ShopModalOpened>(ShopOf(Shop::defaultShop()));
    heard.clear();
    OnMaster<ApplicationChannel::ApplicationPausedInGame>();
    OnMaster<ApplicationChannel::ApplicationResumedInGame>();
    EXPECT_EQ(What(), c.heard);
  }
}

TEST_F(EndGameTest, ARoundClosesOnceWhoeverClosesIt) {
  struct Case {
    const char* name;
    // Runs after NewRound and reads user and opponent through the fixture, so it acts on the
    // boards of the current round.
    std::function<void()> play;
    std::vector<std::string> heard;
    // Draw marks a case in which no finish is expected at all; it is not compared with a result.
    ResultType finished;
  };
  const Case cases[] = {
      {"two finish reports at once",
       [this] {
         OnBoard<BoardChannel::UserFinishedGame>(*user, user->player, true, false);
         OnBoard<BoardChannel::UserFinishedGame>(*opponent, opponent->player, true, false);
       },
       kClosedAtOnce, ResultType::Won},
      {"a report after the stop",
       [this] {
         OnBoard<BoardChannel::UserFinishedGame>(*user, user->player, true, false);
         Settle();
         OnBoard<BoardChannel::UserFinishedGame>(*opponent, opponent->player, true, false);
         Stuck(*user);
       },
       kClosedAtOnce, ResultType::Won},
      {"another source closes while the closing waits",
       [this] {
         OnBoard<BoardChannel::UserFinishedGame>(*user, user->player, true, false);
         // Few enough frames that the closing is still in its first wait when the foreign
         // BeforeStopGame arrives.
         Step(10);
         OnMaster<GameChannel::BeforeStopGame>();
         // The single "before stop" expected is the one the test sent. The waiting closing gives
         // up, and this further finish report starts no new one.
         OnBoard<BoardChannel::UserFinishedGame>(*opponent, opponent->player, true, false);
       },
       {"pause with result", "shop", "before stop"}, ResultType::Draw},
      {"a forfeit during the countdown",
       [this] {
         Stuck(*opponent);
         Step(30);
         Manager().UserForfeit();
         // Lets the forfeit close the round completely, so that the two calls below reach a
         // finished one.
         Settle();
         // The countdown's end and a second forfeit come too late.
         OnBoard<BoardChannel::ElapsedEndGameTimer>(*user);
         Manager().UserForfeit();
       },
       {"countdown for the opponent", "before stop", "stop", "finished"}, ResultType::Forfeit},
      {"a finish report after a forfeit",
       [this] {
         Manager().UserForfeit();
         OnBoard<BoardChannel::UserFinishedGame>(*user, user->player, true, false);
       },
       {"before stop", "stop", "finished"}, ResultType::Forfeit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewRound();
    Scores(10, 5);
    c.play();
    Settle();
    EXPECT_EQ(What(), c.heard);
    const Heard* finished = Last("finished");
    if (c.finished == ResultType::Draw) {
      EXPECT_EQ(finished, nullptr);
      // The manager did not stop the round itself, so its own flag stays false although another
      // source has begun to close it.
      EXPECT_FALSE(Manager().gameStopped);
    } else {
      ASSERT_NE(finished, nullptr);
      EXPECT_EQ(AsResult(finished).result, c.finished);
      // The stop follows the last BeforeStopGame by half a second.
      EXPECT_NEAR(finished->time - Last("before stop")->time, MultipleBoardEndGameManager::kCloseDelay, 2 * kFrame);
    }
  }
}

TEST_F(EndGameTest, ABoardThatSentAllItsCardsEndsTheRoundAndSilencesLaterStuckReports) {
  Scores(10, 5);
  OnBoard<BoardChannel::PlayerSentAllCards>(*opponent, opponent->player);
  Settle();
  // The flag outlasts the closing, and the user's stuck report further down starts neither a
  // countdown nor another closing.
  EXPECT_TRUE(Manager().playerSendAllCards);
  EXPECT_EQ(What(), kClosedAtOnce);
  heard.clear();
  Stuck(*user);
  Settle();
  EXPECT_TRUE(heard.empty());
}

TEST_F(EndGameTest, AForfeitClosesTheRoundHalfASecondLater) {
  Manager().UserForfeit();
  const float forfeitAt = Now();
  Settle();
  ASSERT_EQ(What(), (std::vector<std::string>{"before stop", "stop", "finished"}));
  // A forfeit skips the pause, the shop and the wait for animations: BeforeStopGame goes out at
  // the moment of the call, and only the half second before the stop remains.
  EXPECT_FLOAT_EQ(heard[0].time, forfeitAt);
  EXPECT_NEAR(heard[1].time - forfeitAt, 0.5f, 2 * kFrame);
  EXPECT_EQ(AsResult(Last("finished")).result, ResultType::Forfeit);
}

TEST_F(EndGameTest, AReleasedManagerHearsNoBoardAndClosesNothingStillWaiting) {
  Scores(10, 5);
  // The pause and the shop request go out within this call, so they are already noted when the
  // manager is released. What is still waiting is the part from BeforeStopGame on.
  OnBoard<BoardChannel::UserFinishedGame>(*user, user->player, true, false);
  shared.Release();
  // These two stuck reports and the opened shop would each cause a note under a live manager, so
  // the unchanged list shows that it has left both the board buses and the master bus.
  Stuck(*opponent);
  Stuck(*user);
  OnMaster<ShopChannel::ShopModalOpened>(ShopOf(Shop::defaultShop()));
  Settle();
  EXPECT_EQ(What(), (std::vector<std::string>{"pause with result", "shop"}));
}

}  // namespace
}  // namespace Quenfold::AidsTest
