/*
 * Drives the end game manager with hand-made reports and checks the exact order of the events it
 * sends out. The fixture records master bus and board bus events as names with a time and a
 * result, and the tests compare that list after each step. Reports go in through the manager's
 * bus, a board's bus or the master bus, depending on who would send them in a round. Most expected
 * events arrive inside the publishing call itself; the closing pair needs the clock to be stepped.
 * Scores are set by hand before the report that ends the round, because they decide both the
 * result and some of the stuck rules.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "board/model/board_channel.h"
#include "core/bus/application_channel.h"
#include "economy/shop/shop_model.h"
#include "economy/shop_channel.h"
#include "economy/shop_type.h"
#include "economy/store/iap_qf_module.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/node.h"
#include "navigation/core/slot_channel.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "navigation/nodes/game_node.h"
#include "platform/scene/scene_object.h"
#include "round/classic_end_game/end_game_manager.h"
#include "round/game_channel.h"
#include "round/opponents/classic_opponent_fixture.h"
#include "round/opponents/player_auto_controller.h"
#include "round/results/end_game_result.h"
#include "support/test_module_manager.h"

namespace Quenfold::OpponentTest {
namespace {

using RAVazuruzud::EndGameManager;
using RAVazuruzud::EndGameResult;

// One recorded event. The result stays null for events that carry none, such as a resume or a
// stop.
struct Heard {
  std::string what;
  float time;
  std::shared_ptr<IEndGameResult> result;
};

// A modal that is not the game screen.
class OtherNode : public Navigation::Node {
 public:
  void Attach(const std::shared_ptr<QFScreen>&, const std::any&) override {}
  void Deattach(const std::shared_ptr<QFScreen>&, const std::any&) override {}
  std::string GetFeatureSlug() override { return "Other"; }
};

// Counts calls to Stop and still passes them on, so the controller behaves as usual while a test
// checks that it was stopped once.
class CountingController : public PlayerAutoController {
 public:
  using PlayerAutoController::PlayerAutoController;
  void Stop() override {
    ++stops;
    PlayerAutoController::Stop();
  }
  int stops = 0;
};

// The user's board and one opponent's under a fresh manager; the master bus and the user's board
// bus are recorded, and the narrow-loss shop opens when the test says so.
class ClassicEndGameTest : public OpponentTestBase {
 protected:
  ClassicEndGameTest() : you(21), rival(22) {
    you.player.isLocalPlayer = true;
    IEventBus& master = EventBus::Instance();
    master.AddListener<GameChannel::PauseGame>(&ear, [this](GameChannel::PauseGame& e) {
      // The same event is noted under two names: with a temporary result it announces a pending
      // end, without one it is an ordinary pause.
      Note(e.temporaryResult ? "pause with result" : "pause", e.temporaryResult);
    });
    master.AddListener<GameChannel::ResumeGame>(&ear, [this](auto&) { Note("resume"); });
    master.AddListener<GameChannel::BeforeStopGame>(&ear,
                                                    [this](GameChannel::BeforeStopGame& e) { Note("before stop", e.gameResult); });
    master.AddListener<GameChannel::StopGame>(&ear, [this](auto&) { Note("stop"); });
    master.AddListener<GameChannel::TheGameHasFinished>(
        &ear, [this](GameChannel::TheGameHasFinished& e) { Note("finished", e.gameResult); });
    master.AddListener<NavigationChannel::Open>(&ear, [this](NavigationChannel::Open& e) {
      // Screens other than the narrow-loss shop are ignored and get no answer from here.
      if (!dynamic_cast<RAVazuruzud::QFNavigationChannel::NarrowLossShopScreen*>(e.screen.get())) return;
      Note("narrow loss shop");
      // The answer decides how the closing goes on. With true the manager waits for the shop, with
      // false it goes straight on to BeforeStopGame.
      if (e.callback) e.callback(shopOpens);
    });
    you.bus_().AddListener<BoardChannel::StartEndGameTimer>(&ear, [this](BoardChannel::StartEndGameTimer& e) {
      Note(e.player == &rival.player ? "countdown for rival" : "countdown for you");
    });
    // The listeners are already in place here, so whatever the manager publishes from its
    // construction on is recorded.
    manager = std::make_unique<EndGameManager>(std::vector<Player*>{&you.player, &rival.player});
    master.Publish(GameChannel::StartGame({&you.player, &rival.player}, you.board->myBus, manager->bus));
  }
  ~ClassicEndGameTest() override {
    // The manager goes first, while the seats and the recording listeners it may still reach
    // exist.
    manager.reset();
    EventBus::Instance().RemoveAllListeners(&ear);
    you.bus_().RemoveAllListeners(&ear);
  }

  void Note(const char* what, std::shared_ptr<IEndGameResult> result = nullptr) {
    heard.push_back({what, Now(), std::move(result)});
  }
  std::vector<std::string> What() const {
    std::vector<std::string> names;
    for (const Heard& h : heard) names.push_back(h.what);
    return names;
  }
  void Scores(std::int64_t yours, std::int64_t theirs) {
    you.player.gameData->SetPlayerScore(yours);
    rival.player.gameData->SetPlayerScore(theirs);
  }
  // Names the rival as the one who finished, yet the scores decide the winner: at 30 to 12 this
  // report still gives the user a win.
  void Finish() { manager->bus->Publish(BoardChannel::UserFinishedGame(&rival.player, true, false)); }
  // Sends the report straight to the manager's bus, without going through the stuck flag in the
  // player's data.
  void Stuck(Seat& seat) {
    BoardChannel::UserGotStuck stuck(&seat.player);
    manager->bus->Publish(stuck);
  }
  // Announces an arrival on the rival's own board bus without moving a card or changing a score,
  // so a test sets the scores it wants first. It needs a card in the draw pile and at least one
  // foundation.
  void RivalCardHome() {
    CardPileModel* foundation = rival.board->pileFoundations.begin()->second;
    BoardChannel::AfterCardsReachedDestination arrived({rival.board->pileDraw->cards.front()}, rival.board->pileDraw,
                                                       foundation, rival.board.get(), Source::PLAYER_INPUT);
    rival.bus_().Publish(arrived);
  }
  // A missing result reads as Abandon, which no test here expects, so a comparison fails cleanly
  // instead of following a null pointer.
  static ResultType ResultOf(const Heard& h) {
    return h.result ? h.result->GetResult() : ResultType::Abandon;
  }

  Seat you;
  Seat rival;
  ListenerOwner ear;
  std::vector<Heard> heard;
  // The fixture's answer to a request for the narrow-loss shop; declined unless a test changes it.
  bool shopOpens = false;
  TestModuleManager modules;
  std::unique_ptr<EndGameManager> manager;
};

// Both boards must share the manager's own bus, otherwise their reports would go unheard.
TEST_F(ClassicEndGameTest, EveryBoardGetsTheManagersBusAndNobodyStartsStuck) {
  EXPECT_EQ(you.board->endGameManagerBus, manager->bus);
  EXPECT_EQ(rival.board->endGameManagerBus, manager->bus);
  EXPECT_FALSE(you.player.gameData->IsStuck());
  // The boards' own reports arrive: a stuck flag reaches the manager through the player's data.
  rival.player.gameData->SetStuck(true);
  EXPECT_EQ(What(), (std::vector<std::string>{"countdown for rival"}));
}

// A finished board closes the round: the pending result at once, BeforeStopGame with it, and the
// closing pair 1.5 s later with the result rebuilt. Later reports change nothing.
TEST_F(ClassicEndGameTest, AFinishClosesOnceWithItsResult) {
  Scores(30, 12);
  const float t0 = Now();
  Finish();
  ASSERT_EQ(What(), (std::vector<std::string>{"pause with result", "before stop"}));
  ASSERT_TRUE(heard[1].result);
  EXPECT_EQ(ResultOf(heard[1]), ResultType::Won);
  // The round ended by a finished board, not by the countdown running out, so the full-time flag
  // stays false.
  EXPECT_FALSE(std::static_pointer_cast<EndGameResult>(heard[1].result)->GetWasFullTimeElapsed());

  heard.clear();
  // Four different ways to end a round, sent while the first end is still waiting for its closing
  // pair.
  Finish();
  manager->UserForfeit();
  Stuck(you);
  manager->bus->Publish(BoardChannel::ElapsedEndGameTimer(&you.player));
  EXPECT_TRUE(heard.empty()) << "a closing round heard a second end";

  // The checks sit on both sides of the 1.5 s delay: silence at 1.4 s, and the pair by 1.6 s.
  RunSeconds(1.4f);
  EXPECT_TRUE(heard.empty());
  RunSeconds(0.2f);
  ASSERT_EQ(What(), (std::vector<std::string>{"stop", "finished"}));
  EXPECT_NEAR(heard[0].time - t0, 1.5f, 0.02f);
  EXPECT_EQ(ResultOf(heard[1]), ResultType::Won);
  RunSeconds(3.0f);
  EXPECT_EQ(heard.size(), 2u);
}

// A forfeit overrides the scores, so a user leading 40 to 2 still gets Forfeit. Unlike a finish it
// sends no pause with a result first, and its result counts as full time elapsed.
TEST_F(ClassicEndGameTest, AForfeitClosesWithAForfeitAfterFullTime) {
  Scores(40, 2);
  const float t0 = Now();
  manager->UserForfeit();
  ASSERT_EQ(What(), (std::vector<std::string>{"before stop"}));
  EXPECT_EQ(ResultOf(heard[0]), ResultType::Forfeit);
  EXPECT_TRUE(std::static_pointer_cast<EndGameResult>(heard[0].result)->GetWasFullTimeElapsed());
  Finish();
  manager->UserForfeit();
  EXPECT_EQ(heard.size(), 1u);
  RunSeconds(1.6f);
  ASSERT_EQ(What(), (std::vector<std::string>{"before stop", "stop", "finished"}));
  EXPECT_NEAR(heard[1].time - t0, 1.5f, 0.02f);
  EXPECT_EQ(ResultOf(heard[2]), ResultType::Forfeit);
}

// The first stuck report starts the countdown unless it comes from a user who is behind. At 10 to
// 10 the user is not last and the countdown starts; at 9 to 10 the round ends at once.
TEST_F(ClassicEndGameTest, StuckReportsStartTheCountdownOrEndTheRound) {
  struct Case {
    const char* name;
    std::int64_t yours, theirs;
    bool rivalFirst;
    std::vector<std::string> heard;
  };
  const std::vector<Case> cases = {
      {"the rival stuck first", 10, 20, true, {"countdown for rival"}},
      {"the user stuck first while ahead", 20, 10, false, {"countdown for you"}},
      {"the user stuck first with equal scores", 10, 10, false, {"countdown for you"}},
      {"the user stuck first while behind", 9, 10, false, {"pause with result", "before stop"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    manager.reset();
    heard.clear();
    manager = std::make_unique<EndGameManager>(std::vector<Player*>{&you.player, &rival.player});
    Scores(c.yours, c.theirs);
    Stuck(c.rivalFirst ? rival : you);
    EXPECT_EQ(What(), c.heard);
    // A single expected event stands for a started countdown; two stand for a round that is
    // already closing and so has no second report to test.
    EXPECT_EQ(manager->timerAlreadyStarted, c.heard.size() == 1);
    if (c.heard.size() != 1) continue;
    // The second stuck report of a two-player round ends it, whoever sends it.
    Stuck(c.rivalFirst ? you : rival);
    EXPECT_EQ(What().back(), "before stop");
    // The countdown rows give Lost at 10 to 20, Won at 20 to 10 and Draw at 10 to 10.
    EXPECT_EQ(ResultOf(heard.back()), c.yours > c.theirs ? ResultType::Won
                                      : c.yours == c.theirs ? ResultType::Draw
                                                            : ResultType::Lost);
  }
}

// Once the user is stuck first, two more things can end the round: the end of the short phase,
// whatever the lead, and a rival's card that puts the user behind. Neither applies when the rival
// was stuck first.
TEST_F(ClassicEndGameTest, AfterTheUserGotStuckTheShortPhaseAndARivalsArrivalEndTheRound) {
  {
    SCOPED_TRACE("the shortened phase ends");
    Scores(20, 10);
    Stuck(you);
    manager->bus->Publish(BoardChannel::Elapsed20SecondsTimer());
    EXPECT_EQ(What(), (std::vector<std::string>{"countdown for you", "pause with result", "before stop"}));
  }
  {
    SCOPED_TRACE("a rival's card home leaves the user last");
    // The assignment builds the new manager before it destroys the old one, so the record is
    // cleared only afterwards.
    manager = std::make_unique<EndGameManager>(std::vector<Player*>{&you.player, &rival.player});
    heard.clear();
    Scores(20, 10);
    Stuck(you);
    RivalCardHome();
    EXPECT_EQ(heard.size(), 1u) << "still ahead";
    // One point is enough: at 20 to 21 the user is last, and the next arrival closes the round.
    Scores(20, 21);
    RivalCardHome();
    EXPECT_EQ(What(), (std::vector<std::string>{"countdown for you", "pause with result", "before stop"}));
    EXPECT_EQ(ResultOf(heard.back()), ResultType::Lost);
  }
  {
    SCOPED_TRACE("the rival stuck first: its arrivals are not followed");
    manager = std::make_unique<EndGameManager>(std::vector<Player*>{&you.player, &rival.player});
    heard.clear();
    // The user is already behind here, so only the order of the stuck reports keeps the arrival
    // below from ending the round.
    Scores(5, 10);
    Stuck(rival);
    RivalCardHome();
    manager->bus->Publish(BoardChannel::Elapsed20SecondsTimer());
    EXPECT_EQ(What(), (std::vector<std::string>{"countdown for rival"}));
  }
}

// The fixture would accept the shop, but without the purchase module the request is not even
// published, and the round closes directly.
TEST_F(ClassicEndGameTest, WithoutAPurchaseModuleNoShopOpens) {
  shopOpens = true;
  Finish();
  EXPECT_EQ(What(), (std::vector<std::string>{"pause with result", "before stop"}));
}

// Adds the purchase module that makes the narrow-loss offer possible. The base constructor has
// already built the manager by then, so these tests depend on the module being found later, when
// the round is about to end.
class ClassicNarrowLossTest : public ClassicEndGameTest {
 protected:
  ClassicNarrowLossTest() { modules.Add(&iap); }
  // The module is a member of this class and is destroyed before the base's module list. Clearing
  // the list here keeps it from pointing at a dead module.
  ~ClassicNarrowLossTest() override { modules.Clear(); }
  static std::shared_ptr<QFIAP::ShopModel> Shop(const QFIAP::ShopType& type) {
    return std::make_shared<QFIAP::ShopModel>(type);
  }
  QFIAP::IAPQFModule iap;
};

// At 10 to 11 a stuck user would lose at once, but the opened shop holds the closing back.
// Declining leaves the end pending, and the return of the game screen runs the closing again, shop
// request included.
TEST_F(ClassicNarrowLossTest, DeclinedTheRoundEndsWhenTheGameScreenIsBack) {
  Scores(10, 11);
  shopOpens = true;
  Stuck(you);
  EXPECT_EQ(What(), (std::vector<std::string>{"pause with result", "narrow loss shop"}));
  EventBus::Instance().Publish(ShopChannel::ShopModalOpened(Shop(QFIAP::ShopType::narrowLoss())));
  EventBus::Instance().Publish(ShopChannel::ShopModalFinished(Shop(QFIAP::ShopType::narrowLoss()), false));
  EXPECT_TRUE(manager->gameFinished);
  // The resumed closing asks for the shop a second time. A refusal now lets it reach
  // BeforeStopGame instead of waiting once more.
  shopOpens = false;
  heard.clear();
  EventBus::Instance().Publish(GameModalResumed());
  EXPECT_EQ(What(), (std::vector<std::string>{"pause with result", "narrow loss shop", "before stop"}));
  EXPECT_EQ(ResultOf(heard.back()), ResultType::Lost);
  RunSeconds(1.6f);
  EXPECT_EQ(What().back(), "finished");
}

// A purchase turns the pending end back into a running round: it resumes, the rival's controller
// is stopped and the user's stuck flag is cleared. From then on the reports that would normally
// end the round are ignored until the full countdown elapses.
TEST_F(ClassicNarrowLossTest, BoughtTheRivalsStopAndOnlyTheCountdownOrAFinishEndsIt) {
  CountingController controller(&rival.player, false);
  rival.player.managers->playerAutoController = &controller;
  Scores(10, 11);
  shopOpens = true;
  Stuck(you);
  EventBus::Instance().Publish(ShopChannel::ShopModalOpened(Shop(QFIAP::ShopType::narrowLoss())));
  heard.clear();
  EventBus::Instance().Publish(ShopChannel::ShopModalFinished(Shop(QFIAP::ShopType::narrowLoss()), true));
  EXPECT_EQ(What(), (std::vector<std::string>{"resume"}));
  EXPECT_EQ(controller.stops, 1);
  EXPECT_TRUE(manager->userBoughtNarrowLossTime);
  EXPECT_FALSE(you.player.gameData->IsStuck());
  EventBus::Instance().Publish(GameModalResumed());
  heard.clear();
  // Bought time: stuck reports, the short phase and the last-place rule are ignored.
  Stuck(you);
  Stuck(rival);
  manager->bus->Publish(BoardChannel::Elapsed20SecondsTimer());
  RivalCardHome();
  EXPECT_TRUE(heard.empty());
  shopOpens = false;
  manager->bus->Publish(BoardChannel::ElapsedEndGameTimer(&you.player));
  // The scores are still 10 to 11, so the shop is requested again even after a purchase; only the
  // refusal lets the round close.
  EXPECT_EQ(What(), (std::vector<std::string>{"pause with result", "narrow loss shop", "before stop"}));
  EXPECT_TRUE(std::static_pointer_cast<EndGameResult>(heard.back().result)->GetWasFullTimeElapsed());
  // The controller is local to this test while the rival belongs to the fixture and lives longer,
  // so the pointer must not stay behind.
  rival.player.managers->playerAutoController = nullptr;
}

// A modal pauses the round only if its node is not the game screen. An end that arrives under such
// a modal sends its pending result, then holds BeforeStopGame back until the game screen resumes.
TEST_F(ClassicEndGameTest, AModalOverTheRoundPausesItAndAFinishUnderItWaits) {
  auto* modal = platform::SceneObject::Create("Modal", &engine().Root())->AddComponent<Modals::ModalViewModel>();
  OtherNode other;
  Navigation::GameNode game;
  IEventBus& master = EventBus::Instance();

  modal->SetNode(&game);
  master.Publish(SlotChannel::CurrentModalChanged(modal));
  EXPECT_TRUE(heard.empty()) << "the game screen itself";

  modal->SetNode(&other);
  master.Publish(SlotChannel::CurrentModalChanged(modal));
  // The repeated message must not pause a second time; the list below holds one pause for both.
  master.Publish(SlotChannel::CurrentModalChanged(modal));
  EXPECT_EQ(What(), (std::vector<std::string>{"pause"}));
  master.Publish(GameModalResumed());
  EXPECT_EQ(What(), (std::vector<std::string>{"pause", "resume"}));

  heard.clear();
  master.Publish(SlotChannel::CurrentModalChanged(modal));
  Finish();
  EXPECT_EQ(What(), (std::vector<std::string>{"pause", "pause with result"}));
  EXPECT_TRUE(manager->gameFinished);
  master.Publish(GameModalResumed());
  EXPECT_EQ(What().back(), "before stop");
  // The nodes are locals of this test, while the modal hangs under the engine's root and outlives
  // them. Detaching keeps it from pointing at a destroyed node.
  modal->SetNode(nullptr);
}

// Walks through three states in one round: free play passes on both the pause and the resume, an
// open shop suppresses the resume, and a running countdown suppresses the pause but still sends
// the resume.
TEST_F(ClassicEndGameTest, ApplicationPausesFollowTheCountdownAndTheModal) {
  IEventBus& master = EventBus::Instance();
  master.Publish(ApplicationChannel::ApplicationPausedInGame());
  master.Publish(ApplicationChannel::ApplicationResumedInGame());
  EXPECT_EQ(What(), (std::vector<std::string>{"pause", "resume"}));

  heard.clear();
  master.Publish(ShopChannel::ShopModalOpened(std::make_shared<QFIAP::ShopModel>(QFIAP::ShopType::upsell())));
  master.Publish(ApplicationChannel::ApplicationResumedInGame());
  EXPECT_TRUE(heard.empty()) << "a shop that covers the round keeps it paused";

  Scores(20, 10);
  Stuck(rival);
  // Drops the countdown's own start event, so the list below holds only what the application
  // events cause.
  heard.clear();
  master.Publish(ApplicationChannel::ApplicationPausedInGame());
  master.Publish(ApplicationChannel::ApplicationResumedInGame());
  EXPECT_EQ(What(), (std::vector<std::string>{"resume"})) << "the countdown runs on";
}

// The last-place check needs a local player to compare with the others. When there is none it logs
// an error and answers false, so a stuck report is not treated as coming from a losing user.
TEST_F(ClassicEndGameTest, WithoutALocalPlayerTheStuckRulesSayNotLast) {
  you.player.isLocalPlayer = false;
  Stuck(you);
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, EndGameManager::kNoLocalPlayerMessage));
  EXPECT_FALSE(manager->CheckLocalPlayerIsOnTheLastPlace());
  // Puts the flag back so that the fixture is taken down in the state it was set up in.
  you.player.isLocalPlayer = true;
}

}  // namespace
}  // namespace Quenfold::OpponentTest
