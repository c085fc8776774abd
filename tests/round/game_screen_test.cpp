/*
 * Exercises the header values of the game screen and the modal around the round, using small test
 * doubles for the score, the driver and the avatar. Header values come from the tournament score
 * module and, during a round, from score events on the board's own bus; they end in text labels
 * that the tests read back. Update animations are noted in played through a TriggerCustom on the
 * view's object. Views get their fields before the first Step, which starts them. The modal is
 * driven by calling its handlers directly with channel events, and a counting driver records what
 * it was asked to do.
 */
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <typeinfo>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/model/board_v2_channel.h"
#include "board/model/solitaire_board_model.h"
#include "board/model/solitaire_board_managers.h"
#include "core/bus/event_bus.h"
#include "leaderboards/leaderboard_tournament_score.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/screen_type.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/templates.h"
#include "round/game/game_header_views.h"
#include "round/game/game_modal.h"
#include "round/game/igame_recycler.h"
#include "round/game/igame_starter.h"
#include "core/util/type_name.h"
#include "ui/i_avatar_view.h"
#include "ui/i_pool_release.h"
#include "round/game/game_sdr1_board_v2.h"
#include "round/game_channel.h"
#include "round/players/player.h"
#include "round/players/player_game_data_board_v2.h"
#include "support/core_fixture.h"
#include "tournaments/opponents/auto_opponent_qf_module.h"
#include "support/test_game.h"
#include "support/test_module_manager.h"
#include "ui/widgets/trigger_custom.h"

namespace Quenfold::Testing {
namespace {

// An avatar as the game modal sees it: only its face.
class HiddenAvatar : public platform::Component, public IAvatarView {
 public:
  // Nothing is recorded here, because the modal test looks at whether the avatar's scene object is
  // active. GetModel answers null even after AttachModel, so a player cannot be read back from it.
  void AttachModel(Player*) override {}
  void AttachModelWithDelay(Player*, float, AtFinish, bool) override {}
  Player* GetModel() const override { return nullptr; }
  void ReleaseObject() override {}
  void ReleaseObjectDelayed(int) override {}
  void SetLoadingVisible(bool) override {}
  void SetHightlight(bool) override {}
  void SetGlow(bool) override {}
  void SetMask(bool) override {}
  void SetFlagVisible(bool) override {}
};

using platform::SceneObject;
using Strings = std::vector<std::string>;

// The round number and the round-win bonus are plain fields, so each case can set them; the
// multiplier and the stored total are fields of the base class.
class Score : public LeaderboardTournamentScore {
 public:
  int GetCurrentRound() const override { return round; }
  int GetMultiplierValueForRoundWin() const override { return roundWin; }
  int round = 1;
  int roundWin = 1;
};

// A head-to-head driver with one user board.
class HeadToHead : public GameSDR1BoardV2 {
 public:
  // Derives from the real driver class so that the score view accepts it, while the overrides
  // answer without any board set-up. The board is borrowed from the fixture, is null until a test
  // sets it, and is returned for whatever player is asked about.
  void UserForfeit() override {}
  std::vector<ShuffleModifiers> GetModifiers() const override { return {}; }
  RoundPhase Phase() const override { return RoundPhase::Started; }
  void SetPhase(RoundPhase) override {}
  SolitaireBoardView* GetBoardView(BoardV2::SolitaireBoardModel*) override { return nullptr; }
  BoardV2::SolitaireBoardModel* GetUserBoard() override { return board; }
  BoardV2::SolitaireBoardModel* GetPlayerBoard(Player*) override { return board; }
  BoardV2::SolitaireBoardModel* board = nullptr;
};

class HeaderViewsTest : public CoreTest {
 protected:
  HeaderViewsTest() {
    // The views reach score through this module, so it is registered before a view starts.
    module.ldbTournamentScore = &score;
    modules.Add(&module);
  }

  // A view with a label and a trigger that notes each play of `animation`.
  template <class View>
  View* Make(platform::Handle<platform::Text> View::*label, const char* animation) {
    // The label arrives as a pointer to member, which lets one helper fill multiplierText in one
    // view class and roundText in another.
    SceneObject* object = platform::CreateUiObject("View");
    auto* view = object->template AddComponent<View>();
    view->*label = object->AddComponent<platform::Text>();
    auto* trigger = object->AddComponent<TriggerCustom>();
    trigger->ID = animation;
    // The listener keeps the bare character pointer, so animation must be a constant that outlives
    // the view.
    trigger->CustomEvent.AddListener([this, animation] { played.push_back(animation); });
    return view;
  }

  static std::string TextOf(platform::Handle<platform::Text>& label) { return label->GetText(); }

  TestModuleManager modules;
  LeaderboardTournamentScoreQFModule module;
  Score score;
  Strings played;
};

TEST_F(HeaderViewsTest, TheTwinsShowTheCurrentOrTheOldValueAndCountOverAfterTheirDelay) {
  struct Case {
    const char* name;
    int multiplier, roundWin, round;
    bool animateAtStart, useOldValue;
    float delay;
    // The AtStart texts are expected after the first frame, the Later ones once the delay has had
    // time to run out. The animations count covers both views together.
    const char* multiplierAtStart;
    const char* roundAtStart;
    const char* multiplierLater;
    const char* roundLater;
    int animations;
  };
  // The old multiplier is the current one less the round-win bonus, and the old round is one less
  // than the current; a 0 is shown as 1. So 3 with a bonus of 1 starts at x2 and counts over to
  // x3, while 3 with a bonus of 2 starts at x1. A played update adds 2 to the count, one for each
  // view.
  const Case cases[] = {
      // Elsewhere than the bracket both flags stay off: the current value, no animation.
      {"plain", 3, 1, 2, false, false, 1.0f, "x3", "2", "x3", "2", 0},
      {"a multiplier of 0 shows as 1", 0, 1, 1, false, false, 1.0f, "x1", "1", "x1", "1", 0},
      // The first round's old round number is 0, shown as 1.
      {"old values, delayed count-over", 3, 1, 1, true, true, 1.0f, "x2", "1", "x3", "1", 2},
      {"old values, no delay: they stay", 3, 2, 3, true, true, 0.0f, "x1", "2", "x1", "2", 0},
      {"current values animated at once", 4, 1, 2, true, false, 0.0f, "x4", "2", "x4", "2", 2},
      {"old value without animation stays", 5, 1, 3, false, true, 1.0f, "x4", "2", "x4", "2", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    played.clear();
    score.scoreMultiplier = c.multiplier;
    score.roundWin = c.roundWin;
    score.round = c.round;
    auto* multiplier = Make<GameMultiplierView>(&GameMultiplierView::multiplierText, GameMultiplierView::kUpdateAnimation);
    auto* round = Make<GameRoundView>(&GameRoundView::roundText, GameRoundView::kUpdateAnimation);
    // Both views take these settings from their common base, and they must be set before the Step
    // below starts the views.
    for (GameHeaderValueView* view : std::vector<GameHeaderValueView*>{multiplier, round}) {
      view->animateAtStart = c.animateAtStart;
      view->useOldValue = c.useOldValue;
      view->updateDelay = c.delay;
    }
    Step();
    EXPECT_EQ(TextOf(multiplier->multiplierText), c.multiplierAtStart);
    EXPECT_EQ(TextOf(round->roundText), c.roundAtStart);
    // With a delay of 1, the text must still be the first one after 31 steps in all; the 35 that
    // follow, 66 in all, are enough for the count-over.
    Step(30);
    EXPECT_EQ(TextOf(multiplier->multiplierText), c.multiplierAtStart) << "the delay is not over";
    Step(35);
    EXPECT_EQ(TextOf(multiplier->multiplierText), c.multiplierLater);
    EXPECT_EQ(TextOf(round->roundText), c.roundLater);
    EXPECT_EQ(static_cast<int>(played.size()), c.animations);
    // Each case makes new views, so the old ones are removed before they could add to the next
    // case's played.
    SceneObject::Destroy(multiplier->GetSceneObject());
    SceneObject::Destroy(round->GetSceneObject());
    Step();
  }
}

TEST_F(HeaderViewsTest, AViewGoneBeforeItsDelayEndsUpdatesNothing) {
  score.scoreMultiplier = 3;
  auto* multiplier = Make<GameMultiplierView>(&GameMultiplierView::multiplierText, GameMultiplierView::kUpdateAnimation);
  multiplier->animateAtStart = true;
  multiplier->useOldValue = true;
  Step(10);
  SceneObject::Destroy(multiplier->GetSceneObject());
  // Ninety more steps give a leftover delayed update time to run; an empty played shows that it
  // was dropped with the view.
  Step(90);
  EXPECT_TRUE(played.empty());
}

TEST_F(HeaderViewsTest, WithoutTheTournamentScoreModuleTheViewsRaiseWhenTheyStart) {
  // Takes out the module that the fixture's constructor added. The exception does not reach the
  // test through Step, so the check looks for its message in the log.
  modules.Clear();
  Make<GameRoundView>(&GameRoundView::roundText, GameRoundView::kUpdateAnimation);
  Step();
  EXPECT_TRUE(logs.Contains(GameHeaderViewBase::kMissingModuleMessage));
}

class TournamentScoreTest : public HeaderViewsTest {
 protected:
  TournamentScoreTest() {
    modules.Add(&autoOpponent);
    // The sums in the tests below rest on these two numbers: a stored total of 12,000 and a
    // multiplier of 3.
    score.tournamentScore = 12'000;
    score.scoreMultiplier = 3;
    user = std::make_unique<Player>();
    user->isLocalPlayer = true;
  }
  void TearDown() override {
    // The board is released first and two frames pass while the object still exists, so work the
    // release has put off can finish before reset destroys it. The pointer is null if a test never
    // made a board.
    if (board) board->Release();
    Step(2);
    board.reset();
    HeaderViewsTest::TearDown();
  }

  // The leaderboard label and its container are children of the view's object, so destroying that
  // object takes them along. The view has not started when it is returned; the caller steps once
  // for that.
  GameTournamentScoreView* MakeView() {
    SceneObject* object = platform::CreateUiObject("Score");
    auto* view = object->AddComponent<GameTournamentScoreView>();
    view->tournamentScoreText = object->AddComponent<platform::Text>();
    view->tournamentScoreTextForLeaderboard = platform::CreateUiObject("Leaderboard", object)->AddComponent<platform::Text>();
    view->containerForLeaderboard = platform::CreateUiObject("Container", object);
    auto* trigger = object->AddComponent<TriggerCustom>();
    trigger->ID = GameTournamentScoreView::kUpdateAnimation;
    trigger->CustomEvent.AddListener([this] { played.push_back("SCORE_UPDATE"); });
    return view;
  }
  // The managers must exist before the component that holds the board's own score can be added.
  // The fixture keeps ownership, so the returned reference is good until TearDown.
  BoardV2::SolitaireBoardModel& MakeBoard() {
    board = BoardV2::SolitaireBoardModel::Create(BoardV2::SolitaireBoardModel::AnimatorType::Teleport);
    board->player = user.get();
    board->managers = std::make_unique<BoardV2::SolitaireBoardManagers>();
    board->managers->AddComponent<BoardV2::PlayerGameDataBoardV2>(board.get());
    return *board;
  }
  // Needs MakeBoard first, because the event carries that board's bus. The driver travels in the
  // event too, and its type decides whether the view follows the round.
  void StartRound(GameKlondikeBase* driver) {
    GameChannel::StartGame start({user.get()}, board->myBus, nullptr, driver);
    EventBus::Instance().Publish(start);
  }
  // roundScore is the score of the round so far, not an increase, and goes out on the board's bus,
  // which the view hears only after an accepted start.
  void Update(std::int64_t roundScore) {
    board->myBus->Publish(BoardV2Channel::ScoreUpdateEvent(roundScore, 0, user.get(), nullptr, false));
  }

  AutoOpponentQFModule autoOpponent;
  std::unique_ptr<Player> user;
  std::unique_ptr<BoardV2::SolitaireBoardModel> board;
};

TEST_F(TournamentScoreTest, TheScoreCountsOnWithTheUsersBoardTimesTheMultiplier) {
  // The view starts before there is a driver or a board, so at first it shows the stored total
  // alone.
  GameTournamentScoreView* view = MakeView();
  Step();
  EXPECT_EQ(view->tournamentScoreText->GetText(), "12,000");
  EXPECT_FALSE(view->containerForLeaderboard->ActiveSelf());
  auto* driver = SceneObject::Create("Driver")->AddComponent<HeadToHead>();
  driver->board = &MakeBoard();
  StartRound(driver);

  Update(150);
  // 150 times 3 is 450, on top of 12,000. Both labels get the same text.
  EXPECT_EQ(view->tournamentScoreText->GetText(), "12,450");
  EXPECT_EQ(view->tournamentScoreTextForLeaderboard->GetText(), "12,450");
  // A score update of 0 takes the board's own score.
  board->managers->GetComponent<BoardV2::PlayerGameDataBoardV2>()->SetScore(70);
  Update(0);
  // 70 times 3 is 210, again added to the stored 12,000: the earlier 450 is replaced and not built
  // upon.
  EXPECT_EQ(view->tournamentScoreText->GetText(), "12,210");
  EXPECT_EQ(played, (Strings{"SCORE_UPDATE", "SCORE_UPDATE"}));

  // Gone, the view hears the board no more.
  SceneObject::Destroy(view->GetSceneObject());
  Step();
  Update(500);
  // The view is destroyed by now and its label must not be read, so the unchanged count of played
  // animations serves as the proof.
  EXPECT_EQ(played.size(), 2u);
}

TEST_F(TournamentScoreTest, UnderAnyOtherDriverTheViewLogsTheConfigurationFaultAndFollowsNothing) {
  GameTournamentScoreView* view = MakeView();
  Step();
  auto* driver = SceneObject::Create("Driver")->AddComponent<TestGame>(RoundPhase::Started);
  MakeBoard();
  // The driver gets a real user board, so it is its type and not a missing board that makes the
  // view refuse.
  driver->SetUserBoard(board.get());
  StartRound(driver);
  Update(150);
  // Had the update been followed, the text would read 12,450.
  EXPECT_EQ(view->tournamentScoreText->GetText(), "12,000");
  EXPECT_EQ(view->game, nullptr);
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "GameTournamentScoreView expects the head-to-head driver"));
}

}  // namespace
}  // namespace Quenfold::Testing

namespace Quenfold::Testing {
namespace {

// A driver that counts its starts and hands over the pooled objects it kept.
class RecyclingGame : public TestGame, public IGameStarter, public IGameRecycler {
 public:
  // Carries the starter and recycler interfaces that the modal calls, and counts the calls instead
  // of acting on them. ClearGOToReleaseList really empties kept, which lets a test see that the
  // modal asked for it.
  RecyclingGame() : TestGame(RoundPhase::NotDealt) {}
  void StartGame() override { ++starts; }
  std::vector<SceneObject*> GetGOToRelease() override { return kept; }
  void ClearGOToReleaseList() override { kept.clear(); }
  void RecycleBoardV2() override { ++recycled; }
  int starts = 0;
  int recycled = 0;
  std::vector<SceneObject*> kept;
};

class Releasing : public platform::Component, public IPoolRelease {
 public:
  // The counter belongs to the test and must outlive the component.
  explicit Releasing(int* count) : count_(count) {}
  void ReleaseObject() override { ++*count_; }

 private:
  int* count_;
};

class GameModalTest : public CoreTest {
 protected:
  GameModalTest() {
    // Each opened screen becomes one string of type name, screen type and argument, so a single
    // comparison covers all three. The any_cast throws if the argument is not a bool.
    EventBus::Instance().AddListener<NavigationChannel::Open>(&owner, [this](NavigationChannel::Open& e) {
      opened.push_back(ShortTypeName(typeid(*e.screen)) + ":" +
                       std::to_string(static_cast<int>(e.screen->screenType)) + ":" +
                       (std::any_cast<bool>(e.args) ? "true" : "false"));
    });
    // The modal and the driver sit on the same scene object, with the avatar as a child. The
    // avatar begins inactive, so finding it active later shows that the modal turned it on.
    SceneObject* object = SceneObject::Create("GameModal");
    modal = object->AddComponent<GameModal>();
    game = object->AddComponent<RecyclingGame>();
    avatar = platform::CreateUiObject("Avatar", object);
    avatar->AddComponent<HiddenAvatar>();
    avatar->SetActive(false);
    Step();
  }
  // Hands the modal a fresh close event; whether a quit screen opens depends on the modal's state
  // at that moment.
  void Close() {
    Events::ModalChannel::AtModalTouchClose close(false);
    modal->AtModalClickClose(close);
  }

  ListenerOwner owner;
  GameModal* modal = nullptr;
  RecyclingGame* game = nullptr;
  SceneObject* avatar = nullptr;
  Strings opened;
};

TEST_F(GameModalTest, ShownTheModalStartsTheRoundAndACloseTapAsksToQuitUntilItHides) {
  Close();
  EXPECT_TRUE(opened.empty()) << "not shown yet";
  Events::ModalChannel::AtModalShow show;
  modal->AtModalShow(show);
  EXPECT_EQ(game->starts, 1);
  EXPECT_TRUE(avatar->ActiveSelf());
  Close();
  EXPECT_EQ(opened, Strings{"QuitScreen:" + std::to_string(static_cast<int>(Navigation::ScreenType::Popup)) + ":false"});
  // Without a quit screen the tap opens nothing and the count stays at 1. The flag is set back
  // before the modal hides, so that the last tap is stopped by the hiding and not by this flag.
  modal->hasQuitScreen = false;
  Close();
  EXPECT_EQ(opened.size(), 1u);
  modal->hasQuitScreen = true;
  Events::ModalChannel::AtModalHide hide;
  modal->AtModalHide(hide);
  Close();
  EXPECT_EQ(opened.size(), 1u) << "hiding";
}

TEST_F(GameModalTest, DetachedTheModalGivesTheRoundsPooledObjectsBack) {
  int released = 0;
  // The object must come from the pool for IsIdle to tell later whether it went back. The pool
  // spawns by template name, so the template is registered first, and it is unregistered at the
  // end to keep it out of other tests.
  platform::TemplateRegistry::Register("GameModalTestPooled", [](SceneObject* parent) { return SceneObject::Create("Pooled", parent); });
  SceneObject* kept = platform::ObjectPool::Instance().Spawn("GameModalTestPooled");
  ASSERT_NE(kept, nullptr);
  // The component to be released sits on an inactive child, which a search through active objects
  // alone would miss.
  SceneObject* inactive = SceneObject::Create("Inner", kept);
  inactive->AddComponent<Releasing>(&released);
  inactive->SetActive(false);
  game->kept = {kept};
  Events::ModalChannel::AtModalDetach detach;
  modal->AtModalDetach(detach);
  EXPECT_EQ(game->recycled, 1);
  EXPECT_EQ(released, 1) << "inactive ones too";
  EXPECT_TRUE(platform::ObjectPool::Instance().IsIdle(kept));
  // A list left filled would offer the same pooled object for release again at a later detach.
  EXPECT_TRUE(game->kept.empty());
  platform::TemplateRegistry::Unregister("GameModalTestPooled");
}

}  // namespace
}  // namespace Quenfold::Testing
