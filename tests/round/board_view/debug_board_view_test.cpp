/*
 * Checks the debug board view, where a face-down card shows its face with an overlay and a label
 * on it, and the card-count labels that a development build puts on the draw and discard piles.
 * The tests open a scene with OpenBoard or OpenIn, then compare what the views show with the
 * model's piles. The build flag and the labels' switch are static and outlive a scene, so the
 * label fixture puts both back. Label text changes with a frame, which is why a step comes between
 * an action and the check of its text.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/cards/pile.h"
#include "board/debug/pile_view_debug_count.h"
#include "board/model/move_payload.h"
#include "board_view/views/card_view.h"
#include "board_view/views/debug_solitaire_board_view.h"
#include "board_view/views/pile_view.h"
#include "board_view/views/pile_view_height_calculator.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "round/board_view/board_view_fixture.h"
#include "round/debug/board_test_scene_game.h"

namespace Quenfold::BoardViewTest {
namespace {

using BoardV2::MovePayload;
using BoardV2::Test::PileViewDebugCount;

// The board scene on the developers' debug board view, or on the plain one.
class DebugBoardTest : public BoardSceneTest {
 protected:
  // Unlike Open, this lets the test choose the board view and does not check that the round is
  // dealt. The deal is fixed at 1, so the piles start the same in each test here.
  void OpenBoard(bool debugBoard) {
    BoardV2::Test::BoardTestSceneGame::CreateScene(1, debugBoard);
    Step(8);
    game = BoardV2::Test::BoardTestSceneGame::instance();
    ASSERT_NE(game, nullptr);
  }
  // Gives null when the card's view is of another class, which the plain-board test relies on.
  // ViewOf dereferences its result, so the card must have a view.
  DebugPlayingCardView* DebugView(const CardPtr& card) { return dynamic_cast<DebugPlayingCardView*>(&ViewOf(card)); }
  // Reads the sprite that is really on the background, so the answer does not depend on the
  // model's face or on what the view was last told to show.
  static bool ShowsFace(const PlayingCardView& view) {
    return view.background->GetSprite()->GetKind() == platform::Sprite::Kind::CardFace;
  }
  static bool Shown(platform::Graphic* part) { return part->GetSceneObject()->ActiveSelf(); }
};

TEST_F(DebugBoardTest, EveryCardShowsItsFaceAndOnlyFaceDownOnesTheirOverlayAndLabel) {
  OpenBoard(true);
  ASSERT_NE(dynamic_cast<DebugSolitaireBoardView*>(&View()), nullptr);
  for (const CardPtr& card : State().GetAllCards()) {
    SCOPED_TRACE(card->ToString());
    DebugPlayingCardView* view = DebugView(card);
    ASSERT_NE(view, nullptr);
    // AsPlayingCardView answers for the exact class only: null for the derived debug view here,
    // the view itself on a plain board. Code that wants the debug class has to cast, as DebugView
    // does.
    EXPECT_EQ(ViewOf(card).AsPlayingCardView(), nullptr) << "a debug card is not exactly a playing card's view";
    EXPECT_TRUE(ShowsFace(*view));
    // The kind check above would pass with another card's face too; this one ties the sprite to
    // the card.
    EXPECT_EQ(view->background->GetSprite(), view->GetCardFace());
    const bool down = card->face == Card::Face::Down;
    EXPECT_EQ(Shown(view->debugCardOverlay), down);
    EXPECT_EQ(Shown(view->debugCardText), down);
  }
}

TEST_F(DebugBoardTest, ForcingAFaceShowsTheFaceEitherWayAndEmptiesTheLabel) {
  OpenBoard(true);
  const CardPtr hidden = Tableau(6).cards.front();
  ASSERT_EQ(hidden->face, Card::Face::Down);
  DebugPlayingCardView& view = *DebugView(hidden);
  view.SetCardText("7");
  EXPECT_EQ(view.debugCardText->GetText(), "7");

  struct Case {
    const char* name;
    CardView::Face face;
    bool overlay;
  };
  const Case cases[] = {{"up", CardView::Face::Up, false}, {"down", CardView::Face::Down, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Filled again before each case, so that an empty label afterwards can only be the work of
    // ForceUIFace, not a leftover of the previous case.
    view.SetCardText("7");
    view.ForceUIFace(c.face);
    EXPECT_TRUE(ShowsFace(view));
    EXPECT_EQ(Shown(view.debugCardOverlay), c.overlay);
    EXPECT_EQ(Shown(view.debugCardText), c.overlay);
    EXPECT_EQ(view.debugCardText->GetText(), "");
    EXPECT_EQ(hidden->face, Card::Face::Down) << "the model keeps its face";
  }
}

TEST_F(DebugBoardTest, FaceDownCardsAreSpreadHalfACardApart) {
  OpenBoard(true);
  auto* calculator = dynamic_cast<DebugPileViewHeightCalculator*>(View().pileViewHeightCalculator());
  ASSERT_NE(calculator, nullptr);
  const float h = View().cardHeight;
  ASSERT_GT(h, 0.0f);
  const auto& positions = calculator->GetCardPositions(Tableau(6));
  // Six face-down cards and one face up: the pile fits the tableau area, so no tight layout.
  ASSERT_LE(calculator->GetPileHeight(Tableau(6)), calculator->maxPileHeight);
  // Positions run from the bottom card up and y falls by half a card each time. With h = 100 the
  // seven cards lie at 0, -50, -100 and so on to -300 from the first. The gap at i = 6, between
  // the last face-down card and the face-up one, is half a card as well.
  for (int i = 1; i < 7; ++i) EXPECT_NEAR(positions[i].y - positions[i - 1].y, -0.5f * h, 0.01f) << i;
}

TEST_F(DebugBoardTest, APlainBoardsCardIsAPlayingCardsViewAndNoDebugCard) {
  OpenBoard(false);
  const CardPtr card = Tableau(0).cards.back();
  EXPECT_EQ(ViewOf(card).AsPlayingCardView(), &ViewOf(card));
  EXPECT_EQ(DebugView(card), nullptr);
  EXPECT_EQ(ViewOf(card).AsLightCardView(), nullptr);
}

// ---- The card-count label ----

class PileCountTest : public DebugBoardTest {
 protected:
  // The destructor runs after TearDown, so the scene is already torn down when the flag goes back.
  // Without the reset of labelsShown a test that ends with the labels on would break the next one,
  // which expects them to start empty.
  ~PileCountTest() override {
    platform::Application::SetDebugBuildForTests(debugBefore_);
    PileViewDebugCount::labelsShown = false;
  }
  // The flag has to be set before the scene is created, since it decides whether the piles get
  // labels as the board comes up.
  void OpenIn(bool debugBuild) {
    platform::Application::SetDebugBuildForTests(debugBuild);
    OpenBoard(false);
    Step();
  }
  // Null stands for no view, no label, or a label that is waiting to be destroyed. Such a label is
  // still a child until the frame ends, so Find alone would report it as present.
  static PileViewDebugCount* LabelOf(PileView* view) {
    platform::SceneObject* label = view ? view->GetSceneObject()->Find(PileView::kDebugCountName) : nullptr;
    return label && !label->IsPendingDestroy() ? label->GetComponent<PileViewDebugCount>() : nullptr;
  }

 private:
  // Read while the fixture is constructed, before OpenIn can change the flag, so the destructor
  // restores the value the test found.
  bool debugBefore_ = platform::Application::IsDebugBuild();
};

TEST_F(PileCountTest, TheDrawAndDiscardPilesOfADevelopmentBuildShowTheirCardCountsOnceSwitchedOn) {
  OpenIn(true);
  PileViewDebugCount* draw = LabelOf(View().GetPileView(&Draw()));
  PileViewDebugCount* discard = LabelOf(View().GetPileView(&Discard()));
  ASSERT_NE(draw, nullptr);
  ASSERT_NE(discard, nullptr);
  // Off at start: over the board's buttons they would hide them.
  EXPECT_EQ(draw->Shown(), "");
  EXPECT_EQ(discard->Shown(), "");
  // Flips one switch shared by all labels. The texts follow in the next frame, hence the step
  // before they are read.
  PileViewDebugCount::ToggleAll();
  Step();
  EXPECT_EQ(draw->Shown(), std::to_string(Draw().Count()));
  EXPECT_EQ(discard->Shown(), "0");
  // Above the pile, last among its children.
  platform::SceneObject* label = draw->GetSceneObject();
  EXPECT_EQ(label->SiblingIndex(), static_cast<int>(label->Parent()->ChildCount()) - 1);
  EXPECT_FLOAT_EQ(label->GetComponent<platform::RectTransform>()->AnchoredPosition().y, 150.0f);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(LabelOf(View().GetPileView(&Tableau(i))), nullptr) << i;
  for (const PilePtr& foundation : State().GetFoundations()) EXPECT_EQ(LabelOf(View().GetPileView(foundation.get())), nullptr);

  // A draw moves one card over; the labels follow at the end of the frame.
  const int before = Draw().Count();
  ASSERT_TRUE(Board().ProcessMovePayload(*MovePayload::CardTap(Draw().cards.back())));
  Settle();
  EXPECT_EQ(draw->Shown(), std::to_string(before - 1));
  EXPECT_EQ(discard->Shown(), "1");

  // Toggled off every label is empty, and on again it counts.
  PileViewDebugCount::ToggleAll();
  Step();
  EXPECT_EQ(draw->Shown(), "");
  EXPECT_EQ(discard->Shown(), "");
  PileViewDebugCount::ToggleAll();
  Step();
  EXPECT_EQ(discard->Shown(), "1");

  // A label made while they are on (the next round's) counts at once.
  View().GetPileView(&Discard())->AddDebugCount();
  // The frame removes the replaced label and lets the new one write its count. `discard` still
  // points to the old label, so the new one has to be looked up.
  Step();
  PileViewDebugCount* next = LabelOf(View().GetPileView(&Discard()));
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->Shown(), "1");
}

// The labels' hook sleeps while every count holds; after every frame a label must still show what
// one that counts every frame would: through draws, the deck turned over, the discard played on,
// cards taken and put back by the model alone (no view moves) and toggles.
TEST_F(PileCountTest, ALabelOfASteadySceneShowsWhatOneCountingEveryFrameWould) {
  OpenIn(true);
  PileViewDebugCount* draw = LabelOf(View().GetPileView(&Draw()));
  PileViewDebugCount* discard = LabelOf(View().GetPileView(&Discard()));
  ASSERT_NE(draw, nullptr);
  ASSERT_NE(discard, nullptr);
  PileViewDebugCount::ToggleAll();
  bool on = true;
  // The expected text is worked out anew from the model after each frame, so a label that lags by
  // a single frame fails. `on` is captured by reference and must be changed together with each
  // ToggleAll.
  auto frames = [&](const std::string& step, int count) {
    for (int frame = 0; frame < count; ++frame) {
      Step();
      EXPECT_EQ(draw->Shown(), on ? std::to_string(Draw().Count()) : "") << step << ", frame " << frame;
      EXPECT_EQ(discard->Shown(), on ? std::to_string(Discard().Count()) : "") << step << ", frame " << frame;
    }
  };
  frames("at rest", 30);
  // Keeps hold of the bottom card while it is out of the pile, so that the same card can go back
  // to index 0. The pile is edited directly and no move is processed, so the label has to notice
  // the changed count by itself.
  CardPtr lowest = Draw().cards[0];
  Draw().RemoveCardAtIndex(0);
  frames("the model alone took a card", 3);
  Draw().cards.insert(Draw().cards.begin(), lowest);
  frames("the model alone put it back", 3);
  const int deck = Draw().Count();
  // One pass more than the deck has cards: with 24, passes 0 to 23 draw one card each, and pass 24
  // finds the pile empty and sends ResetDrawDeck. Cards played from the discard in between do not
  // change the number of draws.
  for (int i = 0; i <= deck; ++i) {
    MovePayload* move = Draw().Count() > 0 ? MovePayload::CardTap(Draw().cards.back()) : MovePayload::ResetDrawDeck();
    Board().ProcessMovePayload(*move);
    frames(Draw().Count() > 0 ? "a draw" : "the deck turned over", 40);
    // The discard's top card played on where it fits, when it fits.
    if (i % 3 == 0 && Discard().Count() > 0) {
      // Tried on passes 0, 3, 6 and so on. The move may be refused, so its result is not asserted;
      // the labels must agree with the model either way.
      Board().ProcessMovePayload(*MovePayload::CardTap(Discard().cards.back()));
      frames("the discard's top tapped", 40);
    }
  }
  PileViewDebugCount::ToggleAll();
  on = false;
  frames("toggled off", 3);
  PileViewDebugCount::ToggleAll();
  on = true;
  frames("toggled on", 3);
}

TEST_F(PileCountTest, AReleasedPileViewLosesItsLabel) {
  OpenIn(true);
  PileView* draw = View().GetPileView(&Draw());
  PileViewDebugCount* label = LabelOf(draw);
  ASSERT_NE(label, nullptr);
  draw->ReleaseObject();
  // Unbound and out of sight at once, destroyed at the end of the frame.
  EXPECT_EQ(label->BoundPile(), nullptr);
  EXPECT_FALSE(label->GetSceneObject()->ActiveSelf());
  // The object is still a child at this point, but LabelOf passes over one that is due for
  // destruction.
  EXPECT_EQ(LabelOf(draw), nullptr);
  Step();
  // Asks Find directly, because LabelOf would also give null for a label still waiting to be
  // destroyed and so could not show that the object is gone.
  EXPECT_EQ(draw->GetSceneObject()->Find(PileView::kDebugCountName), nullptr);
}

TEST_F(PileCountTest, APlayersBuildPutsNoLabelOnAnyPile) {
  OpenIn(false);
  EXPECT_EQ(LabelOf(View().GetPileView(&Draw())), nullptr);
  EXPECT_EQ(LabelOf(View().GetPileView(&Discard())), nullptr);
}

TEST_F(PileCountTest, ALabelAskedToSitBelowSitsBelowAndOnlyAttachedDeckPilesGetOne) {
  OpenIn(true);
  PileView* discard = View().GetPileView(&Discard());
  // Set before AddDebugCount, so that the label replacing the one from OpenIn is placed by it: at
  // -150 instead of 150.
  discard->debugBelow = true;
  discard->AddDebugCount();
  Step();
  PileViewDebugCount* label = LabelOf(discard);
  ASSERT_NE(label, nullptr);
  EXPECT_FLOAT_EQ(label->GetSceneObject()->GetComponent<platform::RectTransform>()->AnchoredPosition().y, -150.0f);
  int labels = 0;
  // Find returns a single object and could not reveal a duplicate, so the children are counted,
  // leaving out those due for destruction.
  for (const auto& child : discard->GetSceneObject()->Children()) {
    labels += child->Name() == PileView::kDebugCountName && !child->IsPendingDestroy() ? 1 : 0;
  }
  EXPECT_EQ(labels, 1) << "a second label replaces the first";
  PileView* tableau = View().GetPileView(&Tableau(0));
  // This view does have a pile, but a tableau one, so the call adds nothing.
  tableau->AddDebugCount();
  EXPECT_EQ(LabelOf(tableau), nullptr);
}

}  // namespace
}  // namespace Quenfold::BoardViewTest
