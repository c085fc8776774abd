#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "board_view/views/board_animator_opponent.h"
#include "board_view/views/board_templates.h"
#include "board_view/views/card_view.h"
#include "board_view/views/pile_view.h"
#include "board_view/views/solitaire_opponent_board_view.h"
#include "core/util/exceptions.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/ui/canvas_group.h"
#include "round/board/round_board_fixture.h"

namespace Quenfold::BoardTest {
namespace {

using BoardV2::Animations::BoardAnimatorOpponent;
using Suit = PlayingCard::Suit;
using Value = PlayingCard::Value;

// A computer opponent's board as the head-to-head game shows it: four foundation views and one
// card view a suit, laid out right after the deal.
class OpponentAnimatorTest : public RoundBoardTest {
 protected:
  void SetUp() override {
    platform::ObjectPool::ResetForTests();
    RegisterBoardViewTemplates();
    board = MakeBoard(1, false, SolitaireBoardModel::AnimatorType::Opponent);
    platform::SceneObject* object = platform::SceneObject::Create("SolitaireBoardOpponent", &engine().Root());
    view = object->AddComponent<SolitaireOpponentBoardView>();
    std::vector<PileView*> foundations;
    for (const PilePtr& foundation : State(*board).GetFoundations()) {
      auto* pileView = platform::TemplateRegistry::Instantiate("Pile/Pile", object)->GetComponent<PileView>();
      pileView->Init(board.get());
      pileView->AttachPile(foundation);
      foundations.push_back(pileView);
    }
    view->board = board.get();
    view->AttachFoundationPileViews(foundations);
    view->CreateCardViews();
    view->CachePileViews();
    game.views[board.get()] = view;
    board->managers->GetComponent<BoardV2::DeckDealer>()->DealCards();
    view->DistributeCardsToPiles();
    SetStarted(*board, true);
  }
  void TearDown() override {
    board->Release();
    board.reset();
    BoardTest::TearDown();
    platform::ObjectPool::ResetForTests();
  }

  BoardAnimatorOpponent& Animator() { return static_cast<BoardAnimatorOpponent&>(*board->boardAnimator); }
  // Puts the card face up on top of the first tableau pile, where a tap sends it home.
  CardPtr OnTop(Suit suit, Value value) {
    CardPtr card = FindCard(*board, suit, value);
    for (const auto& [type, piles] : State(*board).Piles()) {
      for (const PilePtr& pile : piles) std::erase(pile->cards, card);
    }
    card->face = Card::Face::Up;
    Tableau(*board, 0).cards.push_back(card);
    return card;
  }
  PileView* HeartFoundation() { return view->GetPileView(&State(*board).GetFoundation(Suit::Heart)); }

  std::unique_ptr<SolitaireBoardModel> board;
  SolitaireOpponentBoardView* view = nullptr;
};

TEST_F(OpponentAnimatorTest, OnlyCardsReachingAFoundationChangeWhatIsShown) {
  EXPECT_EQ(view->cardToCardView.size(), 4u);
  for (const PilePtr& foundation : State(*board).GetFoundations()) {
    EXPECT_EQ(view->GetPileView(foundation.get())->CardViewCount(), 0);
  }
  EXPECT_EQ(view->GetPileView(&Tableau(*board, 0)), nullptr);
  EXPECT_THROW(view->GetDrawDeckInput(), Exception);

  CardView& hearts = *view->GetCardView(FindCard(*board, Suit::Heart, Value::Ace).get());
  platform::SceneObject* before = hearts.GetSceneObject()->Parent();
  ASSERT_TRUE(Tap(*board, OnTop(Suit::Heart, Value::Ace)));
  EXPECT_EQ(hearts.GetSceneObject()->Parent(), HeartFoundation()->GetContainer());
  EXPECT_NE(before, HeartFoundation()->GetContainer());
  EXPECT_EQ(hearts.myCard->ToString(), "HeartAce");

  // The two of hearts only turns that view's face; a move between tableau piles shows nothing.
  ASSERT_TRUE(Tap(*board, OnTop(Suit::Heart, Value::Two)));
  EXPECT_EQ(hearts.myCard->ToString(), "HeartTwo");
  EXPECT_EQ(HeartFoundation()->CardViewCount(), 1);
  // Every payload finished at once, so no pile stays locked.
  for (const auto& [pile, holders] : Animator().lockedPiles) EXPECT_TRUE(holders.empty()) << pile->ToString();
  EXPECT_THROW(Animator().ArrangePile(Tableau(*board, 1), true), Exception);
  EXPECT_TRUE(Animator().GetFadeAnimationOrder().empty());
}

TEST_F(OpponentAnimatorTest, TheShownCardsFadeInTogetherASecondLater) {
  ASSERT_TRUE(Tap(*board, OnTop(Suit::Heart, Value::Ace)));
  ASSERT_TRUE(Tap(*board, OnTop(Suit::Spade, Value::Ace)));
  std::vector<platform::CanvasGroup*> groups;
  for (Suit suit : {Suit::Heart, Suit::Spade}) {
    CardView& shown = *view->GetCardView(FindCard(*board, suit, Value::Ace).get());
    groups.push_back(shown.animationContainer->GetComponent<platform::CanvasGroup>());
    groups.back()->SetAlpha(0.0f);
  }
  int started = 0, finished = 0;
  Animator().FadeInAllCards([&] { ++started; }, [&] { ++finished; });
  Step(55);
  EXPECT_EQ(started, 0);
  EXPECT_FLOAT_EQ(groups[0]->Alpha(), 0.0f);
  Step(30);
  EXPECT_EQ(started, 1);
  EXPECT_GT(groups[0]->Alpha(), 0.0f);
  EXPECT_FLOAT_EQ(groups[0]->Alpha(), groups[1]->Alpha());
  Step(30);
  EXPECT_EQ(finished, 1);
  EXPECT_FLOAT_EQ(groups[1]->Alpha(), 1.0f);

  Animator().FadeOutAllCards([&] { ++finished; });
  Step(50);
  EXPECT_EQ(finished, 2);
  EXPECT_FLOAT_EQ(groups[0]->Alpha(), 0.0f);
}

}  // namespace
}  // namespace Quenfold::BoardTest
