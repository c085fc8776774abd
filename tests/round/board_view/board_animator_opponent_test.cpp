/*
 * Checks the reduced board shown for a computer opponent, where a single card view for each suit
 * stands for the whole foundation. The model plays a full game, but its animator changes the
 * picture only when a card reaches a foundation: the suit's view moves there and takes on the new
 * card. One fixture puts the view together by hand and plays on it, the other instantiates the
 * template from the build. In both, foundation pile views are attached first, then card views are
 * created and pile views cached. The last test covers how a pile holder takes its grid spacing
 * from the grids above it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "board_view/views/board_animator_opponent.h"
#include "board_view/views/board_templates.h"
#include "board_view/views/card_view.h"
#include "board_view/views/pile_view.h"
#include "board_view/views/pile_view_holders.h"
#include "board_view/views/solitaire_opponent_board_view.h"
#include "core/util/exceptions.h"
#include "navigation/core/feature_inventory.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/rect_transform.h"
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
  // The order matters: templates are registered before one is instantiated by name, and the view
  // is complete and entered in game.views before the cards are dealt and distributed.
  void SetUp() override {
    platform::ObjectPool::ResetForTests();
    RegisterBoardViewTemplates();
    // The animator type chosen here is what makes the cast in Animator() valid.
    board = MakeBoard(1, false, SolitaireBoardModel::AnimatorType::Opponent);
    platform::SceneObject* object = platform::SceneObject::Create("SolitaireBoardOpponent", &engine().Root());
    view = object->AddComponent<SolitaireOpponentBoardView>();
    std::vector<PileView*> foundations;
    // Only foundations get a pile view, so looking up the view of a tableau pile gives null.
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
  // The board is released while it still exists, then destroyed, and the pool is emptied last so
  // that no pooled object reaches the next test.
  void TearDown() override {
    board->Release();
    board.reset();
    BoardTest::TearDown();
    platform::ObjectPool::ResetForTests();
  }

  // The cast is unchecked and relies on SetUp having asked for the opponent animator.
  BoardAnimatorOpponent& Animator() { return static_cast<BoardAnimatorOpponent&>(*board->boardAnimator); }
  // Puts the card face up on top of the first tableau pile, where a tap sends it home.
  CardPtr OnTop(Suit suit, Value value) {
    // Takes the card out of whichever pile the deal put it in before adding it to the first
    // tableau pile, so it is never on the board twice. Foundation order still counts: a suit's ace
    // has to be sent home before its two.
    CardPtr card = FindCard(*board, suit, value);
    for (const auto& [type, piles] : State(*board).Piles()) {
      for (const PilePtr& pile : piles) {
        if (auto at = std::find(pile->cards.begin(), pile->cards.end(), card); at != pile->cards.end()) pile->cards.erase(at);
      }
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
  // One view a suit, not one for each of the 52 cards.
  EXPECT_EQ(view->cardToCardView.size(), 4u);
  for (const PilePtr& foundation : State(*board).GetFoundations()) {
    EXPECT_EQ(view->GetPileView(foundation.get())->CardViewCount(), 0);
  }
  EXPECT_EQ(view->GetPileView(&Tableau(*board, 0)), nullptr);
  // This view has no draw deck, so asking for its input is an error and not a null result.
  EXPECT_THROW(view->GetDrawDeckInput(), Exception);

  // The reference stays good for the whole test, because the suit's one view is reused for each
  // later card of hearts.
  CardView& hearts = *view->GetCardView(FindCard(*board, Suit::Heart, Value::Ace).get());
  platform::SceneObject* before = hearts.GetSceneObject()->Parent();
  ASSERT_TRUE(Tap(*board, OnTop(Suit::Heart, Value::Ace)));
  EXPECT_EQ(hearts.GetSceneObject()->Parent(), HeartFoundation()->GetContainer());
  // Proves that the view really moved, and had not been lying in the foundation since the set-up.
  EXPECT_NE(before, HeartFoundation()->GetContainer());
  EXPECT_EQ(hearts.myCard->ToString(), "HeartAce");

  // The two of hearts only turns that view's face; a move between tableau piles shows nothing.
  ASSERT_TRUE(Tap(*board, OnTop(Suit::Heart, Value::Two)));
  EXPECT_EQ(hearts.myCard->ToString(), "HeartTwo");
  // The foundation now holds the ace and the two, yet it shows one view, whose card was swapped.
  EXPECT_EQ(HeartFoundation()->CardViewCount(), 1);
  // Every payload finished at once, so no pile stays locked.
  for (const auto& [pile, holders] : Animator().lockedPiles) EXPECT_TRUE(holders.empty()) << pile->ToString();
  // Arranging a pile that has no view is an error, unlike a move between such piles, which is
  // simply not shown.
  EXPECT_THROW(Animator().ArrangePile(Tableau(*board, 1), true), Exception);
  EXPECT_TRUE(Animator().GetFadeAnimationOrder().empty());
}

TEST_F(OpponentAnimatorTest, TheShownCardsFadeInTogetherASecondLater) {
  // Two suits are brought home so that the fade has more than one card to keep in step.
  ASSERT_TRUE(Tap(*board, OnTop(Suit::Heart, Value::Ace)));
  ASSERT_TRUE(Tap(*board, OnTop(Suit::Spade, Value::Ace)));
  std::vector<platform::CanvasGroup*> groups;
  for (Suit suit : {Suit::Heart, Suit::Spade}) {
    CardView& shown = *view->GetCardView(FindCard(*board, suit, Value::Ace).get());
    groups.push_back(shown.animationContainer->GetComponent<platform::CanvasGroup>());
    // Starts each shown card fully transparent, so that any alpha above zero must come from the
    // fade.
    groups.back()->SetAlpha(0.0f);
  }
  int started = 0, finished = 0;
  Animator().FadeInAllCards([&] { ++started; }, [&] { ++finished; });
  // The steps add up: after 55 frames nothing has begun, after 85 the fade is under way and after
  // 115 it is complete. The wait therefore ends between frames 56 and 85.
  Step(55);
  EXPECT_EQ(started, 0);
  EXPECT_FLOAT_EQ(groups[0]->Alpha(), 0.0f);
  Step(30);
  // The callback runs once for the whole fade, not once for each of the two cards.
  EXPECT_EQ(started, 1);
  EXPECT_GT(groups[0]->Alpha(), 0.0f);
  // Compared part way through, where cards fading one after the other would differ.
  EXPECT_FLOAT_EQ(groups[0]->Alpha(), groups[1]->Alpha());
  Step(30);
  EXPECT_EQ(finished, 1);
  EXPECT_FLOAT_EQ(groups[1]->Alpha(), 1.0f);

  // Shares the counter with the fade-in, which is why 2 is expected. Fading out is over within 50
  // frames, less than the fade-in spends waiting.
  Animator().FadeOutAllCards([&] { ++finished; });
  Step(50);
  EXPECT_EQ(finished, 2);
  EXPECT_FLOAT_EQ(groups[0]->Alpha(), 0.0f);
}

// The opponent's board as the build ships it: the template a head-to-head round creates.
class OpponentTemplateTest : public RoundBoardTest {
 protected:
  void SetUp() override {
    platform::ObjectPool::ResetForTests();
    RegisterBoardViewTemplates();
  }
  void TearDown() override {
    // A test may end without having made a board, as the grid test does.
    if (board) board->Release();
    board.reset();
    BoardTest::TearDown();
    platform::ObjectPool::ResetForTests();
  }
  std::unique_ptr<SolitaireBoardModel> board;
};

TEST_F(OpponentTemplateTest, TheShippedTemplateHoldsTheOpponentViewAndItsFourFoundations) {
  FeatureInventory* feature = RuntimeFeatureBundle::InBuild()->Find(PlayerBoardTemplates::kFeatureSlug);
  ASSERT_NE(feature, nullptr);
  // The reference can be to another kind of asset, in which case the cast gives null and the test
  // stops at the next check.
  auto asset = std::dynamic_pointer_cast<const platform::TemplateAsset>(
      feature->GetResourceReferenceFromFirstSkin(PlayerBoardTemplates::kOpponentBoard));
  ASSERT_NE(asset, nullptr);
  platform::SceneObject* root = asset->Instantiate(&engine().Root());
  ASSERT_NE(root, nullptr);
  auto* view = root->GetComponent<SolitaireOpponentBoardView>();
  ASSERT_NE(view, nullptr);
  EXPECT_NE(view->animationContainer.Get(), nullptr);
  auto* foundations = root->GetComponentInChildren<PlayerFoundationView>();
  ASSERT_NE(foundations, nullptr);
  // The template carries no tableau or draw holder, so there is nothing to attach but the
  // foundations.
  EXPECT_EQ(root->GetComponentInChildren<PlayerTableauView>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<PlayerDrawView>(), nullptr);

  // Attached as a round driver attaches it: the foundation holder only.
  board = MakeBoard(1, false, SolitaireBoardModel::AnimatorType::Opponent);
  game.views[board.get()] = view;
  view->board = board.get();
  // The holder is initialised with the board before its piles are handed to the view.
  foundations->Init(board.get());
  foundations->CopyGridLayoutValuesFromParent();
  view->AttachFoundationPileViews(foundations->GetPiles());
  // Gives the holder a frame to finish its set-up; the pile views are expected to be active after
  // it.
  Step();
  view->CreateCardViews();
  view->CachePileViews();
  EXPECT_EQ(view->cardToCardView.size(), 4u);
  for (const PilePtr& foundation : State(*board).GetFoundations()) {
    PileView* pileView = view->GetPileView(foundation.get());
    ASSERT_NE(pileView, nullptr) << foundation->ToString();
    EXPECT_TRUE(pileView->GetSceneObject()->ActiveInHierarchy()) << "shown a frame after the holder's set-up";
  }
  EXPECT_EQ(view->GetPileView(&Tableau(*board, 0)), nullptr);
}

// The foundation and tableau holders on a grid line up with the grid of the board they are put on.
TEST_F(OpponentTemplateTest, AHolderOnAGridTakesTheSpacingOfTheNearestEnabledGridAboveIt) {
  struct Case {
    const char* name;
    bool ownGrid;
    bool nearestEnabled;
    platform::Vector2 expected;
  };
  // Differs from the spacing of both grids above, so the result tells which grid it came from.
  const platform::Vector2 own{4.0f, 4.0f};
  const Case cases[] = {
      {"from the nearest grid above", true, true, {12.0f, 8.0f}},
      {"past a disabled grid to the next", true, false, {30.0f, 20.0f}},
      {"none without a grid of its own", false, true, own},
  };
  // The outer grid has 30 by 20, the inner 12 by 8 and the holder 4 by 4. With all enabled the
  // holder takes 12 by 8; with the inner one disabled it looks further up and takes 30 by 20; with
  // its own disabled it copies nothing and keeps 4 by 4.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::SceneObject* outer = platform::CreateUiObject("Outer", &engine().Root());
    outer->AddComponent<platform::GridLayoutGroup>()->SetSpacing({30.0f, 20.0f});
    platform::SceneObject* inner = platform::CreateUiObject("Inner", outer);
    auto* innerGrid = inner->AddComponent<platform::GridLayoutGroup>();
    innerGrid->SetSpacing({12.0f, 8.0f});
    innerGrid->SetEnabled(c.nearestEnabled);
    platform::SceneObject* holderObject = platform::CreateUiObject("Foundations", inner);
    auto* grid = holderObject->AddComponent<platform::GridLayoutGroup>();
    grid->SetSpacing(own);
    // The holder's grid is still there in the last case, only disabled, and that is enough to stop
    // the copying.
    grid->SetEnabled(c.ownGrid);
    auto* holder = holderObject->AddComponent<PlayerFoundationView>();
    holder->CopyGridLayoutValuesFromParent();
    EXPECT_FLOAT_EQ(grid->Spacing().x, c.expected.x);
    EXPECT_FLOAT_EQ(grid->Spacing().y, c.expected.y);
    // Removes the whole nest, inner grid and holder included, before the next case builds its own.
    platform::SceneObject::Destroy(outer);
    Step();
  }
}

}  // namespace
}  // namespace Quenfold::BoardTest
