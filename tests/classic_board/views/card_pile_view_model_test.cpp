/*
 * Checks how a pile view lays out, orders and releases the card views under it. The fixture builds
 * cards, a pile model and the views as plain scene objects; a card goes into the model first and
 * its view is then added to the pile view, which looks up its place in the model. Column steps are
 * class-wide values that a squeezing column changes, so they are reset around each test. The rest
 * covers the next free position, the bounds of the free run, the empty-pile letter and draw input,
 * and the highlight.
 */
#include "classic_board/views/card_pile_view_model.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "classic_board/card.h"
#include "classic_board/card_pile_model.h"
#include "classic_board/views/card_view_attributes.h"
#include "classic_board/views/card_view_model.h"
#include "classic_board/views/draw_touch_input.h"
#include "core/util/exceptions.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/core_fixture.h"

namespace Quenfold {
namespace {

using RAVazuruzud::Card;
using RAVazuruzud::CardSuit;
using RAVazuruzud::CardValue;

// How a card of a test pile starts: face down, face up but blocked, or free.
enum class State { Down, Blocked, Free };

class CardPileViewTest : public CoreTest {
 protected:
  static constexpr float kHeight = 200.0f;

  // The vertical steps are static, so without a reset on both sides the squeezed values of one
  // test would shift the expected positions of the next.
  CardPileViewTest() { CardPileViewBehaviourPile::ResetForTests(); }
  ~CardPileViewTest() override { CardPileViewBehaviourPile::ResetForTests(); }

  CardViewModel* MakeCardView(Card* card) {
    platform::SceneObject* object = platform::CreateUiObject("Card");
    // The card height enters the results: it is the last 200 of the visible bounds and part of
    // what the squeezing column reserves.
    platform::RectTransform::Of(object)->SetSizeDelta({140.0f, kHeight});
    object->AddComponent<platform::CanvasGroup>();
    object->AddComponent<RAVazuruzud::CardViewAttributes>();
    // A card view raises an exception when one of these children is absent, so all four are made
    // even though the pile tests look at none of them.
    for (const char* part : {"Image", "Text", "Highlight", "CardTrailStars"}) {
      platform::SceneObject* child = platform::CreateUiObject(part, object);
      if (std::string(part) == "Image") child->AddComponent<platform::Image>();
      if (std::string(part) == "Text") child->AddComponent<platform::Text>();
    }
    auto* view = object->AddComponent<CardViewModel>();
    view->AttachModel(card);
    return view;
  }
  // A pile view under a holder that has the letter text, with a draw input.
  CardPileViewModel* MakePileView(CardPileModel& model) {
    platform::SceneObject* holder = platform::CreateUiObject("Holder");
    // The letter is a sibling of the pile object, not its child. Both letter and input are
    // overwritten by each call, so after a second pile is made they refer to the newest one.
    letter = platform::CreateUiObject("LetterText", holder)->AddComponent<platform::Text>();
    platform::SceneObject* object = platform::CreateUiObject("PileView", holder);
    platform::CreateUiObject("Container", object);
    input = object->AddComponent<DrawTouchInput>();
    auto* view = object->AddComponent<CardPileViewModel>();
    view->AttachModel(&model);
    view->canArrangeCards = true;
    return view;
  }
  // Cards of the given states in the model and their views in the pile view.
  CardPileViewModel* Fill(CardPileModel& model, const std::vector<State>& states) {
    CardPileViewModel* pileView = MakePileView(model);
    for (State state : states) {
      // Cards are held by pointer so that their addresses survive the growth of the vector; the
      // model and the views keep raw pointers to them. Suit and value are the same throughout
      // because only the state affects the layout.
      cards.push_back(std::make_unique<Card>(CardSuit::SPADE, CardValue::ACE));
      Card* card = cards.back().get();
      if (state != State::Down) card->TurnFaceUp(false);
      card->IsInteractable(state == State::Free);
      // The model must hold the card before its view is added, since a view whose card the model
      // lacks is put on top instead of at its index.
      model.cards.push_back(card);
      pileView->AddCardView(MakeCardView(card));
    }
    return pileView;
  }
  static std::vector<float> Ys(const CardPileViewModel& pile) {
    std::vector<float> ys;
    // Local positions, hence relative to the container; index 0 is the bottom card of the pile.
    for (const CardViewModel* view : pile.cardViews) ys.push_back(view->GetSceneObject()->GetTransform().LocalPosition().y);
    return ys;
  }

  std::vector<std::unique_ptr<Card>> cards;
  platform::Text* letter = nullptr;
  DrawTouchInput* input = nullptr;
};

TEST_F(CardPileViewTest, ColumnsFanOutByCardState) {
  using S = State;
  struct Case {
    const char* name;
    CardPileType type;
    std::vector<State> states;
    std::vector<float> ys;
  };
  // A face-down card is followed by a step of 20, the lowest free card by 100 and a later free
  // card by 60. Three down and three free therefore give 0, -20, -40, -60, then -160 and -220.
  // Blocked cards step by 60 without the wider gap.
  const Case cases[] = {
      {"three down under three free", CardPileType::Pile, {S::Down, S::Down, S::Down, S::Free, S::Free, S::Free},
       {0, -20, -40, -60, -160, -220}},
      {"one down under three free", CardPileType::Pile, {S::Down, S::Free, S::Free, S::Free}, {0, -20, -120, -180}},
      {"blocked face-up cards take the blocked step", CardPileType::Pile, {S::Down, S::Blocked, S::Blocked, S::Free},
       {0, -20, -80, -140}},
      {"a moving pile has no wider gap", CardPileType::Moving, {S::Free, S::Free, S::Free}, {0, -60, -120}},
      {"a foundation stacks", CardPileType::Foundation, {S::Free, S::Free, S::Free}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CardPileModel model(c.type);
    CardPileViewModel* pile = Fill(model, c.states);
    const std::vector<float> ys = Ys(*pile);
    ASSERT_EQ(ys.size(), c.ys.size());
    for (std::size_t i = 0; i < ys.size(); ++i) EXPECT_NEAR(ys[i], c.ys[i], 0.001f) << i;
    // Sibling order decides what is drawn over what, so a card higher in the pile must come later
    // among the siblings.
    for (std::size_t i = 0; i < pile->cardViews.size(); ++i)
      EXPECT_EQ(pile->cardViews[i]->GetSceneObject()->SiblingIndex(), static_cast<int>(i));
  }
}

TEST_F(CardPileViewTest, TheSqueezingColumnFitsItsMaximumHeight) {
  CardPileModel model(CardPileType::Pile);
  // The resize keeps the six face-down cards and appends eight free ones, fourteen in all.
  std::vector<State> states(6, State::Down);
  states.resize(14, State::Free);
  CardPileViewModel* pile = MakePileView(model);
  // Set before the first card arrives, which is why this test does not use Fill: that helper
  // creates the pile view and adds the cards in one go.
  pile->SetNewBehaviourDynamic(700.0f, false);
  for (State state : states) {
    cards.push_back(std::make_unique<Card>());
    if (state == State::Free) {
      cards.back()->TurnFaceUp(false);
      cards.back()->IsInteractable(true);
    }
    model.cards.push_back(cards.back().get());
    pile->AddCardView(MakeCardView(cards.back().get()));
  }
  auto* squeeze = dynamic_cast<CardPileViewBehaviourPileDynamic*>(pile->Behaviour());
  // Stops the test here if the behaviour is of another type, because the lines below dereference
  // the pointer.
  ASSERT_NE(squeeze, nullptr);
  // Six face-down cards at the squeezed step of 10 take 60, and the gap after the lowest free card
  // takes another 60. With the card height of 200 that leaves 700 - 200 - 60 - 60 = 380 for the
  // other face-up cards.
  EXPECT_FLOAT_EQ(squeeze->heightReservedForFaceDown, 60.0f);
  EXPECT_FLOAT_EQ(squeeze->heightReservedForSelected, 60.0f);
  EXPECT_FLOAT_EQ(squeeze->heightReservedForAllFaceUpNotSelected, 380.0f);
  EXPECT_FLOAT_EQ(CardPileViewBehaviourPile::cardDownYOffsetPX, -10.0f);
  // 380 shared by the seven free cards above the lowest one gives 54.2857 each.
  EXPECT_NEAR(CardPileViewBehaviourPile::cardUpYOffsetPX, -54.2857f, 0.001f);
  const std::vector<float> ys = Ys(*pile);
  EXPECT_FLOAT_EQ(ys[6], -60.0f);
  EXPECT_FLOAT_EQ(ys[7], -120.0f);
  // From index 7 to index 13 there are six steps, so the top card lies near -445.7 and its lower
  // edge near -645.7, inside the 700 allowed.
  EXPECT_NEAR(ys.back(), -120.0f - 6.0f * 380.0f / 7.0f, 0.01f);
}

TEST_F(CardPileViewTest, TheNextCardPositionCountsCardsInTransit) {
  struct Case {
    const char* name;
    CardPileType type;
    int inTransit;
    int movingCount;
    float y;
  };
  // The two cards with views lie at 0 and -20, and the wide gap puts the next one at -120. With
  // two in transit and one of them in the incoming pile, one card is still ahead, which moves the
  // answer one step of 60 further to -180.
  const Case cases[] = {
      {"nothing in transit", CardPileType::Pile, 0, 0, -120.0f},
      {"two in transit, one of them in the incoming pile", CardPileType::Pile, 2, 1, -180.0f},
      {"a stack always answers its origin", CardPileType::Deck_Discard, 2, 0, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CardPileModel model(c.type);
    CardPileViewModel* pile = Fill(model, {State::Down, State::Free});
    for (int i = 0; i < c.inTransit; ++i) {
      cards.push_back(std::make_unique<Card>());
      cards.back()->TurnFaceUp(false);
      cards.back()->IsInteractable(true);
      // These cards join the model but get no view, so the flag and the model are the only signs
      // of them and the pile still has two card views.
      cards.back()->hasViewInTransit = true;
      model.cards.push_back(cards.back().get());
    }
    const platform::Vector3 world = pile->GetNextVisibleCardPosition(c.movingCount);
    // The method answers in world space, so the expected local point is taken through the
    // container's transform first.
    const platform::Vector3 expected = pile->container()->GetTransform().TransformPoint({0.0f, c.y, 0.0f});
    EXPECT_NEAR(world.y, expected.y, 0.01f);
    EXPECT_NEAR(world.x, expected.x, 0.01f);
  }
}

TEST_F(CardPileViewTest, VisibleCardsBoundsCoverTheFreeRun) {
  CardPileModel model(CardPileType::Pile);
  CardPileViewModel* pile = Fill(model, {State::Down, State::Free, State::Free, State::Free});
  // From the lowest free card (at -20) to the bottom of the top card (-180 - 200).
  CardViewBounds all = pile->GetVisibleCardsBounds(nullptr);
  EXPECT_FLOAT_EQ(all.size.y, 360.0f);
  EXPECT_FLOAT_EQ(all.size.x, 140.0f);
  // The centre lies halfway between -20 and -380, at -200 in the container's space.
  const platform::Vector3 centre = pile->container()->GetTransform().TransformPoint({0.0f, -200.0f, 0.0f});
  EXPECT_NEAR(all.center.y, centre.y, 0.01f);
  // From the given free card.
  EXPECT_FLOAT_EQ(pile->GetVisibleCardsBounds(pile->cardViews[2]).size.y, 260.0f);
  // A face-down card is not among them: the run starts at the lowest free card.
  EXPECT_FLOAT_EQ(pile->GetVisibleCardsBounds(pile->cardViews[0]).size.y, 360.0f);
  // The model holds one face-down card, not zero cards; with no free card the bounds collapse to
  // zero size at zero.
  CardPileModel empty(CardPileType::Pile);
  CardViewBounds none = Fill(empty, {State::Down})->GetVisibleCardsBounds(nullptr);
  EXPECT_EQ(none.size.y, 0.0f);
  EXPECT_EQ(none.center.y, 0.0f);
}

TEST_F(CardPileViewTest, AnEmptyTableauShowsItsLetterAndTakesTaps) {
  CardPileModel model(CardPileType::Pile);
  CardPileViewModel* pile = Fill(model, {});
  // No card was ever added here, so attaching the model alone must already set the letter and the
  // input.
  EXPECT_TRUE(letter->Enabled());
  EXPECT_TRUE(input->Enabled());
  cards.push_back(std::make_unique<Card>());
  model.cards.push_back(cards.back().get());
  CardViewModel* view = MakeCardView(cards.back().get());
  pile->AddCardView(view);
  EXPECT_FALSE(letter->Enabled());
  EXPECT_FALSE(input->Enabled());
  // The model is emptied before the view is removed, so both agree that the pile is empty when the
  // letter and input are looked at again.
  model.cards.clear();
  pile->RemoveCardView(view);
  EXPECT_TRUE(letter->Enabled());
  EXPECT_TRUE(input->Enabled());
  // The draw input is on for the draw pile, off for the discard pile, whatever they hold.
  CardPileModel draw(CardPileType::Deck_Draw);
  // Fill replaces the input member, so the checks below concern the new pile. The draw pile holds
  // a card and keeps its input on; the discard pile is empty and has it off.
  Fill(draw, {State::Down});
  EXPECT_TRUE(input->Enabled());
  CardPileModel discard(CardPileType::Deck_Discard);
  Fill(discard, {});
  EXPECT_FALSE(input->Enabled());
}

TEST_F(CardPileViewTest, AddingAndRemovingKeepsModelOrder) {
  CardPileModel model(CardPileType::Pile);
  CardPileViewModel* pile = Fill(model, {State::Down, State::Free});
  // A card inserted below the top goes to its index; one the model does not hold goes on top.
  cards.push_back(std::make_unique<Card>());
  // Index 1 lies between the two existing cards, so appending the view blindly would put it at
  // index 2.
  model.cards.insert(model.cards.begin() + 1, cards.back().get());
  CardViewModel* middle = MakeCardView(cards.back().get());
  pile->AddCardView(middle);
  EXPECT_EQ(pile->cardViews[1], middle);
  EXPECT_EQ(middle->GetSceneObject()->Parent(), pile->container());
  cards.push_back(std::make_unique<Card>());
  CardViewModel* stranger = MakeCardView(cards.back().get());
  pile->AddCardView(stranger);
  EXPECT_EQ(pile->GetLastCardView(), stranger);
  // A face change of a tableau card re-arranges the column.
  stranger->GetSceneObject()->GetTransform().SetLocalPosition({5.0f, 5.0f, 0.0f});
  // This is the card of the middle view, yet the check is on another view: a face change in one
  // card has to lay out the whole column, which returns the displaced x of 5 to 0.
  model.cards[1]->TurnFaceUp(false);
  EXPECT_EQ(stranger->GetSceneObject()->GetTransform().LocalPosition().x, 0.0f);
  // Through AddCardViews a foundation or discard pile turns the cards up; AddCardView keeps the face.
  CardPileModel foundation(CardPileType::Foundation);
  CardPileViewModel* home = MakePileView(foundation);
  cards.push_back(std::make_unique<Card>());
  Card* kept = cards.back().get();
  // The foundation model stays empty throughout, so both views are added as strangers and stack in
  // the order of the calls.
  home->AddCardView(MakeCardView(kept));
  EXPECT_TRUE(kept->IsFaceDown());
  cards.push_back(std::make_unique<Card>());
  Card* turned = cards.back().get();
  home->AddCardViews({MakeCardView(turned)});
  EXPECT_TRUE(turned->IsFaceUp());
  // Removing from a stack leaves the rest where it is.
  home->cardViews.front()->GetSceneObject()->GetTransform().SetLocalPosition({3.0f, 3.0f, 0.0f});
  home->RemoveCardView(home->GetLastCardView());
  EXPECT_EQ(home->cardViews.front()->GetSceneObject()->GetTransform().LocalPosition().x, 3.0f);
  // The model holds no cards here, so the count in the text is that of the card views.
  EXPECT_EQ(home->ToString(), "Card Pile View Foundation has 1 cards ");
}

TEST_F(CardPileViewTest, TheHighlightFollowsThePileAndReleaseNeedsAnEmptyPile) {
  CardPileModel model(CardPileType::Pile);
  CardPileViewModel* pile = MakePileView(model);
  pile->ui_highlight = platform::CreateUiObject("Highlight", pile->GetSceneObject());
  // Switched off first, so the active state seen after selecting can only come from the
  // highlighter.
  pile->ui_highlight.Get()->SetActive(false);
  auto* highlighter = pile->GetSceneObject()->AddComponent<CardPileHighlighter>();
  Step();
  highlighter->AtSelect();
  EXPECT_TRUE(pile->ui_highlight.Get()->ActiveSelf());
  highlighter->AtDeselect();
  EXPECT_FALSE(pile->ui_highlight.Get()->ActiveSelf());

  cards.push_back(std::make_unique<Card>());
  model.cards.push_back(cards.back().get());
  CardViewModel* view = MakeCardView(cards.back().get());
  pile->AddCardView(view);
  try {
    // A refused release must leave the pile bound, which the check on the model afterwards
    // confirms.
    pile->ReleaseObject();
    ADD_FAILURE() << "no exception";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "Cannot release PileVM because has cards in it");
  }
  EXPECT_EQ(pile->GetModel(), &model);
  // Moving the view out of the hierarchy is enough for the release to go through; the model still
  // holds the card and RemoveCardView is not called.
  view->GetSceneObject()->SetParent(nullptr);
  pile->ReleaseObject();
  EXPECT_EQ(pile->GetModel(), nullptr);
  EXPECT_FALSE(pile->canArrangeCards);
  EXPECT_TRUE(pile->cardViews.empty());
  EXPECT_EQ(pile->GetSceneObject()->Name(), "PileOutOfJob");
  try {
    // Release also drops the layout behaviour, so asking for a position before a new model is
    // attached raises an exception.
    pile->GetNextVisibleCardPosition(0);
    ADD_FAILURE() << "no exception";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "CVM no behaviour ");
  }
}

}  // namespace
}  // namespace Quenfold
