/*
 * Exercises the labels that show which card would fit on a pile after a failed touch. A touch or a
 * direct request goes out on the board's bus, the hint manager decides whether a label may appear,
 * and the tests look it up by pile in activeHints. Begin has to come first: it supplies the number
 * of rounds played, attaches the manager to a board view and starts the round. Labels come from an
 * object pool, so their return to it is checked as well.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "account/stats/stats_manager.h"
#include "board/model/board_channel_classic.h"
#include "classic_board/card.h"
#include "classic_board/card_hint_channel.h"
#include "classic_board/card_hints/card_hint_qf_module.h"
#include "classic_board/card_hints/card_hint_view_model.h"
#include "classic_board/card_hints/solitaire_board_card_hint.h"
#include "classic_board/model/card_rules_klondike.h"
#include "classic_board/model/solitaire_board_model_klondike.h"
#include "classic_board/views/card_view_model.h"
#include "classic_board/views/solitaire_board_view_model.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "round/game_channel.h"
#include "support/core_fixture.h"

namespace Quenfold {
namespace {

using RAVazuruzud::Card;
using RAVazuruzud::CardHint;
using RAVazuruzud::CardSuit;
using RAVazuruzud::CardValue;

class CardHintsTest : public CoreTest {
 protected:
  CardHintsTest() {
    SolitaireBoardCardHint::ResetForTests();
    // Labels are spawned by template name, so the builder has to be registered before the first
    // one is asked for.
    platform::TemplateRegistry::Register(SolitaireBoardCardHint::TemplateName(), CardHintViewModel::Build);
    board = std::make_unique<RAVazuruzud::SolitaireBoardModelKlondike>(
        4711, nullptr, nullptr, std::make_shared<RAVazuruzud::CardRulesKlondike>(false), 8);
    board->StartDeal();
    // The stats manager sits on an inactive object: only its count is used.
    platform::SceneObject* statsObject = platform::SceneObject::Create("Stats");
    statsObject->SetActive(false);
    stats = statsObject->AddComponent<StatsManager>();
  }

  // The manager on a board view, started with `played` rounds behind the player, the round begun.
  void Begin(int played) {
    // The count is in place before the stats manager is handed out, so whoever receives it already
    // finds the right number.
    stats->OverrideNumPlayedGames(played);
    EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<StatsManager>>(stats));
    platform::SceneObject* object = platform::SceneObject::Create("UserBoard");
    view = object->AddComponent<SolitaireBoardViewModel>();
    view->boardModel = board.get();
    hints = object->AddComponent<SolitaireBoardCardHint>();
    hints->AttachBoardModel(view);
    // Set before the first frame and before the round starts, so the gates come from this module,
    // which a test can change.
    hints->module = &module;
    Step();
    EventBus::Instance().Publish(GameChannel::StartGame({}, board->myBus, nullptr));
  }

  // A failed touch on the top card of tableau pile i.
  void FailTouch(int pile) {
    Card* top = board->pilesTableau[static_cast<std::size_t>(pile)]->GetLastCard();
    FailTouchOn(top);
  }
  // Each touch gets a new view object that carries nothing but the card. The card need not lie on
  // top of its pile, which lets a test touch a buried one.
  void FailTouchOn(Card* card) {
    platform::SceneObject* o = platform::SceneObject::Create("CardView");
    auto* v = o->AddComponent<CardViewModel>();
    v->card = card;
    BoardChannel::TouchCardFailed e;
    e.cardViewModel = v;
    board->myBus->Publish(e);
  }
  // A tableau pile whose top card is not an Ace or a Two.
  int PileWithHint(int skip = -1, int skip2 = -1) {
    // Takes the first suitable pile from the left and gives -1 when there is none, which must not
    // be used as a pile index.
    for (int i = 0; i < 7; ++i) {
      if (i == skip || i == skip2) continue;
      const CardValue v = board->pilesTableau[static_cast<std::size_t>(i)]->GetLastCard()->Value();
      if (v != CardValue::ACE && v != CardValue::TWO) return i;
    }
    return -1;
  }
  CardPileModel* Tableau(int i) { return board->pilesTableau[static_cast<std::size_t>(i)]; }
  void StepSeconds(float s) { Step(static_cast<int>(s / kFrame + 0.5f)); }

  std::unique_ptr<RAVazuruzud::SolitaireBoardModelKlondike> board;
  StatsManager* stats = nullptr;
  SolitaireBoardViewModel* view = nullptr;
  SolitaireBoardCardHint* hints = nullptr;
  CardHintQFModule module;
};

TEST_F(CardHintsTest, OnlyTheFirstRoundsShowHints) {
  // Four rounds behind the player is already too many and three is not, so labels appear in rounds
  // one to four.
  for (int played : {4, 3}) {
    Begin(played);
    FailTouch(PileWithHint());
    EXPECT_EQ(hints->activeHints.size(), played == 4 ? 0u : 1u) << played;
    // Both passes share one board. Destroying the object takes the first manager away before the
    // second is attached to the same bus.
    platform::SceneObject::DestroyImmediate(hints->GetSceneObject());
  }
}

TEST_F(CardHintsTest, AtMostTwoLabelsTheOldestGoesFirst) {
  Begin(0);
  const int a = PileWithHint();
  const int b = PileWithHint(a);
  const int c = PileWithHint(a, b);
  // Checking c is enough: each later search leaves out more piles, so if it finds one, the earlier
  // searches found theirs too.
  ASSERT_GE(c, 0);
  FailTouch(a);
  FailTouch(b);
  FailTouch(c);
  EXPECT_EQ(hints->activeHints.size(), 2u);
  // The labels came in the order a, b, c. The third exceeds the limit of two, so a, the oldest, is
  // gone.
  EXPECT_FALSE(hints->DoesPileHaveHintCards(Tableau(a)));
  EXPECT_TRUE(hints->DoesPileHaveHintCards(Tableau(c)));
  // The label shows the card that fits: one lower, of the other colour.
  const CardHint& shown = *hints->activeHints[Tableau(c)]->GetCardHint();
  EXPECT_EQ(static_cast<int>(shown.Value()), static_cast<int>(Tableau(c)->GetLastCard()->Value()) - 1);
  // Any move from or to a pile takes its label away at once.
  board->myBus->Publish(BoardChannel::MoveCardsFromPileToPile(nullptr, Tableau(b), Tableau(c), BoardChannel::MoveCardSource::PLAYER_INPUT, false, false, false));
  EXPECT_TRUE(hints->activeHints.empty());
}

TEST_F(CardHintsTest, TheTwoAndFourSecondRules) {
  Begin(1);
  const int a = PileWithHint();
  FailTouch(a);
  // Kept to show that the later touch leaves this very label in place and does not swap it for a
  // new one.
  CardHintViewModel* first = hints->activeHints[Tableau(a)];
  StepSeconds(1.0f);
  FailTouch(a);  // within 2 s: the label stays
  EXPECT_EQ(hints->activeHints[Tableau(a)], first);
  StepSeconds(1.5f);
  // 2.5 s after the label appeared but only 1.5 s after the second touch. That it goes now shows
  // that its age counts from its appearance and that a touch in between does not renew it.
  FailTouch(a);  // after 2 s: the label goes and none comes
  EXPECT_FALSE(hints->DoesPileHaveHintCards(Tableau(a)));
  FailTouch(a);
  ASSERT_TRUE(hints->DoesPileHaveHintCards(Tableau(a)));
  StepSeconds(4.1f);  // expired: it fades out and goes back to the pool
  EXPECT_FALSE(hints->DoesPileHaveHintCards(Tableau(a)));
  // The pile is free as soon as the label expires, but the object is still fading. Only after this
  // time is it back and the number of spawned labels 0.
  StepSeconds(0.5f);
  EXPECT_EQ(platform::ObjectPool::Instance().SpawnedCount(SolitaireBoardCardHint::TemplateName()), 0);
}

TEST_F(CardHintsTest, NoLabelForAcesTwosOrBuriedCards) {
  Begin(0);
  for (CardValue v : {CardValue::ACE, CardValue::TWO}) {
    Card* top = Tableau(3)->GetLastCard();
    const CardValue was = top->Value();
    // The value is changed on the dealt card itself and put back after the touch, so the rest of
    // the board stays as it was dealt.
    top->Value(v);
    FailTouchOn(top);
    top->Value(was);
  }
  EXPECT_TRUE(hints->activeHints.empty());
  FailTouchOn(Tableau(6)->cards.front());  // face down, under others
  EXPECT_TRUE(hints->activeHints.empty());
}

TEST_F(CardHintsTest, EachGate) {
  struct Case {
    bool foundationGate, emptyPileGate, regularGate;
    CardValue value;
    bool fromFoundation;
    bool shown;
  };
  // The gate names do not match their effect one to one, so the rows pin the behaviour: turning
  // off the foundation gate silences the tableau label for a five but not the foundation label for
  // an ace.
  const Case cases[] = {
      {false, true, true, CardValue::FIVE, false, false},  // tableau labels answer to foundation_hint_active
      {false, true, true, CardValue::ACE, true, true},     // foundation labels still come
      {true, true, false, CardValue::ACE, true, false},    // ... unless regular_card_hint_active is off
      {true, false, true, CardValue::KING, false, false},  // a King on an empty tableau
      {true, true, true, CardValue::KING, false, true},
  };
  Begin(0);
  for (const Case& c : cases) {
    // All three gates are written for every row, so no row depends on what the one before it left
    // behind.
    module.foundation_hint_active.OverwriteValue(c.foundationGate ? "True" : "False");
    module.empty_plie_hint_active.OverwriteValue(c.emptyPileGate ? "True" : "False");
    module.regular_card_hint_active.OverwriteValue(c.regularGate ? "True" : "False");
    // The request is published directly instead of through a failed touch. That allows any card
    // value and the foundation flag to be paired with pile 0, whatever was dealt there.
    SolitaireBoardCardHintChannel::AddCardHint add;
    add.cardHint = std::make_shared<CardHint>(CardSuit::HEART, c.value, c.fromFoundation);
    add.pile = Tableau(0);
    board->myBus->Publish(add);
    EXPECT_EQ(hints->DoesPileHaveHintCards(Tableau(0)), c.shown) << static_cast<int>(c.value);
    if (c.shown) {
      CardHintViewModel* label = hints->activeHints[Tableau(0)];
      // The King and foundation parts of a label must be off as well as on at the right time,
      // since a pooled label may have served another kind of hint before.
      EXPECT_EQ(label->hintKing->ActiveSelf(), c.value == CardValue::KING);
      EXPECT_EQ(label->hintFoundation->ActiveSelf(), c.fromFoundation);
    }
    // Frees pile 0 for the next row; otherwise a label left from this one could pass for a new
    // one. For a row without a label the request finds nothing to remove.
    SolitaireBoardCardHintChannel::RemoveCardHint remove;
    remove.pile = Tableau(0);
    board->myBus->Publish(remove);
  }
}

}  // namespace
}  // namespace Quenfold
