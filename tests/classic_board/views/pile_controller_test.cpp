/*
 * Plays a Klondike board through its real card and pile inputs and checks what the pile controller
 * makes of it. A tap or drag becomes a touch message on the board's bus, and the controller
 * answers with a move, a rollback or a refusal. The fixture records these messages in vectors, so
 * tests can compare both the traffic and the final place of a card. Tests that need a certain
 * layout search for a deal number first and then build the board from it. The last ones follow the
 * deck: resets, the automatic draw and its undo, and the new game offer.
 */
#include "classic_board/views/solitaire_board_pile_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/model/board_channel_classic.h"
#include "classic_board/card.h"
#include "classic_board/card_hint_channel.h"
#include "classic_board/foundation_pile_model.h"
#include "classic_board/model/card_rules_klondike.h"
#include "classic_board/model/solitaire_board_model_klondike.h"
#include "classic_board/moving_pile_model.h"
#include "classic_board/views/card_pile_view_model.h"
#include "classic_board/views/card_view_model.h"
#include "classic_board/views/classic_card_view_input.h"
#include "classic_board/views/deck_draw_after_reset.h"
#include "classic_board/views/draw_touch_input.h"
#include "classic_board/views/pile_view_finder.h"
#include "classic_board/views/solitaire_board_pile_animator.h"
#include "classic_board/views/solitaire_board_view_model.h"
#include "platform/input/pointer_event_data.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "round/game_channel.h"
#include "round/players/player.h"
#include "round/solitaire_channel.h"
#include "classic_board/support/board_places.h"
#include "support/core_fixture.h"

namespace Quenfold {
namespace {

using RAVazuruzud::Card;
using RAVazuruzud::CardSuit;
using RAVazuruzud::CardValue;
using RAVazuruzud::SolitaireBoardModelKlondike;
using Source = BoardChannel::MoveCardSource;

// The distance between the centres of neighbouring columns. Cards are 140 wide, which leaves a gap
// of 12.
constexpr float kColumn = 152.0f;

// The user's board on a canvas, laid out as the development scene lays it out, with the card
// input, the pile controller and the automatic draw.
class PileControllerTest : public CoreTest {
 protected:
  // The board is not built here, because each test picks its own deal; a test must call MakeBoard
  // before it uses the model, the view or the controller.
  PileControllerTest() {
    SolitaireBoardViewPrefabs::RegisterTemplates();
    player.isLocalPlayer = true;
  }

  void MakeBoard(std::int32_t deal, bool animated = false) {
    model = std::make_unique<SolitaireBoardModelKlondike>(
        deal, &player, nullptr, std::make_shared<RAVazuruzud::CardRulesKlondike>(false), 8);
    // Decides how a tap's move is announced: when set, the destination is read from the animated
    // move message, which just one test here uses.
    model->moveWithAnimations = animated;
    model->canDrag = true;
    model->shouldHandleNewGameButton = true;
    platform::SceneObject* canvas = platform::CreateUiObject("Canvas");
    canvas->AddComponent<platform::Canvas>();
    platform::SceneObject* object = platform::CreateUiObject("Board", canvas);
    object->AddComponent<SolitaireBoardViewPrefabs>();
    object->AddComponent<SolitaireBoardPileAnimator>();
    controller = object->AddComponent<SolitaireBoardPileController>();
    autoDraw = object->AddComponent<DeckDrawAfterReset>();
    view = object->AddComponent<SolitaireBoardViewModel>();
    // The view is initialised and given its model after the pile animator, the controller and the
    // automatic draw are on the same object.
    view->Init();
    view->AttachModel(model.get());
    IEventBus& bus = *model->myBus;
    // Centres the seven columns around the fourth: column 0 lies at x -456, column 3 at 0 and
    // column 6 at 456. Row 0 is at height 500 and any other row at 200. The piles need their
    // places before the deal below fills them.
    qftest::BoardPlaces::Build(object, bus, [](platform::RectTransform& rect, int column, int row) {
      rect.SetSizeDelta({140.0f, 196.0f});
      rect.SetAnchoredPosition({(static_cast<float>(column) - 3.0f) * kColumn, row == 0 ? 500.0f : 200.0f});
    });
    bus.Publish(SolitaireChannel::StartDeal{});
    bus.Publish(BoardChannel::GenerateCardsAfterDeal{});
    // Half a second for the deal to settle, so card positions read afterwards are final.
    Step(30);
    // The recorders are attached after the deal, so the vectors start without any of its messages.
    Record<BoardChannel::TouchCard>(touches);
    Record<BoardChannel::TouchCardFailed>(failed);
    Record<BoardChannel::MoveCardsFromPileToPileWithAnimation>(animatedMoves);
    Record<BoardChannel::DeckReset>(resets);
    Record<BoardChannel::EnableNewGameButton>(newGame);
    Record<BoardChannel::UndoActionEvent>(undos);
    Record<SolitaireBoardCardHintChannel::AddCardHint>(hints);
    // Keeps moves that leave a moving pile for an ordinary one, which is how a drag ends, whether
    // accepted or rolled back. Picking a card up goes the other way and is left out.
    bus.AddListener<BoardChannel::MoveCardsFromPileToPile>(view, [this](BoardChannel::MoveCardsFromPileToPile& e) {
      if (!e.toPile->IsMovingPile() && e.fromPile->IsMovingPile()) drops.push_back(e);
    });
  }

  // The listener stores copies but holds a reference to the vector, so pass a member of the
  // fixture and not a local that would go out of scope.
  template <class Message>
  void Record(std::vector<Message>& into) {
    model->myBus->AddListener<Message>(view, [&into](Message& e) { into.push_back(e); });
  }

  // Works just for cards that have a view on this board; the lookup is not checked.
  RAVazuruzud::CardViewInput* InputOf(const Card* card) {
    return view->ViewOf(card)->GetSceneObject()->GetComponent<RAVazuruzud::CardViewInput>();
  }
  // The press and the current position start out equal, so the pointer has not travelled yet. The
  // depth of the point is dropped.
  static platform::PointerEventData At(platform::Vector3 point) {
    platform::PointerEventData e;
    e.position = e.pressPosition = {point.x, point.y};
    return e;
  }
  platform::Vector3 PlaceOf(const Card* card) { return view->ViewOf(card)->GetSceneObject()->GetTransform().Position(); }
  platform::Vector3 PlaceOf(const CardPileModel* pile) {
    return view->ViewOf(pile)->GetSceneObject()->GetTransform().Position();
  }
  // Steps no frames, so the caller sets the time between two taps.
  void Tap(const Card* card) {
    platform::PointerEventData e = At(PlaceOf(card));
    InputOf(card)->OnPointerClick(e);
  }
  // Grabs the card at its centre, waits past the short-swipe time, carries it to `to` and lets go.
  void DragTo(const Card* card, platform::Vector3 to) {
    RAVazuruzud::CardViewInput* input = InputOf(card);
    platform::PointerEventData e = At(PlaceOf(card));
    input->OnBeginDrag(e);
    // 20 frames are a third of a second. Released sooner, the drag would count as a short swipe,
    // which is tested separately.
    Step(20);
    // The press position keeps its first value, so the event describes one continuous movement
    // from the card to the target.
    e.position = {to.x, to.y};
    input->OnDrag(e);
    input->OnEndDrag(e);
  }
  // The first deal, searched from `from`, where `test` holds.
  static std::int32_t FindDeal(const std::function<bool(SolitaireBoardModelKlondike&)>& test, std::int32_t from = 1) {
    // Each trial deals a board without views, with the same rules as MakeBoard, so the number
    // found gives the same layout there. After 400 misses the result is -1, which callers rule out
    // with an assertion before building the board.
    Player someone("Search");
    for (std::int32_t deal = from; deal < from + 400; ++deal) {
      SolitaireBoardModelKlondike board(deal, &someone, nullptr, std::make_shared<RAVazuruzud::CardRulesKlondike>(false), 8);
      board.StartDeal();
      if (test(board)) return deal;
    }
    return -1;
  }
  // What must hold after any drag, however it ended: no dragged card, no source or moving pile, no
  // touch blocker left behind and nothing in the pile reserved for drags. A leftover blocker would
  // refuse later touches.
  void ExpectDragStateCleared() {
    EXPECT_EQ(controller->dragCard, nullptr);
    EXPECT_EQ(controller->currentMovingPile, nullptr);
    EXPECT_EQ(controller->sourceMovingPile, nullptr);
    EXPECT_EQ(view->touchCardBlockers, 0);
    EXPECT_FALSE(controller->movingPileReservedForDrag->HasCards());
  }

  Player player{"You"};
  std::unique_ptr<SolitaireBoardModelKlondike> model;
  SolitaireBoardViewModel* view = nullptr;
  SolitaireBoardPileController* controller = nullptr;
  DeckDrawAfterReset* autoDraw = nullptr;
  std::vector<BoardChannel::TouchCard> touches;
  std::vector<BoardChannel::TouchCardFailed> failed;
  std::vector<BoardChannel::MoveCardsFromPileToPileWithAnimation> animatedMoves;
  std::vector<BoardChannel::DeckReset> resets;
  std::vector<BoardChannel::EnableNewGameButton> newGame;
  std::vector<BoardChannel::UndoActionEvent> undos;
  std::vector<SolitaireBoardCardHintChannel::AddCardHint> hints;
  // The end of each drag, valid or not; see the filter in MakeBoard.
  std::vector<BoardChannel::MoveCardsFromPileToPile> drops;
};

TEST_F(PileControllerTest, TapsAreThrottledAndDragStartsAreNot) {
  MakeBoard(3);
  Card* top = model->pilesTableau[6]->GetLastCard();
  Tap(top);
  Step(6);  // 0.1 s
  Tap(top);
  // The second tap came 0.1 seconds after the first and was dropped. The third comes at 0.3
  // seconds and counts, which makes 2 touches.
  EXPECT_EQ(touches.size(), 1u);
  Step(12);  // 0.3 s after the first
  Tap(top);
  EXPECT_EQ(touches.size(), 2u);
  EXPECT_FALSE(touches.back().isStartDrag);
  // Two drags in a row, each released at its start, both start.
  Card* other = model->pilesTableau[5]->GetLastCard();
  for (Card* card : {top, other}) {
    Step(20);
    // Dropping a card on its own place puts it back, so the layout stays the same. The two drag
    // starts bring the count from 2 to 4.
    DragTo(card, PlaceOf(card));
  }
  EXPECT_EQ(touches.size(), 4u);
  EXPECT_TRUE(touches.back().isStartDrag);
}

TEST_F(PileControllerTest, ATapMovesWhereTheFinderSaysOrIsRefused) {
  // A deal with a tableau top that fits nowhere, and one that goes home or onto another column.
  const std::int32_t deal = FindDeal([](SolitaireBoardModelKlondike& board) {
    return board.pilesTableau[0]->GetLastCard()->Value() == CardValue::ACE;
  });
  ASSERT_GT(deal, 0);
  MakeBoard(deal, true);
  Card* ace = model->pilesTableau[0]->GetLastCard();
  Tap(ace);
  ASSERT_EQ(animatedMoves.size(), 1u);
  EXPECT_EQ(animatedMoves[0].toPile, model->pileFoundations.at(ace->Suit()));
  EXPECT_TRUE(failed.empty());
  // Gives the ace a second to land before the next card is tapped.
  Step(60);
  // A face-down card cannot be touched; a top card with no place is refused with the wrong-move feedback.
  for (CardPileModel* pile : model->pilesTableau) {
    Card* card = pile->GetLastCard();
    // Column 0 is empty now that its ace has gone, so it has no last card.
    if (card == nullptr) continue;
    // Asks the same finder that decides taps, and skips columns whose top card has somewhere to
    // go. The first card without a destination is tapped and the search ends.
    if (PileViewFinder::GetPileSolutionForCardView(*model, pile, card) != nullptr) continue;
    Tap(card);
    break;
  }
  // Exactly one refusal, and still the single move of the ace: the refused card did not travel.
  EXPECT_EQ(failed.size(), 1u);
  EXPECT_EQ(animatedMoves.size(), 1u);
  const std::size_t before = touches.size();
  // The front card of column 6 lies face down under the others, so the tap must not even produce a
  // touch message.
  Tap(model->pilesTableau[6]->cards.front());
  EXPECT_EQ(touches.size(), before);
}

TEST_F(PileControllerTest, ADropGoesWhereTheRulesAllowOrRollsBack) {
  // A deal where tableau 6's top card fits on tableau 5's.
  const std::int32_t deal = FindDeal([](SolitaireBoardModelKlondike& board) {
    return board.cardRules->CanAddCards(board.pilesTableau[6]->GetLastCard(), board.pilesTableau[5]);
  });
  ASSERT_GT(deal, 0);
  MakeBoard(deal);
  Card* moved = model->pilesTableau[6]->GetLastCard();
  const std::size_t sixBefore = model->pilesTableau[6]->cards.size();
  struct Case {
    const char* name;
    // A function and not a fixed point, because the place of a card has to be read right before
    // its drag, after the earlier cases have run.
    std::function<platform::Vector3()> to;
    bool valid;
    // The pile the card must be in afterwards; for a rollback this is the one it came from.
    CardPileModel* landing;
    // The pile the player aimed at in a rollback: none when the drop was far from everything, the
    // source column when the card was let go above it. It is not checked for valid drops.
    CardPileModel* userTarget;
  };
  const Case cases[] = {
      {"far from every pile", [this] {
         const platform::Vector3 at = PlaceOf(model->pilesTableau[3]);
         // 900 below the place of column 3.
         return platform::Vector3{at.x, at.y - 900.0f, 0.0f};
       }, false,
       model->pilesTableau[6], nullptr},
      {"back on its own column", [this, moved] { return PlaceOf(moved); }, false, model->pilesTableau[6],
       model->pilesTableau[6]},
      {"onto a column that takes it", [this] { return PlaceOf(model->pilesTableau[5]->GetLastCard()); }, true,
       model->pilesTableau[5], nullptr},
  };
  // The order matters: the first two cases return the card to column 6, and the last takes it away
  // for good.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    drops.clear();
    // Lets the previous drop settle, since the next drag starts from where the card is drawn.
    Step(30);
    DragTo(moved, c.to());
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].toPile, c.landing);
    EXPECT_EQ(drops[0].isRollback, !c.valid);
    if (!c.valid) {
      EXPECT_EQ(drops[0].userTargetPile, c.userTarget);
    }
    EXPECT_EQ(model->GetPileForCard(moved), c.landing);
    ExpectDragStateCleared();
  }
  // Two rollbacks change nothing and one valid drop removes one card. The card uncovered by it
  // must have been turned face up.
  EXPECT_EQ(model->pilesTableau[6]->cards.size(), sixBefore - 1);
  EXPECT_TRUE(model->pilesTableau[6]->GetLastCard()->IsFaceUp());
}

TEST_F(PileControllerTest, TouchingAnyFoundationOffersAllFour) {
  const std::int32_t deal = FindDeal([](SolitaireBoardModelKlondike& board) {
    const Card* top = board.pilesTableau[6]->GetLastCard();
    // The spade ace is ruled out, since the test drops its ace on the spade foundation and has to
    // see it land on a different one.
    return top->Value() == CardValue::ACE && top->Suit() != CardSuit::SPADE;
  });
  ASSERT_GT(deal, 0);
  MakeBoard(deal);
  Card* ace = model->pilesTableau[6]->GetLastCard();
  // The pointer ends over the spades, but the ace must still go to the foundation of its own suit.
  DragTo(ace, PlaceOf(model->pileFoundations.at(CardSuit::SPADE)));
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_FALSE(drops[0].isRollback);
  EXPECT_EQ(drops[0].toPile, model->pileFoundations.at(ace->Suit()));
}

TEST_F(PileControllerTest, AShortSwipeReturnsSilentlyAndActsAsATap) {
  const std::int32_t deal = FindDeal([](SolitaireBoardModelKlondike& board) {
    return board.pilesTableau[6]->GetLastCard()->Value() == CardValue::ACE;
  });
  ASSERT_GT(deal, 0);
  MakeBoard(deal);
  Card* ace = model->pilesTableau[6]->GetLastCard();
  RAVazuruzud::CardViewInput* input = InputOf(ace);
  platform::PointerEventData e = At(PlaceOf(ace));
  input->OnBeginDrag(e);
  // Three frames, 0.05 seconds, keep this under the swipe time that DragTo waits out.
  Step(3);
  input->OnEndDrag(e);
  // One entry, a rollback to the column. The ace then goes home as a tap would send it, from the
  // column and not from a moving pile, so that move is not listed here.
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_TRUE(drops[0].isRollback);
  // The return has to be silent: a player who merely swiped gets no wrong-move feedback.
  EXPECT_TRUE(failed.empty());
  // The tap that follows sends the ace home.
  EXPECT_EQ(model->GetPileForCard(ace), model->pileFoundations.at(ace->Suit()));
  ExpectDragStateCleared();
}

TEST_F(PileControllerTest, PausingMidDragResolvesTheDropWhereTheCardsAre) {
  MakeBoard(4);
  Card* top = model->pilesTableau[4]->GetLastCard();
  RAVazuruzud::CardViewInput* input = InputOf(top);
  platform::PointerEventData e = At(PlaceOf(top));
  input->OnBeginDrag(e);
  Step(20);
  // A running drag holds one touch blocker, which is what keeps other cards in place until it
  // ends.
  EXPECT_EQ(view->touchCardBlockers, 1);
  EXPECT_EQ(controller->dragCard, view->ViewOf(top));
  // Any other touch waits for the drag.
  const std::size_t touchesBefore = touches.size();
  // The message is still sent, so the count goes up by one, but the controller does not act on it
  // and the card stays in its column.
  Tap(model->pilesTableau[2]->GetLastCard());
  EXPECT_EQ(touches.size(), touchesBefore + 1);
  EXPECT_EQ(model->GetPileForCard(model->pilesTableau[2]->GetLastCard()), model->pilesTableau[2]);
  // The pause ends the drag without a pointer release. The card was never carried away, so it goes
  // back to column 4.
  platform::Application::SimulatePause(true);
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(model->GetPileForCard(top), model->pilesTableau[4]);
  ExpectDragStateCleared();
  // The pause was sent to the application as a whole, so it is lifted again before the next test
  // runs.
  platform::Application::SimulatePause(false);
}

TEST_F(PileControllerTest, TheRoundsEndEndsTheDragAndBlocksPowerUps) {
  MakeBoard(4);
  Card* top = model->pilesTableau[4]->GetLastCard();
  platform::PointerEventData e = At(PlaceOf(top));
  InputOf(top)->OnBeginDrag(e);
  Step(20);
  // Sent on the global bus, unlike the board messages. The controller has to end the drag by
  // itself, since no release will follow.
  EventBus::Instance().Publish(GameChannel::BeforeStopGame{});
  EXPECT_EQ(model->GetPileForCard(top), model->pilesTableau[4]);
  // The round is over, so one power-up blocker stays in place even though the drag state is
  // cleared.
  EXPECT_EQ(model->powerupBlockers, 1);
  ExpectDragStateCleared();
}

TEST_F(PileControllerTest, FlyingCardsAndARunningDeckTurnRefuseTouches) {
  MakeBoard(8);
  Card* top = model->pilesTableau[3]->GetLastCard();
  RAVazuruzud::CardViewInput* input = InputOf(top);
  // Set by hand to stand for a card in flight. Tap and drag start must both be ignored without a
  // touch message.
  top->hasViewInTransit = true;
  Tap(top);
  platform::PointerEventData e = At(PlaceOf(top));
  input->OnBeginDrag(e);
  EXPECT_TRUE(touches.empty());
  EXPECT_EQ(controller->dragCard, nullptr);
  top->hasViewInTransit = false;
  // A card in a moving pile cannot be touched.
  MovingPileModel* moving = model->GetFirstFreeMovingPile(true);
  // Puts the card into a moving pile by message, with no drag involved, so the refusal below comes
  // from the pile it is in.
  model->myBus->Publish(BoardChannel::MoveCardsFromPileToPile(top, model->pilesTableau[3], moving,
                                                              Source::PLAYER_INPUT, false, false, false));
  Step(20);
  Tap(top);
  EXPECT_TRUE(touches.empty());
  // While the deck turn runs, a discard card is refused with the wrong-move feedback.
  Card* drawn = model->pileDraw->GetLastCard();
  drawn->TurnFaceUp(false);
  model->myBus->Publish(BoardChannel::MoveCardsFromPileToPile(drawn, model->pileDraw, model->pileDiscard,
                                                              Source::PLAYER_INPUT, false, false, false));
  // The card was moved by hand, so the rules are asked again which discard cards may be touched
  // before it is tapped.
  model->cardRules->UpdateCardsInteractableProperty(model->pileDiscard, Source::PLAYER_INPUT);
  // Set directly, so the refusal can be checked without timing a real deck turn.
  controller->isDeckResetRunning = true;
  Tap(drawn);
  // Here the touch does go out and is answered with a failure, whereas the flying card and the one
  // in the moving pile stayed silent.
  EXPECT_EQ(touches.size(), 1u);
  EXPECT_EQ(failed.size(), 1u);
  EXPECT_EQ(model->GetPileForCard(drawn), model->pileDiscard);
}

TEST_F(PileControllerTest, EmptyPilesAskForTheirHintAndTheDrawPileTurnsTheDeck) {
  MakeBoard(5);
  // Clicks the pile's own view, not a card on it, which is how empty piles receive touches.
  auto TapPile = [this](const CardPileModel* pile) {
    platform::PointerEventData e = At(PlaceOf(pile));
    view->ViewOf(pile)->GetSceneObject()->GetComponent<DrawTouchInput>()->OnPointerClick(e);
  };
  // An empty foundation waits for its ace; an empty tableau for the king of clubs.
  TapPile(model->pileFoundations.at(CardSuit::SPADE));
  ASSERT_EQ(hints.size(), 1u);
  EXPECT_EQ(hints[0].cardHint->Value(), CardValue::ACE);
  EXPECT_EQ(hints[0].cardHint->Suit(), CardSuit::SPADE);
  EXPECT_TRUE(hints[0].cardHint->fromFoundation);
  CardPileModel* column = model->pilesTableau[0];
  Card* king = column->GetLastCard();
  // `king` is just whichever card column 0 was dealt. It is taken out of the model and the view
  // separately, as no move message does it here, and the two must agree on what the pile holds.
  column->RemoveCard(king);
  view->ViewOf(column)->RemoveCardView(view->ViewOf(king));
  Step(20);
  TapPile(column);
  ASSERT_EQ(hints.size(), 2u);
  EXPECT_EQ(hints[1].cardHint->Value(), CardValue::KING);
  EXPECT_EQ(hints[1].cardHint->Suit(), CardSuit::CLUB);
  // The flag tells the two kinds of hint apart: set for the foundation's ace, clear for the
  // column's king.
  EXPECT_FALSE(hints[1].cardHint->fromFoundation);
  // Puts the card back in both places, so the deck part below runs on a complete board.
  column->AddCard(king);
  view->ViewOf(column)->AddCardView(view->ViewOf(king));
  // The draw pile: nothing while it holds cards or a touch blocker is active; two taps within 0.2 s reset once.
  TapPile(model->pileDraw);
  EXPECT_TRUE(resets.empty());
  // Deals the draw pile out one card at a time until there is no last card, since the deck can be
  // turned only when that pile is empty.
  while (Card* card = model->pileDraw->GetLastCard()) {
    card->TurnFaceUp(false);
    model->myBus->Publish(BoardChannel::MoveCardsFromPileToPile(card, model->pileDraw, model->pileDiscard,
                                                                Source::PLAYER_INPUT, false, false, false));
  }
  Step(20);
  // The pile is empty now, so the blocker is the one thing that can stop the reset.
  view->touchCardBlockers = 1;
  TapPile(model->pileDraw);
  EXPECT_TRUE(resets.empty());
  view->touchCardBlockers = 0;
  Step(20);
  TapPile(model->pileDraw);
  // 0.1 seconds after the first tap, so the second one must not turn the deck again.
  Step(6);
  TapPile(model->pileDraw);
  ASSERT_EQ(resets.size(), 1u);
  EXPECT_EQ(resets[0].moveCardSource, Source::PLAYER_INPUT);
  // The reset turned the deck over, and the first card was drawn at once.
  EXPECT_EQ(model->pileDraw->cards.size(), 23u);
  // Klondike leaves 24 cards undealt. After the turn 23 are in the draw pile and 1 is face up in
  // the discard pile.
  EXPECT_EQ(model->pileDiscard->cards.size(), 1u);
  EXPECT_TRUE(model->pileDiscard->GetLastCard()->IsFaceUp());
}

// The automatic draw's count of deck moves, driven by the board's arrival messages.
TEST_F(PileControllerTest, UndoingTheAutomaticDrawAlsoUndoesTheDeckTurn) {
  MakeBoard(6);
  // Publishes just the arrival message and moves no card. The piles stay as dealt, so the discard
  // pile is still empty when the undo arrives, as the tests below require.
  auto Arrive = [this](CardPileModel* from, CardPileModel* to, Source source) {
    model->myBus->Publish(BoardChannel::AfterCardsReachedDestination({model->pileDraw->cards.front()}, from, to,
                                                                     model.get(), source));
  };
  // The last dealing move went to the draw pile.
  EXPECT_EQ(autoDraw->previousDeckDrawCounts, 1);
  struct Case {
    const char* name;
    std::vector<CardPileModel*> movesTo;  // moves by the player before the undo
    // Whether the automatic draw must ask for one more undo, the one that turns the deck back.
    bool secondUndo;
  };
  CardPileModel* discard = model->pileDiscard;
  CardPileModel* column = model->pilesTableau[2];
  // A draw right after the deal, or after another draw, takes the deck turn with it when undone.
  // With a move to a column in between, the undo ends at the draw itself.
  const Case cases[] = {
      {"a first draw after the deal", {discard}, true},
      {"a draw after a move to a column", {column, discard}, false},
      {"two draws", {discard, discard}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Back to the value found after the deal, so the cases do not depend on their order.
    autoDraw->previousDeckDrawCounts = 1;
    undos.clear();
    for (CardPileModel* to : c.movesTo) Arrive(model->pileDraw, to, Source::PLAYER_INPUT);
    // The undo of the last draw brings the card back to the draw pile while the discard pile is empty.
    ASSERT_TRUE(model->pileDiscard->cards.empty());
    Arrive(discard, model->pileDraw, Source::UNDO);
    EXPECT_EQ(undos.size(), c.secondUndo ? 1u : 0u);
  }
}

TEST_F(PileControllerTest, TheNewGameButtonIsOfferedAtTheSecondDeckTurnOnce) {
  MakeBoard(7);
  // A deck turn needs an empty draw pile. After a reset this also moves whatever is left following
  // the automatic first draw.
  auto EmptyDraw = [this] {
    while (Card* card = model->pileDraw->GetLastCard()) {
      card->TurnFaceUp(false);
      model->myBus->Publish(BoardChannel::MoveCardsFromPileToPile(card, model->pileDraw, model->pileDiscard,
                                                                  Source::PLAYER_INPUT, false, false, false));
    }
  };
  EmptyDraw();
  model->myBus->Publish(BoardChannel::DeckReset(Source::PLAYER_INPUT));
  EXPECT_EQ(controller->countDeckReset, 1);
  // Undoing a turn lowers the count, so turning, undoing and turning again still counts as the
  // first turn and offers nothing.
  model->myBus->Publish(BoardChannel::UndoDeckReset{});
  EXPECT_EQ(controller->countDeckReset, 0);
  EmptyDraw();
  model->myBus->Publish(BoardChannel::DeckReset(Source::PLAYER_INPUT));
  // Two resets have been sent by now, but one was undone, so the count is 1 and the offer is still
  // to come.
  EXPECT_TRUE(newGame.empty());
  EmptyDraw();
  model->myBus->Publish(BoardChannel::DeckReset(Source::PLAYER_INPUT));
  EXPECT_EQ(controller->countDeckReset, 2);
  ASSERT_EQ(newGame.size(), 1u);
  EmptyDraw();
  model->myBus->Publish(BoardChannel::DeckReset(Source::PLAYER_INPUT));
  // A third turn sends no second offer; the vector still holds the one from turn two.
  EXPECT_EQ(newGame.size(), 1u);
}

}  // namespace
}  // namespace Quenfold
