/*
 * Drives whole practice rounds on the classic screen and checks how they are set up, started,
 * locked, paused and finished. A test prepares its modules and providers first, then calls
 * Practice and Open, and steps frames until both players are initialised; the round starts once
 * StartGame has been called as well, in either order. Boards, managers and views exist only after
 * the set-up, so tests look them up and add their board listeners after StepUntilSetUp. Card views
 * come later still, which is why tests that touch cards step further frames. Providers reach the
 * round through sticky events on the global bus, and a test that publishes pointers to its own
 * locals removes them at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "account/i_play_stats.h"
#include "classic_board/auto_end/auto_end_manager.h"
#include "board/model/board_channel_classic.h"
#include "classic_board/card.h"
#include "classic_board/hint.h"
#include "classic_board/hints/hint_strategy.h"
#include "classic_board/game/classic_round_fixture.h"
#include "classic_board/model/card_rules_klondike.h"
#include "classic_board/undo/undo_manager.h"
#include "classic_board/views/card_view_model.h"
#include "classic_board/views/classic_card_view_input.h"
#include "platform/input/pointer_event_data.h"
#include "core/base/game_object_helper.h"
#include "core/modules/split_test_server_data.h"
#include "net/split_tests/split_tests_manager.h"
#include "round/levels/single_player_helper_qf_module.h"
#include "round/players/player_managers.h"
#include "round/shuffle_modifiers.h"
#include "ui/ftue_storage.h"
#include "ui/tutorial/ftue_storage_default_mobile.h"

namespace Quenfold::ClassicRoundTest {
namespace {

using RAVazuruzud::Card;

// The waits of the set-up, one per step: two of the routine's own, thirteen for the user (its
// board, its views, six power-up steps, the avatar, score and name) and seven for the opponent.
constexpr int kSetUpWaits = 21;

// The cards of a board, pile by pile, as "suit value" pairs.
std::vector<std::string> Layout(const RAVazuruzud::SolitaireBoardModel& board) {
  std::vector<std::string> cards;
  // A copy of the tableau's pile pointers, so the draw pile can be appended without changing the
  // board. Discard and foundations are left out of the comparison.
  std::vector<const CardPileModel*> piles(board.pilesTableau.begin(), board.pilesTableau.end());
  piles.push_back(board.pileDraw);
  for (const CardPileModel* pile : piles) {
    for (const Card* card : pile->cards) cards.push_back(card->ToString());
    // The bar closes a pile, so the same cards split differently do not compare equal: two cards
    // in one pile and an empty one after it read "a b | |", one card in each reads "a | b |".
    cards.emplace_back("|");
  }
  return cards;
}

// The parameter tells whether StartGame is called before the set-up (true) or after it (false).
class StartOrder : public ClassicRound, public ::testing::WithParamInterface<bool> {};

// The start needs both the finished set-up and StartGame, and whichever comes last sets it off.
// The two cases put each of them last in turn.
TEST_P(StartOrder, TheRoundStartsOnceWhetherTheScreenShowsBeforeOrAfterTheSetUp) {
  const bool shownFirst = GetParam();
  Practice(11);
  Open();
  if (shownFirst) game->StartGame();
  StepUntilSetUp();
  ASSERT_TRUE(game->playersInitialized);
  EXPECT_EQ(game->setUpFrames, kSetUpWaits);
  EXPECT_EQ(frame, kSetUpWaits + 1);  // the first frame starts the component
  if (shownFirst) {
    EXPECT_EQ(starts, 1);
    // With the screen shown first, the round starts on the very frame that ends the set-up, 21 + 1
    // = 22, with no idle frame between.
    EXPECT_EQ(startedAtFrame, frame);
  } else {
    EXPECT_EQ(starts, 0);
    game->StartGame();
    // No frame is stepped after StartGame, so the start has to happen inside the call.
    EXPECT_EQ(starts, 1);
  }
  // A repeated StartGame must not start the round again, neither at once nor in the next three
  // frames.
  game->StartGame();
  StepCounted(3);
  EXPECT_EQ(starts, 1);
}

INSTANTIATE_TEST_SUITE_P(ClassicRound, StartOrder, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "ShownBefore" : "ShownAfter"; });

using ClassicRoundSetUp = ClassicRound;

// Both boards must be dealt alike for the round to be even, while dragging, animated moves, undo
// and the hint manager are checked to be the user's alone. The opponent still has a hint strategy
// and an automatic controller.
TEST_F(ClassicRoundSetUp, BothPlayersGetTheSameDealWithTheUsersAidsOnlyOnTheUsersBoard) {
  Practice(11);
  Open();
  StepUntilSetUp();
  RAVazuruzud::SolitaireBoardModel* mine = BoardOf(user);
  RAVazuruzud::SolitaireBoardModel* theirs = BoardOf(opponent.get());
  ASSERT_NE(mine, nullptr);
  ASSERT_NE(theirs, nullptr);
  EXPECT_EQ(Layout(*mine), Layout(*theirs));
  EXPECT_EQ(game->shuffleModel->value, 11);
  // The order matters as well as the content: the user comes first in the list.
  EXPECT_EQ(game->players, (std::vector<Player*>{user, opponent.get()}));
  // Without the helper: 8 moving piles, one-way foundations, auto-end on for the user only.
  EXPECT_EQ(mine->pileMovingFamily.size(), 8u);
  EXPECT_TRUE(mine->canDrag);
  EXPECT_FALSE(theirs->canDrag);
  EXPECT_FALSE(theirs->moveWithAnimations);
  ASSERT_NE(user->managers->autoEndManager, nullptr);
  EXPECT_TRUE(user->managers->autoEndManager->isEnabled);
  EXPECT_NE(user->managers->undoManager, nullptr);
  EXPECT_NE(user->managers->hintManager, nullptr);
  EXPECT_NE(user->managers->magicManager, nullptr);
  EXPECT_EQ(opponent->managers->undoManager, nullptr);
  EXPECT_EQ(opponent->managers->hintManager, nullptr);
  EXPECT_NE(opponent->managers->hintStrategy, nullptr);
  EXPECT_NE(opponent->managers->playerAutoController, nullptr);
  EXPECT_TRUE(game->GetModifiers().empty());
  EXPECT_NE(game->endManager, nullptr);
  // The screen's parts went into their slots.
  for (const char* name : {"PlayerFoundation", "GameboardPiles", "DeckContainer", "ButtonHint", "UndoButton", "MagicButton"}) {
    // The six names share one assertion, so the trace is what tells in a failure which part was
    // not found.
    SCOPED_TRACE(name);
    EXPECT_NE(GameObjectHelper::FindChildRecursive(screen, name), nullptr);
  }
  // The classic driver is never the newer boards' running driver.
  EXPECT_EQ(GameKlondikeBase::Instance(), nullptr);
}

TEST_F(ClassicRoundSetUp, WithTheSinglePlayerHelperTheBoardsOpenForTheHelper) {
  SinglePlayerHelperQFModule helper;
  modules.Add(&helper);
  Practice(23);
  Open();
  game->StartGame();
  StepUntilSetUp();
  RAVazuruzud::SolitaireBoardModel* mine = BoardOf(user);
  ASSERT_NE(mine, nullptr);
  // Four piles more than the 8 without the helper, in line with the four foundations now giving
  // cards back, which the rules' flag below confirms.
  EXPECT_EQ(mine->pileMovingFamily.size(), 12u);
  EXPECT_EQ(BoardOf(opponent.get())->pileMovingFamily.size(), 12u);
  // The cast gives null when the board runs on another rule set, so the assert has to come before
  // the flag is read.
  auto* rules = dynamic_cast<RAVazuruzud::CardRulesKlondike*>(mine->cardRules.get());
  ASSERT_NE(rules, nullptr);
  EXPECT_TRUE(rules->moveCardsFromFoundation);
  EXPECT_FALSE(user->managers->autoEndManager->isEnabled);
  // The opening already played by the helper must not be on offer to the user as moves to take
  // back.
  EXPECT_FALSE(user->managers->undoManager->HasAvailableMoves());
  EXPECT_EQ(game->GetModifiers(), (std::vector<ShuffleModifiers>{ShuffleModifiers::AIHelper}));
  // The helper's opening is played on both boards alike: the opponent sees the same cards.
  EXPECT_EQ(Layout(*mine), Layout(*BoardOf(opponent.get())));
  EXPECT_EQ(starts, 1);
  modules.Clear();
}

TEST_F(ClassicRoundSetUp, AHelperSettingThatCannotWorkIsLoggedAndTheRoundStillStarts) {
  SinglePlayerHelperQFModule helper;
  // Settings are overwritten as text, and before the module is added and the round is set up, so
  // the set-up already meets the bad combination.
  helper.use_magic.OverwriteValue("True");
  helper.magic_use_operations.OverwriteValue("7");  // no magic chance is set for that move
  modules.Add(&helper);
  Practice(23);
  Open();
  game->StartGame();
  StepUntilSetUp();
  EXPECT_TRUE(game->playersInitialized);
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Exception, "Magic chance not implemented"));
  // The trouble stays on the user's side: the user ends up without an automatic controller, while
  // the opponent's is still made and the round starts.
  EXPECT_EQ(user->managers->playerAutoController, nullptr);
  EXPECT_NE(opponent->managers->playerAutoController, nullptr);
  modules.Clear();
}

// A player who has played exactly one game: the tutorial's practice round.
class OneGamePlayed : public IPlayStats {
 public:
  int GetNumPlayedGames() const override { return 1; }
  int GetTournamentsPlayed() const override { return 0; }
  int GetTournamentWins() const override { return 0; }
  // The setters drop what they are given, so the count stays at one game for the whole test,
  // whatever the round reports.
  void OverrideNumPlayedGames(int) override {}
  void SetTournamentsPlayed(int, bool) override {}
  void SetTournamentWins(int, bool) override {}
};

// Practice is given 31 and the split test 7, so a shuffle value of 7 can only mean that the split
// test's setting won.
TEST_F(ClassicRoundSetUp, ThePracticeRoundTakesTheFirstShuffleOfTheSplitTestAsFourKings) {
  OneGamePlayed stats;
  // The providers are published before Open as sticky events, which stay on the bus and also reach
  // listeners added later, such as those of a round still to be made.
  EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<IPlayStats>>(&stats));
  FtueStorageDefaultMobileMemory ftue;
  EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<IFtueStorage>>(&ftue));
  auto* splitTests = platform::SceneObject::Create("SplitTests")->AddComponent<SplitTests::SplitTestsManager>();
  splitTests->featureEnabled = false;
  // The data is handed over directly and the feature is switched off. The value goes in as the
  // text "7" and must come out as shuffle number 7.
  splitTests->abTestData = std::make_shared<SplitTestServerData>();
  splitTests->abTestData->SetValue(RAVazuruzud::Game::kFirstShuffleKey, "7");
  EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<SplitTests::SplitTestsManager>>(splitTests));
  Practice(31);
  Open();
  StepUntilSetUp();
  ASSERT_TRUE(game->shuffleModel.has_value());
  EXPECT_EQ(game->shuffleModel->value, 7);
  EXPECT_TRUE(game->shuffleModel->Is4K());
  EXPECT_EQ(BoardOf(user)->shuffleId, 7);
  // The bus outlives this test and would go on handing out pointers to stats and ftue after they
  // are gone, so the three announcements are taken back here.
  EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<SplitTests::SplitTestsManager>>();
  EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<IFtueStorage>>();
  EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<IPlayStats>>();
}

TEST_F(ClassicRoundSetUp, APracticeModelWithoutAMatchStartsNoRoundAndSaysSo) {
  // The model and the manager are set up by hand in place of the Practice call, because this
  // practice game must carry a shuffle but no match.
  manager.practice = std::make_unique<PracticeGameModel>(ShuffleModel(5, false));
  EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(&manager));
  Open();
  game->StartGame();
  // Forty frames are well past the 22 that a working set-up takes, so a round that was going to
  // start would have done so by now.
  StepCounted(40);
  EXPECT_FALSE(game->playersInitialized);
  EXPECT_EQ(starts, 0);
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, RAVazuruzud::Game::kNoMatchMessage));
}

// The round starts while the user's card views are still made, a pile a frame: until the last
// one is there a move would change the model behind views that never see it, so the cards take
// no touch; an unlock asked for meanwhile (a resume) waits for them too.
TEST_F(ClassicRoundSetUp, TheCardsTakeNoTouchUntilTheirViewsAreMade) {
  Practice(11);
  Open();
  game->StartGame();
  bool made = false;
  StepUntilSetUp();
  ASSERT_EQ(starts, 1);
  // Whoever hears that the views are made may move a card at once: the views follow it.
  bool following = false;
  BoardOf(user)->myBus->AddListener<BoardChannel::BoardGeneratedCards>(&listener, [&, this](auto&) {
    made = true;
    // Read inside the listener, not after the loop: the flag has to be set before the event goes
    // out, since a listener may move a card straight away.
    following = game->userSolitaireBoardViewModel->viewsCreated;
  });
  // The listener could only be added once the board existed. This makes sure that the event had
  // not already passed, which would leave the loop below waiting for nothing.
  ASSERT_FALSE(made) << "the views were made before the round started";
  EXPECT_TRUE(game->TouchInputLocked());
  EventBus::Instance().Publish(GameChannel::PauseGame());
  // A resume normally unlocks touch. Here the lock has to survive it, because the views are not
  // finished.
  EventBus::Instance().Publish(GameChannel::ResumeGame());
  for (int i = 0; i < 60 && !made; ++i) {
    // The lock is checked before the step, so it is seen on the frames up to the one in which the
    // last view is made, and its release is checked after the loop.
    EXPECT_TRUE(game->TouchInputLocked()) << "frame " << i;
    StepCounted();
  }
  ASSERT_TRUE(made);
  EXPECT_TRUE(following);
  EXPECT_FALSE(game->TouchInputLocked());
  EXPECT_NE(game->userSolitaireBoardViewModel->ViewOf(BoardOf(user)->pileDraw->GetLastCard()), nullptr);
}

TEST_F(ClassicRoundSetUp, PauseLocksTouchAndTheFinishLetsTheRoundGo) {
  Practice(11);
  Open();
  game->StartGame();
  StepUntilSetUp();
  ASSERT_EQ(starts, 1);
  StepCounted(40);  // the card views
  EXPECT_FALSE(game->TouchInputLocked());
  EventBus::Instance().Publish(GameChannel::PauseGame());
  EXPECT_TRUE(game->TouchInputLocked());
  EventBus::Instance().Publish(GameChannel::ResumeGame());
  EXPECT_FALSE(game->TouchInputLocked());
  game->UserForfeit();
  StepCounted(120);
  EXPECT_TRUE(game->TouchInputLocked());
  // The announcement went with the round.
  GameKlondikeBase* announced = nullptr;
  // A sticky event still on the bus would be delivered to a new listener, so adding one is the way
  // to ask whether the round is still announced. The pointer stays null when it is not.
  EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<GameKlondikeBase>>(
      &listener, [&announced](StickyChannel::ProviderRequestAsync<GameKlondikeBase>& e) { announced = e.Instance(); });
  EXPECT_EQ(announced, nullptr);
}

TEST_F(ClassicRoundSetUp, AClickOnTheDrawPileTurnsItsTopCardOntoTheDiscard) {
  Practice(11);
  Open();
  game->StartGame();
  StepUntilSetUp();
  StepCounted(60);
  RAVazuruzud::SolitaireBoardModel* board = BoardOf(user);
  // The count is taken before the click and compared as drawn + 1, so the test does not depend on
  // how many cards the discard starts with.
  const std::size_t drawn = board->pileDiscard->cards.size();
  CardViewModel* top = game->userSolitaireBoardViewModel->ViewOf(board->pileDraw->GetLastCard());
  ASSERT_NE(top, nullptr);
  auto* input = top->GetSceneObject()->GetComponent<RAVazuruzud::CardViewInput>();
  ASSERT_NE(input, nullptr);
  platform::PointerEventData click;
  // The click goes through the card view's own input component, so the path from the view to the
  // model is tested too, unlike an event published on the board bus.
  input->OnPointerClick(click);
  StepCounted(90);
  EXPECT_EQ(board->pileDiscard->cards.size(), drawn + 1);
}

TEST_F(ClassicRoundSetUp, ThePracticeRoundPlayedByTheHintsTapsEndsOnce) {
  int finishes = 0;
  EventBus::Instance().AddListener<GameChannel::TheGameHasFinished>(&listener, [&finishes](auto&) { ++finishes; });
  Practice(3);
  Open();
  game->StartGame();
  StepUntilSetUp();
  ASSERT_EQ(starts, 1);
  RAVazuruzud::SolitaireBoardModel* board = BoardOf(user);
  SolitaireBoardKlondikeVM* view = game->userSolitaireBoardViewModel;
  HintPowerUp::HintStrategy* hints = user->managers->hintStrategy;
  ASSERT_NE(hints, nullptr);
  int taps = 0;
  // At most 60 * 60 * 10 = 36000 frames, so a round that never finishes ends in a failed check and
  // not in an endless loop.
  for (int i = 0; i < 60 * 60 * 10 && finishes == 0; ++i) {
    StepCounted();
    // A tap is tried on every twentieth frame. If the board is busy or locked at frame 40, the
    // next try is at frame 60, so moves never pile up on a running animation.
    if (i % 20 != 0 || board->IsBoardBusyWithAnimation() || game->TouchInputLocked()) continue;
    std::unique_ptr<HintPowerUp::Hint> hint = hints->getAvailableHint();
    // A magic hint counts as having no move left, so the round is played without spending magic.
    if (!hint || hint->type == HintPowerUp::HintType::Magic) {
      // Nothing left to tap: the user gives the round up, as the quit menu does.
      game->UserForfeit();
      continue;
    }
    // A deck reset has no card to touch, so it goes out as an event of its own.
    if (hint->type == HintPowerUp::HintType::ResetDeck) {
      board->myBus->Publish(BoardChannel::DeckReset(BoardChannel::MoveCardSource::PLAYER_INPUT));
    } else {
      BoardChannel::TouchCard touch;
      touch.touchedCard = view->ViewOf(hint->cardToMove);
      ASSERT_NE(touch.touchedCard, nullptr);
      board->myBus->Publish(touch);
    }
    ++taps;
  }
  // The loop stops at the first finish. These extra frames give a wrongly repeated one the time to
  // show up in the count.
  StepCounted(240);
  EXPECT_EQ(finishes, 1);
  // Guards against a round given up almost at once, which would also finish exactly once.
  EXPECT_GT(taps, 20);
  EXPECT_GT(user->gameData->GetPlayerScore(), 0);
}

}  // namespace
}  // namespace Quenfold::ClassicRoundTest
