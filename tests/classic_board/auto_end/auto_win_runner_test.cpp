/*
 * Runs the auto-win runner on a real Klondike board while a fake view hands it one scene object
 * per card. The loop is closed: the runner taps a card's object, TapInput publishes the matching
 * move on the board's bus, and the next pass meets the changed piles. Tests start it with AutoWin,
 * let frames pass and read the recorded taps, pointer exits and deck resets. The auto-end manager
 * hangs on the same player, so its enabled flag can be followed alongside.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "classic_board/auto_end/auto_end_manager.h"
#include "classic_board/auto_end/auto_win_runner.h"
#include "classic_board/i_auto_win_board_view.h"
#include "classic_board/model/classic_board_fixture.h"
#include "core/base/qf_behaviour.h"
#include "platform/input/event_handlers.h"
#include "platform/scene/scene_object.h"
#include "round/game_channel.h"
#include "round/players/player.h"
#include "round/players/player_managers.h"

namespace Quenfold::RAVazuruzud {
namespace {

// A card's touch input as the runner meets it: a tap on the draw pile's top draws it, a tap on the
// discard pile's top sends it home when its foundation takes it.
class TapInput : public QFBehaviour, public platform::IPointerClickHandler, public platform::IPointerExitHandler {
 public:
  // The tap is recorded before anything is decided, so a tap on a discard card that no foundation
  // takes still shows up in the list although nothing moves.
  void OnPointerClick(platform::PointerEventData&) override {
    taps->push_back(card);
    CardPileModel* from = board->GetPileForCard(card);
    if (from == board->pileDraw) {
      board->myBus->Publish(
          BoardChannel::MoveCardsFromPileToPile(card, from, board->pileDiscard, Source::PLAYER_INPUT, false, false, false));
      card->TurnFaceUp(false);
    } else if (from == board->pileDiscard) {
      CardPileModel* home = board->pileFoundations[card->Suit()];
      if (board->cardRules->CanAddCards(card, home))
        board->myBus->Publish(
            BoardChannel::MoveCardsFromPileToPile(card, from, home, Source::PLAYER_INPUT, false, false, false));
    }
  }
  void OnPointerExit(platform::PointerEventData&) override { ++*exits; }
  using Source = BoardChannel::MoveCardSource;
  Card* card = nullptr;
  SolitaireBoardModel* board = nullptr;
  std::vector<Card*>* taps = nullptr;
  int* exits = nullptr;
};

class FakeBoardView : public QFBehaviour, public IAutoWinBoardView {
 public:
  // Gives null for a card without an object instead of adding an entry, as indexing the map would.
  platform::SceneObject* CardViewObject(const Card* card) const override {
    auto at = views.find(card);
    return at == views.end() ? nullptr : at->second;
  }
  std::map<const Card*, platform::SceneObject*> views;
};

class AutoWinRunnerTest : public ClassicBoardTest {
 protected:
  void SetUp() override {
    board = MakeBoard(11);
    board->player = &player;
    player.gameData->board = board.get();
    // The player gets only a raw pointer to the manager; the unique_ptr here keeps ownership,
    // which is why TearDown has to clear that pointer.
    autoEnd = std::make_unique<AutoEndManager>(&player, false);
    player.managers->autoEndManager = autoEnd.get();
    view = platform::SceneObject::Create("Board", &engine().Root())->AddComponent<FakeBoardView>();
    for (CardPileModel* pile : board->allPiles) {
      for (Card* card : pile->cards) {
        platform::SceneObject* object = platform::SceneObject::Create(card->ToString(), view->GetSceneObject());
        auto* input = object->AddComponent<TapInput>();
        input->card = card;
        input->board = board.get();
        input->taps = &taps;
        input->exits = &exits;
        view->views[card] = object;
      }
    }
    runner = platform::SceneObject::Create("Runner", &engine().Root())->AddComponent<AutoWinRunner>();
    board->myBus->AddListener<BoardChannel::DeckReset>(&recorder, [this](auto&) { ++resets; });
    // One frame passes between creating the components and attaching the runner; the round starts
    // only after the attachment.
    Step();
    runner->AttachToBoard(board.get(), view);
    EventBus::Instance().Publish(GameChannel::StartGame({&player}, board->myBus, nullptr));
  }
  // The runner goes first, while the board and its bus still exist. The player is declared before
  // autoEnd and so destroyed after it, hence its pointer to the manager is cleared here and cannot
  // dangle.
  void TearDown() override {
    platform::SceneObject::DestroyImmediate(runner->GetSceneObject());
    board->myBus->RemoveAllListeners(&recorder);
    player.managers->autoEndManager = nullptr;
    ClassicBoardTest::TearDown();
  }
  // Ends only because the board takes the card out of the source pile while the event is being
  // published. Cards leave from the top, so they arrive in reverse order.
  void Move(CardPileModel* from, CardPileModel* to) {
    while (!from->cards.empty()) {
      Card* card = from->GetLastCard();
      board->myBus->Publish(BoardChannel::MoveCardsFromPileToPile(card, from, to, Source::MAGIC, false, false, false));
    }
  }
  void AnnounceAutoWin() { board->myBus->Publish(BoardChannel::AutoWin(false)); }
  // Adding 0.5 rounds to the nearest frame, so a product that falls just short of a whole number
  // loses none: 0.45 s gives 27 frames, 0.15 s gives 9.
  void RunSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

  Player player;
  std::unique_ptr<SolitaireBoardModelKlondike> board;
  std::unique_ptr<AutoEndManager> autoEnd;
  FakeBoardView* view = nullptr;
  AutoWinRunner* runner = nullptr;
  std::vector<Card*> taps;
  int exits = 0;
  int resets = 0;
};

TEST_F(AutoWinRunnerTest, AutoWinStartsAutoEndAndTapsTheDrawPileAfterTheFirstWait) {
  Card* first = board->pileDraw->GetLastCard();
  AnnounceAutoWin();
  EXPECT_TRUE(runner->running);
  EXPECT_TRUE(autoEnd->isEnabled);
  // No tap after 27 frames and one by frame 33 puts the first wait between 0.45 s and 0.55 s.
  RunSeconds(0.45f);
  EXPECT_TRUE(taps.empty());
  RunSeconds(0.1f);
  ASSERT_FALSE(taps.empty());
  EXPECT_EQ(taps.front(), first);
  RunSeconds(0.15f);
  EXPECT_GE(exits, 1) << "released after the press";
  // Next pass: the discard pile's top first, then the draw pile's.
  RunSeconds(1.0f);
  ASSERT_GE(taps.size(), 3u);
  // The first tap moved this card from the draw pile to the discard pile, so the second pass finds
  // the same card on top there.
  EXPECT_EQ(taps[1], first);
}

TEST_F(AutoWinRunnerTest, AnEmptyDrawPileWithADiscardOfTwoOrMoreIsReset) {
  // With the whole draw pile turned over, there is nothing left to draw and the discard pile holds
  // far more than two cards.
  Move(board->pileDraw, board->pileDiscard);
  AnnounceAutoWin();
  RunSeconds(1.0f);
  EXPECT_EQ(resets, 1);
  RunSeconds(1.3f);
  EXPECT_EQ(resets, 2) << "the board reset nothing, so it asks again after the reset wait";
}

TEST_F(AutoWinRunnerTest, ItStopsByItselfWhenBothDeckPilesAreEmpty) {
  // The cards go to a tableau pile instead of the discard pile, so neither a draw nor a reset is
  // possible.
  Move(board->pileDraw, board->pilesTableau[0]);
  AnnounceAutoWin();
  RunSeconds(3.0f);
  EXPECT_TRUE(taps.empty());
  EXPECT_EQ(resets, 0);
}

TEST_F(AutoWinRunnerTest, PausedItWaitsAndTheRoundsEndStopsIt) {
  AnnounceAutoWin();
  // Paused before the first wait is over. The 2 s that follow are several times that wait, so the
  // empty list is due to the pause and not to a tap still to come.
  runner->Pause();
  EXPECT_FALSE(autoEnd->isEnabled);
  RunSeconds(2.0f);
  EXPECT_TRUE(taps.empty());
  runner->Resume();
  EXPECT_TRUE(autoEnd->isEnabled);
  RunSeconds(0.6f);
  EXPECT_FALSE(taps.empty());
  EventBus::Instance().Publish(GameChannel::BeforeStopGame());
  // Counted after the end is published, so the comparison covers just the 3 s in which a runner
  // still going would have tapped again.
  const std::size_t tapped = taps.size();
  RunSeconds(3.0f);
  EXPECT_EQ(taps.size(), tapped);
  EXPECT_FALSE(runner->running);
  EXPECT_EQ(runner->boardModel, nullptr);
}

}  // namespace
}  // namespace Quenfold::RAVazuruzud
