/*
 * Checks how a card view mirrors its card. Most changes in the card only set a dirty flag and the
 * next frame redraws, while a turn with animation delays the new face until the card is edge-on.
 * Moves between piles reach the view as a start event, which may turn the card, flip the view or
 * make it grow and shrink. Attaching binds the view to a card, and disabling, attaching another
 * card or releasing ends the listening.
 */
#include "classic_board/views/card_view_model.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "board/model/board_channel_classic.h"
#include "classic_board/card.h"
#include "classic_board/card_pile_model.h"
#include "classic_board/views/card_pile_view_model.h"
#include "classic_board/views/card_view_attributes.h"
#include "core/util/exceptions.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "support/core_fixture.h"

namespace Quenfold {
namespace {

using RAVazuruzud::Card;
using RAVazuruzud::CardSuit;
using RAVazuruzud::CardValue;
using Kind = platform::Sprite::Kind;

class CardViewModelTest : public CoreTest {
 protected:
  // Builds the template by hand; naming a child in missing leaves it out, which the view reports
  // with an exception. The alpha of 0.3 lets a later 1 prove a reset.
  CardViewModel* MakeView(const std::string& missing = "") {
    platform::SceneObject* object = platform::CreateUiObject("Card");
    object->AddComponent<platform::CanvasGroup>()->SetAlpha(0.3f);
    object->AddComponent<RAVazuruzud::CardViewAttributes>();
    for (const char* part : {"Image", "Text", "Highlight", "CardTrailStars"}) {
      if (missing == part) continue;
      platform::SceneObject* child = platform::CreateUiObject(part, object);
      if (std::string(part) == "Image") child->AddComponent<platform::Image>();
      if (std::string(part) == "Text") child->AddComponent<platform::Text>();
    }
    auto* view = object->AddComponent<CardViewModel>();
    view->notInteractable = platform::CreateUiObject("NotInteractable", object);
    return view;
  }
  // A pile view holding the card view.
  CardPileViewModel* PutInPile(CardViewModel* view, CardPileModel& pile) {
    auto* pileView = platform::CreateUiObject("Pile")->AddComponent<CardPileViewModel>();
    pileView->AttachModel(&pile);
    // The card has to be attached to the view already, because it is taken from there, and it
    // enters the model before the view enters the pile view.
    pile.AddCard(view->GetCard());
    pileView->AddCardView(view);
    return pileView;
  }
  // Tells front from back by the kind of sprite, whatever the suit and value.
  Kind Shown(CardViewModel* view) { return view->ui_img.Get()->GetSprite()->GetKind(); }
  // Advances the engine in one tick of the given length, to land at a chosen moment of an
  // animation; Step goes by frames.
  void Run(float seconds) { engine().Tick(seconds); }
  // The tests pass this event straight to the view's handler, so no bus is involved.
  static BoardChannel::MoveCardsFromPileToPileStart MoveStart(CardPileModel& from, CardPileModel& to, float seconds) {
    BoardChannel::MoveCardsFromPileToPileStart e;
    e.fromPile = &from;
    e.toPile = &to;
    e.animationDuration = seconds;
    return e;
  }
};

TEST_F(CardViewModelTest, TheRedrawShowsFaceValueColourHighlightAndMark) {
  struct Case {
    const char* name;
    bool faceUp;
    bool interactable;
    CardPileType pile;
    bool highlighted;
    bool markShown;
  };
  // The mark needs all three conditions: face up, not interactable and on a tableau. The
  // foundation case differs from the second one in its pile and shows no mark.
  const Case cases[] = {
      {"a face-down card on a tableau", false, false, CardPileType::Pile, false, false},
      {"a blocked face-up card on a tableau", true, false, CardPileType::Pile, true, true},
      {"a free face-up card on a tableau", true, true, CardPileType::Pile, false, false},
      {"a blocked face-up card on a foundation", true, false, CardPileType::Foundation, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Card card(CardSuit::HEART, CardValue::QUEEN);
    if (c.faceUp) card.TurnFaceUp(false);
    card.IsInteractable(c.interactable);
    if (c.highlighted) card.SetHighlight(RAVazuruzud::CardHighlight::HIGHLIGHTED);
    CardViewModel* view = MakeView();
    view->AttachModel(&card);
    CardPileModel pile(c.pile);
    PutInPile(view, pile);
    // The mark depends on the pile, so the view is redrawn after it has been put there rather than
    // relying on the drawing made at attachment.
    view->UpdateUINow();
    platform::Text* text = view->ui_txt.Get();
    EXPECT_EQ(view->GetSceneObject()->Name(), card.ToString());
    EXPECT_EQ(Shown(view), c.faceUp ? Kind::CardFace : Kind::CardBack);
    EXPECT_EQ(text->Enabled(), c.faceUp);
    EXPECT_EQ(text->GetText(), c.faceUp ? "Q" : "");
    EXPECT_EQ(text->GetColor(), RAVazuruzud::CardViewAttributes::GetCardColor(card));
    EXPECT_EQ(view->ui_highlight.Get()->ActiveSelf(), c.highlighted);
    EXPECT_EQ(view->notInteractable.Get()->ActiveSelf(), c.markShown);
    EXPECT_EQ(view->ui_canvas_group.Get()->Alpha(), 1.0f);
    view->GetSceneObject()->SetParent(nullptr);
  }
}

TEST_F(CardViewModelTest, ChangesOnlyMarkTheViewAndTheNextFrameRedraws) {
  Card card(CardSuit::SPADE, CardValue::TWO);
  card.TurnFaceUp(false);
  CardViewModel* view = MakeView();
  view->AttachModel(&card);
  // Lets any redraw left over from attaching pass, so the flag checked next comes from the value
  // change alone.
  Step();
  card.Value(CardValue::NINE);
  EXPECT_TRUE(view->uiDirty);
  EXPECT_EQ(view->ui_txt.Get()->GetText(), "2");
  Step();
  EXPECT_FALSE(view->uiDirty);
  EXPECT_EQ(view->ui_txt.Get()->GetText(), "9");
  // The trail follows at once, without a redraw.
  card.SetStarsTrail(RAVazuruzud::CardStarsTrail::STARS_TRAIL_ENABLED);
  EXPECT_TRUE(view->ui_card_stars_trail.Get()->ActiveSelf());
  EXPECT_FALSE(view->uiDirty);
  // A disabled view stops listening; enabling it again listens again.
  view->SetEnabled(false);
  // The card itself does change while the view is deaf, so setting it back after enabling is again
  // a real change.
  card.SetHighlight(RAVazuruzud::CardHighlight::HIGHLIGHTED);
  EXPECT_FALSE(view->uiDirty);
  view->SetEnabled(true);
  card.SetHighlight(RAVazuruzud::CardHighlight::NOT_HIGHLIGHTED);
  EXPECT_TRUE(view->uiDirty);
  // A new card leaves the old one unheard.
  Card other(CardSuit::CLUB, CardValue::FIVE);
  // Attaching also clears the flag left set above; that it stays clear after the old card changes
  // shows the view no longer listens to it.
  view->AttachModel(&other);
  card.Value(CardValue::KING);
  EXPECT_FALSE(view->uiDirty);
}

TEST_F(CardViewModelTest, AMalformedTemplateOrNoCardRaises) {
  const std::pair<const char*, const char*> cases[] = {
      {"Image", "CardViewModel malformed prefab, no Image child"},
      {"Text", "CardViewModel malformed prefab, no Text child"},
      {"Highlight", "CardViewModel malformed prefab, no Highlight child"},
      {"CardTrailStars", "CardViewModel malformed prefab, no CardTrailStars child"},
  };
  for (const auto& [missing, message] : cases) {
    SCOPED_TRACE(missing);
    Card card;
    EXPECT_THROW(
        {
          try {
            MakeView(missing)->AttachModel(&card);
          } catch (const Exception& e) {
            EXPECT_STREQ(e.what(), message);
            // Rethrown so that EXPECT_THROW also sees the exception: the inner block checks the
            // text, the outer one that something was thrown and its type.
            throw;
          }
        },
        Exception);
  }
  try {
    // A complete template without a card: redrawing raises instead of drawing an empty card.
    MakeView()->UpdateUINow();
    ADD_FAILURE() << "no exception";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "Cannot update UI because no model card");
  }
}

TEST_F(CardViewModelTest, AnAnimatedTurnShowsTheNewFaceAtTheTurnOfTheFlip) {
  Card card(CardSuit::DIAMOND, CardValue::ACE);
  CardViewModel* view = MakeView();
  view->AttachModel(&card);
  card.TurnFaceUp(true);
  // The first half of the flip lasts 0.135 s and turns the view from 0 to -90 degrees, so at 0.13
  // s it stands near -86.7 and must still show the back.
  Run(0.13f);
  EXPECT_TRUE(view->flipAnimationInprogress);
  EXPECT_EQ(Shown(view), Kind::CardBack);
  EXPECT_NEAR(view->GetSceneObject()->GetTransform().LocalEulerAngles().y, -90.0f * 0.13f / 0.135f, 0.5f);
  // Now 0.14 s in, just past the halfway point. The flag is already cleared, but the face itself
  // waits for the redraw in the frame that follows.
  Run(0.01f);
  EXPECT_FALSE(view->flipAnimationInprogress);
  Step();
  EXPECT_EQ(Shown(view), Kind::CardFace);
  // Enough for the second half to finish, which brings the angle back to 0 and leaves no animation
  // behind.
  Run(0.16f);
  EXPECT_TRUE(view->runningAnimations.empty());
  EXPECT_NEAR(view->GetSceneObject()->GetTransform().LocalEulerAngles().y, 0.0f, 0.01f);
  // A turn without animation changes the face at the next frame.
  Card other(CardSuit::CLUB, CardValue::TWO);
  view->AttachModel(&other);
  other.TurnFaceUp(false);
  // Even without animation the turn goes through the dirty flag, so the back stays until the next
  // frame.
  EXPECT_EQ(Shown(view), Kind::CardBack);
  Step();
  EXPECT_EQ(Shown(view), Kind::CardFace);
  EXPECT_TRUE(view->runningAnimations.empty());
}

TEST_F(CardViewModelTest, ADrawTurnsTheModelUpAtOnceButShowsTheBackUntilTheTurn) {
  CardPileModel draw(CardPileType::Deck_Draw);
  CardPileModel discard(CardPileType::Deck_Discard);
  Card card(CardSuit::CLUB, CardValue::SEVEN);
  CardViewModel* view = MakeView();
  view->AttachModel(&card);
  view->AtMoveCardsFromPileToPileStart(MoveStart(draw, discard, 0.3f));
  EXPECT_TRUE(card.IsFaceUp());
  // Two frames give a pending redraw every chance to run; the back must survive them although the
  // model is face up already.
  Step(2);
  EXPECT_EQ(Shown(view), Kind::CardBack);
  Run(0.12f);
  Step();
  EXPECT_EQ(Shown(view), Kind::CardFace);
  // The deck turned over: the card goes face down.
  view->AtMoveCardsFromPileToPileStart(MoveStart(discard, draw, 0.3f));
  EXPECT_TRUE(card.IsFaceDown());
  Run(0.3f);
  Step();
  EXPECT_EQ(Shown(view), Kind::CardBack);
}

TEST_F(CardViewModelTest, ALandingOnAFoundationGrowsAndShrinks) {
  CardPileModel tableau(CardPileType::Pile);
  CardPileModel foundation(CardPileType::Foundation);
  Card card(CardSuit::HEART, CardValue::ACE);
  CardViewModel* view = MakeView();
  view->AttachModel(&card);
  // The card starts face down and nothing in the test turns it, so finding it face up below is the
  // work of this handler.
  view->AtMoveCardsFromPileToPileStart(MoveStart(tableau, foundation, 0.6f));
  const platform::Transform& transform = view->GetSceneObject()->GetTransform();
  // With a duration of 0.6 s the peak of 1.5 comes at 0.27 s, 45% of the way. The shrink takes the
  // remaining 0.33 s, so 0.165 s later the scale is halfway back at 1.25, and at 0.605 s it is 1
  // again.
  Run(0.27f);
  EXPECT_NEAR(transform.LocalScale().x, 1.5f, 0.01f);
  EXPECT_TRUE(card.IsFaceUp());
  Run(0.165f);
  EXPECT_NEAR(transform.LocalScale().x, 1.25f, 0.01f);
  Run(0.17f);
  EXPECT_NEAR(transform.LocalScale().x, 1.0f, 0.01f);
  EXPECT_TRUE(view->runningAnimations.empty());
  // Other moves play nothing.
  view->AtMoveCardsFromPileToPileStart(MoveStart(foundation, tableau, 0.6f));
  EXPECT_TRUE(view->runningAnimations.empty());
}

TEST_F(CardViewModelTest, AReleaseMidFlipCompletesTheFlipAndUnbinds) {
  Card card(CardSuit::SPADE, CardValue::KING);
  CardViewModel* view = MakeView();
  view->AttachModel(&card);
  card.TurnFaceUp(true);
  // Well inside the first half, so the callback that marks the view for redrawing has not run when
  // the release comes.
  Run(0.05f);
  view->ui_canvas_group.Get()->SetAlpha(0.4f);
  // Release finishes the flip instead of dropping it: the angle ends at 0 rather than partway, and
  // the next card to use this view does not inherit a tilt or the alpha of 0.4.
  view->ReleaseObject();
  EXPECT_FALSE(view->flipAnimationInprogress);
  EXPECT_TRUE(view->uiDirty);  // the first half's callback ran
  EXPECT_TRUE(view->runningAnimations.empty());
  EXPECT_EQ(view->GetCard(), nullptr);
  EXPECT_EQ(view->ui_canvas_group.Get()->Alpha(), 1.0f);
  EXPECT_NEAR(view->GetSceneObject()->GetTransform().LocalEulerAngles().y, 0.0f, 0.01f);
}

}  // namespace
}  // namespace Quenfold
