/*
 * Runs the tutorial on top of a real practice round and checks when its bubbles come, what they
 * point at, how long they hold the board and what a tap on them does. StartRound publishes the
 * providers, opens the screen, starts the round and hooks the counters arrivals and resets to the
 * user's board bus; a test then brings on a teaching moment by playing hints or calling the
 * tutorial directly. While the tutorial waits for a tap, the board's touch input is locked and a
 * dummy clicker lies over the real control, so ClickDummy stands for the player's answer. Two
 * tests leave the answering to the automatic player. The other checks read the tutorial's own
 * flags, the piles and the slot a bubble hangs in.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "account/i_play_stats.h"
#include "board/model/board_channel.h"
#include "board/model/board_channel_classic.h"
#include "classic_board/card_pile_model.h"
#include "classic_board/game/classic_auto_play.h"
#include "classic_board/game/classic_round_fixture.h"
#include "classic_board/hint.h"
#include "classic_board/hints/hint_strategy.h"
#include "classic_board/undo_button.h"
#include "classic_board/views/card_view_model.h"
#include "classic_board/views/magic_button.h"
#include "economy/support/test_magic_keeper.h"
#include "platform/input/event_handlers.h"
#include "platform/input/pointer_event_data.h"
#include "platform/display/canvas_presenter.h"
#include "platform/system/application.h"
#include "platform/ui/button.h"
#include "round/players/player_managers.h"
#include "services/localization/language.h"
#include "ui/ftue_storage.h"
#include "ui/tutorial/tap_hint_animation.h"
#include "ui/tutorial/tutorial_bubble.h"
#include "ui/tutorial/tutorial_bubble_manager.h"
#include "ui/tutorial/ftue_storage_default_mobile.h"
#include "qf_build_paths.h"

namespace Quenfold::ClassicRoundTest {
namespace {

using Source = BoardChannel::MoveCardSource;

// Fixed statistics of one played game. The setters ignore their input, so the round cannot move
// the player out of the tutorial's range.
class Stats : public IPlayStats {
 public:
  int GetNumPlayedGames() const override { return 1; }
  int GetTournamentsPlayed() const override { return 0; }
  int GetTournamentWins() const override { return 0; }
  void OverrideNumPlayedGames(int) override {}
  void SetTournamentsPlayed(int, bool) override {}
  void SetTournamentWins(int, bool) override {}
};

// The practice round on the real classic game screen, the player's first game, with the
// tutorial's manager of the screen's template teaching on the user's board.
class ClassicRoundTutorial : public ClassicRound {
 protected:
  // The bubbles' texts come from the shipped English sheet.
  ClassicRoundTutorial() {
    platform::Application::SetSystemLanguageForTests("EN");
    Language::Create<Language>();
  }
  ~ClassicRoundTutorial() override { Language::ResetForTests(); }

  // The providers have to be on the bus before Open, and the tutorial manager is looked up after
  // it, once the screen exists. Results go into members because gtest's fatal assertions need a
  // function that returns void. The balance also decides which arrivals the tutorial counts.
  void StartRound(int magicBalance) {
    magic = std::make_unique<TestMagicKeeper>(magicBalance);
    EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<IPlayStats>>(&stats));
    EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<IFtueStorage>>(&storage));
    EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<MagicManager>>(magic.get()));
    Practice(3);
    Open();
    tutorial = screen->GetComponentInChildren<TutorialBubbleManager>(true);
    ASSERT_NE(tutorial, nullptr);
    game->StartGame();
    StepUntilSetUp();
    ASSERT_EQ(starts, 1);
    board = BoardOf(user);
    // Added after the set-up, when the board exists. It counts cards reaching a foundation whoever
    // sent them, magic included, and looks at the pile only when the event names one.
    board->myBus->AddListener<BoardChannel::AfterCardsReachedDestination>(
        &listener, [this](BoardChannel::AfterCardsReachedDestination& e) {
          if (e.pileTo != nullptr && e.pileTo->pileType == CardPileType::Foundation) ++arrivals;
        });
    board->myBus->AddListener<BoardChannel::DeckReset>(&listener, [this](auto&) { ++resets; });
    StepCounted(90);  // the first round's one-second blocker
  }

  // Null while no bubble is up, so tests use it both to wait for a bubble and to see that it has
  // gone.
  TutorialBubble* Bubble() { return tutorial->activeTutorialBubble.Get(); }
  std::string BubblePlace() {
    // A bubble is told by the slot it hangs in, that is, the name of its parent object. Without a
    // complete bubble there is no name to return and a comparison with a slot simply fails.
    TutorialBubble* bubble = Bubble();
    return bubble != nullptr && bubble->textComponent.Get() != nullptr ? bubble->GetSceneObject()->Parent()->Name() : "";
  }

  // Taps what the hint engine offers, as a player would, until `done` or the round runs out.
  template <class Done>
  void PlayByHints(Done done) {
    HintPowerUp::HintStrategy* hints = user->managers->hintStrategy;
    ASSERT_NE(hints, nullptr);
    // The condition is tested before each step, so play stops on the frame it comes true and no
    // further tap is made. The limit is 60 * 60 * 5 = 18000 frames.
    for (int i = 0; i < 60 * 60 * 5 && !done(); ++i) {
      StepCounted();
      if (i % 20 != 0 || board->IsBoardBusyWithAnimation() || game->TouchInputLocked()) continue;
      std::unique_ptr<HintPowerUp::Hint> hint = hints->getAvailableHint();
      // Returning here does not mean that the condition was met: the hints may just have run out.
      // Callers check the outcome themselves.
      if (!hint || hint->type == HintPowerUp::HintType::Magic) return;
      if (hint->type == HintPowerUp::HintType::ResetDeck) {
        board->myBus->Publish(BoardChannel::DeckReset(Source::PLAYER_INPUT));
      } else {
        CardViewModel* view = game->userSolitaireBoardViewModel->ViewOf(hint->cardToMove);
        ASSERT_NE(view, nullptr);
        platform::PointerEventData click;
        // The click goes to the card view's handler, as a tap would, so the views and the input
        // path take part.
        view->GetSceneObject()->GetComponent<platform::IPointerClickHandler>()->OnPointerClick(click);
      }
    }
  }

  void ClickDummy() {
    // The clicker exists only while the tutorial waits for a tap, so it is fetched anew for each
    // click. The button's callbacks are invoked directly, without a pointer hitting the screen.
    platform::SceneObject* clicker = tutorial->dummyClicker.Get();
    ASSERT_NE(clicker, nullptr);
    clicker->GetComponent<platform::Button>()->OnClick().Invoke();
  }

  // The dummy clicker lies where the control is, over the blocker.
  void ExpectClickerOver(platform::SceneObject* control) {
    platform::SceneObject* clicker = tutorial->dummyClicker.Get();
    ASSERT_NE(clicker, nullptr);
    // Clicker and control may hang under different parents, so scene positions are compared, not
    // local ones. Half a unit of difference is allowed and depth is left out.
    const platform::Vector3 a = clicker->GetTransform().Position();
    const platform::Vector3 b = control->GetTransform().Position();
    EXPECT_NEAR(a.x, b.x, 0.5f);
    EXPECT_NEAR(a.y, b.y, 0.5f);
  }

  // Written beside the other test pictures, under this process's name first so parallel runs never mix.
  static void SaveScreen(const std::string& name) {
    const std::filesystem::path dir = QF_TEST_OUTPUT_DIR;
    std::filesystem::create_directories(dir);
    // For process 4321 the picture is first written as "classic_round_magic_hint.png.4321".
    const std::filesystem::path own = dir / (name + "." + std::to_string(::getpid()));
    std::string error;
    ASSERT_TRUE(platform::SaveCanvasesAsPng(own, &error)) << error;
    // Within one directory a rename replaces the old picture in a single step, so a reader finds
    // either the old file or the finished new one.
    std::filesystem::rename(own, dir / name);
  }

  Stats stats;
  FtueStorageDefaultMobileMemory storage;
  std::unique_ptr<TestMagicKeeper> magic;
  TutorialBubbleManager* tutorial = nullptr;
  RAVazuruzud::SolitaireBoardModel* board = nullptr;
  // Both counters start at zero when StartRound adds its listeners and are never set back, so a
  // test that needs a difference notes the value first.
  int arrivals = 0;
  int resets = 0;
};

// A starting balance of magic and the number of the foundation arrival that must bring the bubble.
struct FoundationCase {
  int magic;
  int bubbleAt;
};

class FoundationBubble : public ClassicRoundTutorial, public ::testing::WithParamInterface<FoundationCase> {};

// Without magic the first four arrivals are not counted.
TEST_P(FoundationBubble, ComesAtTheCountedArrivalAndHoldsTheBoardUntilItGoes) {
  StartRound(GetParam().magic);
  tutorial->DoMagicHint();  // no reset yet: nothing
  ASSERT_EQ(Bubble(), nullptr);
  // Also stops at the magic hint, since a deck reset coming first would lead the tutorial
  // elsewhere. The assert that follows then names that cause, not just a missing bubble.
  PlayByHints([this] { return Bubble() != nullptr || tutorial->magicHintActive; });
  ASSERT_FALSE(tutorial->magicHintActive) << "the deal reset the deck before the bubble";
  ASSERT_NE(Bubble(), nullptr);
  // In both cases the bubble comes at the third counted arrival. With magic that is arrival 3;
  // without it four go uncounted, so it is arrival 4 + 3 = 7.
  EXPECT_EQ(arrivals, GetParam().bubbleAt);
  EXPECT_EQ(BubblePlace(), "ScoresTutorialBubbleSlot");
  EXPECT_TRUE(tutorial->cardToFoundationShown);
  EXPECT_TRUE(game->TouchInputLocked());
  // It goes by itself after its seconds, and the round goes on.
  StepCounted(60 * 10);
  EXPECT_EQ(Bubble(), nullptr);
  EXPECT_FALSE(game->TouchInputLocked());
}

// One case without magic and one with five, named Magic0 and Magic5 in the test list.
INSTANTIATE_TEST_SUITE_P(ClassicRoundTutorial, FoundationBubble,
                         ::testing::Values(FoundationCase{0, 7}, FoundationCase{5, 3}),
                         [](const auto& info) { return "Magic" + std::to_string(info.param.magic); });

using ClassicRoundTutorialHints = ClassicRoundTutorial;

TEST_F(ClassicRoundTutorialHints, TheFirstDeckResetWithMagicPointsAtTheMagicButtonAndItsTapUsesMagic) {
  StartRound(5);
  // Stops at the first reset, the moment that triggers the hint. The assert after it fails if the
  // hints ran out before the deck was ever reset.
  PlayByHints([this] { return resets > 0; });
  ASSERT_EQ(resets, 1);
  StepCounted(2);
  ASSERT_TRUE(tutorial->magicHintActive);
  EXPECT_EQ(BubblePlace(), "MagicTutorialBubbleSlot");
  auto* button = screen->GetComponentInChildren<MagicPowerUp::MagicButton>(true);
  ASSERT_NE(button, nullptr);
  ExpectClickerOver(button->GetSceneObject());
  EXPECT_TRUE(game->TouchInputLocked());
  // The finger comes after its delay, over the button.
  StepCounted(60 * 2 + 20);
  TapHintAnimation* tap = tutorial->activeTapHint.Get();
  ASSERT_NE(tap, nullptr);
  EXPECT_TRUE(tap->GetSceneObject()->ActiveInHierarchy());
  SaveScreen("classic_round_magic_hint.png");
  // Read after the play and just before the tap, so the difference checked at the end is the cost
  // of this one tap.
  const int balance = magic->Balance();
  int used = 0;
  int magicMoves = 0;
  // Both listeners go on before the click, so a use announced during the click itself is counted
  // too.
  board->myBus->AddListener<BoardChannel::MagicActionEvent>(&listener, [&used](auto&) { ++used; });
  board->myBus->AddListener<BoardChannel::AfterCardsReachedDestination>(
      &listener, [&magicMoves](BoardChannel::AfterCardsReachedDestination& e) {
        if (e.moveCardSource == Source::MAGIC) ++magicMoves;
      });
  ClickDummy();
  // Magic takes its time to bring the card home, so frames are stepped until the card arrives, for
  // 600 at most. The button's use and the arrival are counted apart.
  for (int i = 0; i < 60 * 10 && magicMoves == 0; ++i) StepCounted();
  EXPECT_EQ(used, 1);
  EXPECT_EQ(magicMoves, 1);
  EXPECT_FALSE(tutorial->magicHintActive);
  EXPECT_EQ(tutorial->dummyClicker.Get(), nullptr);
  EXPECT_EQ(magic->Balance(), balance - 1);
  // The magic card was the next counted arrival: the second foundation bubble holds the board.
  EXPECT_TRUE(tutorial->cardToFoundationShownFirst);
  EXPECT_EQ(BubblePlace(), "ScoresTutorialBubbleSlot");
}

TEST_F(ClassicRoundTutorialHints, TheUndoHintTakesTheMoveBackAndTheCardsTapMakesItAgain) {
  StartRound(5);
  HintPowerUp::HintStrategy* hints = user->managers->hintStrategy;
  std::unique_ptr<HintPowerUp::Hint> first = hints->getAvailableHint();
  ASSERT_NE(first, nullptr);
  // The test follows one card there and back, so the first hint has to be a card move; other hints
  // may have no card to follow.
  ASSERT_EQ(first->type, HintPowerUp::HintType::CardMove);
  const RAVazuruzud::Card* moved = first->cardToMove;
  // The pile is noted before the click, because afterwards the card lies on the target pile. The
  // hint gives the card as const while GetPileForCard takes a plain pointer, hence the casts.
  CardPileModel* from = board->GetPileForCard(const_cast<RAVazuruzud::Card*>(moved));
  CardPileModel* to = first->pileDestination;
  platform::PointerEventData click;
  game->userSolitaireBoardViewModel->ViewOf(moved)->GetSceneObject()->GetComponent<platform::IPointerClickHandler>()->OnPointerClick(click);
  StepCounted(90);
  // Makes sure that the tap did what the hint said. Otherwise there would be no move for the undo
  // hint to take back.
  ASSERT_EQ(board->GetPileForCard(const_cast<RAVazuruzud::Card*>(moved)), to);

  tutorial->DoUndoHint(false);
  EXPECT_TRUE(tutorial->undoHintActive);
  EXPECT_EQ(BubblePlace(), "MissedUndoBubbleSlot");
  auto* undo = screen->GetComponentInChildren<IUndoButton>(true);
  ASSERT_NE(undo, nullptr);
  ExpectClickerOver(undo->GetSceneObject());
  // The first of two clicks, and it lands on the clicker over the undo button. The second click
  // below meets a new clicker, laid over the card.
  ClickDummy();
  StepCounted(90);
  // Taken back, and the card to play is pointed at under a clicker of its own.
  EXPECT_EQ(board->GetPileForCard(const_cast<RAVazuruzud::Card*>(moved)), from);
  EXPECT_TRUE(storage.HasFinished(FtueStorageDefaultMobile::UNDO_TUTORIAL));
  // This flag marks the time between the undo and the repeated move. Touch stays locked meanwhile,
  // and the card's tap clears both.
  EXPECT_TRUE(tutorial->undoUsedInUndoHint);
  CardViewModel* view = game->userSolitaireBoardViewModel->ViewOf(moved);
  ExpectClickerOver(view->GetSceneObject());
  EXPECT_TRUE(game->TouchInputLocked());
  ClickDummy();
  StepCounted(90);
  EXPECT_EQ(board->GetPileForCard(const_cast<RAVazuruzud::Card*>(moved)), to);
  EXPECT_FALSE(tutorial->undoUsedInUndoHint);
  EXPECT_EQ(tutorial->dummyClicker.Get(), nullptr);
  EXPECT_FALSE(game->TouchInputLocked());
}

// The development builds' automatic player answers the tutorial as a player would: it taps the
// foundation bubbles away before they would go by themselves, and the clicker over the magic
// button, and plays on.
TEST_F(ClassicRoundTutorialHints, TheAutomaticPlayerTapsWhatTheBubblesAskForAndPlaysOn) {
  StartRound(5);
  auto* autoPlay = screen->GetComponentInChildren<RAVazuruzud::ClassicAutoPlay>(true);
  ASSERT_NE(autoPlay, nullptr);
  // Switched on only after the round has been set up and the counters are in place, so what the
  // automatic player does is seen from its first tap.
  autoPlay->playing = true;
  int used = 0;
  board->myBus->AddListener<BoardChannel::MagicActionEvent>(&listener, [&used](auto&) { ++used; });
  // Frames each bubble was up; one that goes by itself is up 7 s after its pop.
  std::vector<int> bubbleFrames;
  platform::Handle<TutorialBubble> shown;
  auto answered = [&] {
    // Besides the single use of magic and the second foundation bubble, nothing may be left on
    // screen, so the loop does not stop while a bubble still waits for its tap.
    return used == 1 && tutorial->cardToFoundationShownFirst && Bubble() == nullptr && !tutorial->magicHintActive;
  };
  for (int i = 0; i < 60 * 120 && !answered(); ++i) {
    StepCounted();
    TutorialBubble* now = Bubble();
    // A new bubble first gets an entry of 0 and is counted in the same frame, so it reads 1 at
    // once and 2 a frame later. The entry has to be added before back() is used, which needs a
    // vector that is not empty.
    if (now != nullptr && now != shown.Get()) bubbleFrames.push_back(0);
    if (now != nullptr) ++bubbleFrames.back();
    // Also stores the null of a frame without a bubble, so the next one counts as new.
    shown = now;
  }
  ASSERT_TRUE(answered()) << "magic used " << used << ", bubbles " << bubbleFrames.size();
  ASSERT_EQ(bubbleFrames.size(), 3u);  // two foundation bubbles and the magic one
  // 60 * 6 = 360 frames is less than the 60 * 7 = 420 that a bubble left alone stays after its
  // pop, so a shorter time shows that it was tapped away.
  for (int frames : bubbleFrames) EXPECT_LT(frames, 60 * 6);
  EXPECT_EQ(tutorial->dummyClicker.Get(), nullptr);
  const int before = arrivals;
  // Playing on is shown by one more card reaching a foundation, with up to 60 * 30 = 1800 frames
  // for it to happen.
  for (int i = 0; i < 60 * 30 && arrivals == before; ++i) StepCounted();
  EXPECT_GT(arrivals, before);
}

TEST_F(ClassicRoundTutorialHints, TheAutomaticPlayerTakesTheUndoHintsMoveBackAndMakesItAgain) {
  StartRound(5);
  std::unique_ptr<HintPowerUp::Hint> first = user->managers->hintStrategy->getAvailableHint();
  ASSERT_NE(first, nullptr);
  const RAVazuruzud::Card* moved = first->cardToMove;
  CardPileModel* to = first->pileDestination;
  platform::PointerEventData click;
  game->userSolitaireBoardViewModel->ViewOf(moved)->GetSceneObject()->GetComponent<platform::IPointerClickHandler>()->OnPointerClick(click);
  StepCounted(90);
  ASSERT_EQ(board->GetPileForCard(const_cast<RAVazuruzud::Card*>(moved)), to);
  int undos = 0;
  // Added after the player's own move, and it counts only arrivals that come from an undo.
  board->myBus->AddListener<BoardChannel::AfterCardsReachedDestination>(
      &listener, [&undos](BoardChannel::AfterCardsReachedDestination& e) {
        if (e.moveCardSource == Source::UNDO) ++undos;
      });
  tutorial->DoUndoHint(false);
  ASSERT_TRUE(tutorial->undoHintActive);
  auto* autoPlay = screen->GetComponentInChildren<RAVazuruzud::ClassicAutoPlay>(true);
  ASSERT_NE(autoPlay, nullptr);
  autoPlay->playing = true;
  // Both halves are needed: the flag is false before the undo as well as after the repeated move,
  // so on its own it would end the loop at the first frame.
  for (int i = 0; i < 60 * 20 && (undos == 0 || tutorial->undoUsedInUndoHint); ++i) StepCounted();
  autoPlay->playing = false;  // the card's own move, and no later one
  EXPECT_EQ(undos, 1);
  EXPECT_FALSE(tutorial->undoHintActive);
  EXPECT_FALSE(tutorial->undoUsedInUndoHint);
  EXPECT_TRUE(storage.HasFinished(FtueStorageDefaultMobile::UNDO_TUTORIAL));
  // The clicker over the card was tapped: the card went back where the hint sends it.
  StepCounted(90);
  EXPECT_EQ(board->GetPileForCard(const_cast<RAVazuruzud::Card*>(moved)), to);
  EXPECT_EQ(tutorial->dummyClicker.Get(), nullptr);
}

TEST_F(ClassicRoundTutorialHints, TheBoardsOwnHintEndsWithATapHintOnTheRealCard) {
  StartRound(5);
  std::unique_ptr<HintPowerUp::Hint> hint = user->managers->hintStrategy->getAvailableHint();
  ASSERT_NE(hint, nullptr);
  // Filled by the listener when the animation ends and read only after the wait. A null here means
  // that the finish was never announced.
  platform::Handle<platform::SceneObject> animated;
  board->myBus->AddListener<BoardChannel::HintAnimationFinish>(
      &listener, [&animated](BoardChannel::HintAnimationFinish& e) { animated = e.animatedObject; });
  // The event gets a bare pointer to the hint, which the unique_ptr keeps alive to the end of the
  // test and so through the whole animation.
  board->myBus->Publish(BoardChannel::HintAnimationRequestEvent(hint.get(), false));
  for (int i = 0; i < 60 * 10 && tutorial->activeTapHint.Get() == nullptr; ++i) StepCounted();
  TapHintAnimation* tap = tutorial->activeTapHint.Get();
  ASSERT_NE(tap, nullptr);
  CardViewModel* view = game->userSolitaireBoardViewModel->ViewOf(hint->cardToMove);
  ASSERT_NE(view, nullptr);
  ASSERT_NE(animated.Get(), nullptr);
  EXPECT_EQ(animated.Get(), view->GetSceneObject());
  EXPECT_EQ(tap->GetSceneObject()->Parent(), tutorial->animationContainer.Get());
  // The tap hint hangs in the tutorial's container and not under the card, so the two are compared
  // by position, again within half a unit.
  const platform::Vector3 a = tap->GetSceneObject()->GetTransform().Position();
  const platform::Vector3 b = animated.Get()->GetTransform().Position();
  EXPECT_NEAR(a.x, b.x, 0.5f);
  EXPECT_NEAR(a.y, b.y, 0.5f);
}

}  // namespace
}  // namespace Quenfold::ClassicRoundTest
