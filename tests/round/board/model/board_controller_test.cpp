/*
 * Sends move payloads through a board and checks both the verdict and the piles afterwards.
 * Arrange lays out a position from short card names, Process hands a payload to the board, and the
 * board writes validity, piles and indices back into that same payload, which the test then reads.
 * Taps, drags, deck resets, replayed moves, face changes and magic are covered this way. Drag and
 * drop also needs a board view, for which small fakes stand in that report whatever overlap the
 * test sets.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "board/cards/light_card.h"
#include "board_view/views/board_animator_without_animations.h"
#include "board_view/views/board_view_component.h"
#include "board_view/views/card_view.h"
#include "board_view/views/pile_view.h"
#include "board_view/views/solitaire_board_view.h"
#include "platform/scene/scene_object.h"
#include "round/board/round_board_fixture.h"

namespace Quenfold::BoardTest {
namespace {

using Type = MovePayload::Type;
using Source = MovePayload::Source;

// Does nothing but hold its card; for a drop only the position of its scene object counts.
class FakeCardView : public CardView {
 public:
  BoardViewRect GetRect() const override { return {}; }
  void Init() override {}
  void AttachCard(CardPtr card) override { myCard = std::move(card); }
  void UpdateUI() override {}
  void ForceUIFace(Face) override {}
};

// Answers drag-and-drop with the pile views the test says the dragged card overlaps.
class FakeBoardView : public SolitaireBoardView {
 public:
  // Gives the same view for whichever card is asked about, so a test has to place that one view
  // where the dragged card should be.
  CardView* GetCardView(const BoardV2::Card*) override { return cardView; }
  bool ValidateDragAndDrop(const CardView&, std::vector<PileView*>& pileViews) override {
    pileViews = overlapped;
    return !overlapped.empty();
  }
  CardView* cardView = nullptr;
  std::vector<PileView*> overlapped;
};

class BoardControllerTest : public RoundBoardTest {
 protected:
  void SetUp() override { board = MakeBoard(1); }
  // The board is destroyed before the base teardown runs; left to the member's own destructor, it
  // would go only afterwards.
  void TearDown() override {
    board.reset();
    BoardTest::TearDown();
  }

  BoardV2::BoardState& S() { return State(*board); }
  PilePtr T(int i) { return S().GetTableauPiles()[static_cast<std::size_t>(i)]; }
  // The cast is unchecked and relies on GetFoundations holding nothing but Pile::Foundation
  // objects. A suit without a foundation gives null.
  PilePtr F(PlayingCard::Suit suit) {
    for (const auto& f : S().GetFoundations()) {
      if (static_cast<Pile::Foundation&>(*f).suit == suit) return f;
    }
    return nullptr;
  }
  PilePtr Draw() { return S().GetPile(Pile::Type::DeckDraw, 0); }
  PilePtr Discard() { return S().GetPile(Pile::Type::DeckDiscard, 0); }

  // "QH" is the Queen of Hearts face up, ".QH" face down.
  CardPtr C(const std::string& text) {
    // A letter's position is its enum value, so both strings must keep the order of the enums: for
    // ".QH" the Q is at 11 and the H at 2. A letter that is in neither string would be cast from
    // npos to a meaningless value.
    const std::string values = "A23456789TJQK";
    const std::string suits = "SDHC";
    const bool down = text[0] == '.';
    const std::string t = down ? text.substr(1) : text;
    CardPtr card = FindCard(*board, static_cast<PlayingCard::Suit>(suits.find(t[1])),
                            static_cast<PlayingCard::Value>(values.find(t[0])));
    // Looking a card up also sets its face and makes it interactable. A test that only wants to
    // name a card must therefore write it with the face it has at that moment, as in C(".5D") for
    // a card in the draw pile.
    card->face = down ? Card::Face::Down : Card::Face::Up;
    card->interactable = true;
    return card;
  }

  // Empties every pile and lays the given cards out, lowest first.
  void Arrange(const std::vector<std::pair<PilePtr, std::string>>& layout) {
    // The lists are cleared directly, without a move. Cards the layout does not name end up in no
    // pile at all, so a test's position holds just what it lists.
    for (const auto& [kind, piles] : S().Piles()) {
      for (const auto& pile : piles) pile->cards.clear();
    }
    for (const auto& [pile, cards] : layout) {
      std::istringstream words(cards);
      std::string word;
      while (words >> word) pile->AddCard(C(word));
    }
  }

  // Returns the payload it was given, so a call can be checked in one expression after the board
  // has filled it in.
  MovePayload* Process(MovePayload* payload) {
    board->ProcessMovePayload(*payload);
    return payload;
  }

  std::unique_ptr<SolitaireBoardModel> board;
};

TEST_F(BoardControllerTest, ATapOnTheDrawPileDrawsWithoutAskingTheRules) {
  Arrange({{Draw(), ".2C .5D"}});
  // Rules that refuse everything would refuse any other tap.
  class NoRules : public BoardV2::KlondikeCardRules {
   public:
    bool CanAddRun(std::span<const BoardV2::CardPtr>, const Pile&, const Pile&) const override { return false; }
  };
  // Replaces the rules of this test's board only, since SetUp makes a new board for each test.
  board->boardController->cardRules = std::make_unique<NoRules>();
  // The card is named face down, as it lies; the move is what turns it up. Index 0 is its place in
  // the empty discard pile, and the Two of Clubs below it becomes the next card to draw.
  MovePayload* tap = Process(MovePayload::CardTap(C(".5D")));
  ASSERT_TRUE(tap->isValid);
  EXPECT_EQ(tap->destination, Discard());
  EXPECT_EQ(tap->destinationCardIndex, 0);
  EXPECT_EQ(Discard()->GetLastCard()->face, Card::Face::Up);
  EXPECT_EQ(Name(*Draw()->GetLastCard()), "ClubTwo");
}

TEST_F(BoardControllerTest, ATappedCardPrefersItsFoundationThenTheLeftmostTableauPile) {
  // The Five of Clubs has three places to go: on the Four in its foundation and on either red Six.
  // The destination index 4 is the number of cards there before the move.
  Arrange({{F(PlayingCard::Suit::Club), "AC 2C 3C 4C"}, {T(0), "6D"}, {T(1), "6H"}, {T(4), "5C"}});
  MovePayload* tap = Process(MovePayload::CardTap(C("5C")));
  ASSERT_TRUE(tap->isValid);
  EXPECT_EQ(tap->destination, F(PlayingCard::Suit::Club));
  EXPECT_EQ(tap->sourceCardIndex, 0);
  EXPECT_EQ(tap->destinationCardIndex, 4);

  // Without the club foundation's cards only the two Sixes are left to choose from, and the one
  // further left wins.
  Arrange({{T(0), "6D"}, {T(1), "6H"}, {T(4), "5C"}});
  tap = Process(MovePayload::CardTap(C("5C")));
  ASSERT_TRUE(tap->isValid);
  EXPECT_EQ(tap->destination, T(0));
  EXPECT_EQ(Names(T(0)->cards), (std::vector<std::string>{"DiamondSix", "ClubFive"}));
}

TEST_F(BoardControllerTest, AKingAndItsRunGoToTheLeftmostEmptyPile) {
  // T(0) is taken, which makes T(1) the leftmost empty pile. The king brings the two cards above
  // it along, and the Three of Diamonds it uncovers is turned up as part of the move.
  Arrange({{T(0), "8S"}, {T(2), ".3D KS QH JC"}, {T(3), "7H"}});
  MovePayload* tap = Process(MovePayload::CardTap(C("KS")));
  ASSERT_TRUE(tap->isValid);
  EXPECT_EQ(Names(tap->cards), (std::vector<std::string>{"SpadeKing", "HeartQueen", "ClubJack"}));
  EXPECT_EQ(tap->destination, T(1));
  EXPECT_EQ(Names(T(1)->cards), (std::vector<std::string>{"SpadeKing", "HeartQueen", "ClubJack"}));
  EXPECT_EQ(T(2)->GetLastCard()->face, Card::Face::Up);

  // Also from the bottom of its own pile, when another pile is empty.
  Arrange({{T(0), "8S"}, {T(3), "KD QC"}});
  tap = Process(MovePayload::CardTap(C("KD")));
  ASSERT_TRUE(tap->isValid);
  EXPECT_EQ(tap->destination, T(1));
}

TEST_F(BoardControllerTest, TapsOnCardsThatCannotMoveAreRefusedBeforeAnySearch) {
  for (const char* which : {".9S", "9S"}) {
    // The red Ten would take the black Nine, so a refusal can come only from the state of the
    // card, not from a lack of places.
    Arrange({{T(1), "2H 9S"}, {T(0), "TH"}});
    CardPtr nine = C(which);
    // Has to follow the lookup, because C makes the card interactable again.
    if (std::string(which) == "9S") nine->interactable = false;
    MovePayload* tap = Process(MovePayload::CardTap(nine));
    EXPECT_FALSE(tap->isValid) << which;
    EXPECT_EQ(tap->rejectedBy, "BoardController,");
    EXPECT_EQ(tap->source, T(1));
    EXPECT_EQ(tap->sourceCardIndex, 1);
    // A refused tap still names where the card lies: the source is filled in and both indices are
    // the card's own, while the destination stays null.
    EXPECT_EQ(tap->destinationCardIndex, 1);
    EXPECT_EQ(tap->destination, nullptr);
    EXPECT_EQ(T(1)->Count(), 2);
  }
}

TEST_F(BoardControllerTest, DeckResetTurnsTheDiscardBackAndNeedsAnEmptyDrawPile) {
  // One card left in the draw pile is enough to refuse the turn, and so is having nothing to turn,
  // as the empty layout after it shows.
  Arrange({{Draw(), ".4S"}, {Discard(), "AH 2H 3H"}});
  EXPECT_FALSE(Process(MovePayload::ResetDrawDeck())->isValid);
  Arrange({});
  EXPECT_FALSE(Process(MovePayload::ResetDrawDeck())->isValid);

  Arrange({{Discard(), "AH 2H 3H"}});
  MovePayload* reset = Process(MovePayload::ResetDrawDeck());
  ASSERT_TRUE(reset->isValid);
  // The payload lists the cards from the top of the discard pile down. Added in that order, the
  // Three lands at the bottom of the draw pile and the Ace on top, so the next pass repeats the
  // last one.
  EXPECT_EQ(Names(reset->cards), (std::vector<std::string>{"HeartThree", "HeartTwo", "HeartAce"}));
  EXPECT_EQ(reset->source, Discard());
  EXPECT_EQ(reset->sourceCardIndex, 0);
  EXPECT_EQ(reset->destinationCardIndex, 0);
  EXPECT_EQ(Discard()->Count(), 0);
  for (const auto& c : Draw()->cards) EXPECT_EQ(c->face, Card::Face::Down);
  // The first card drawn again is the first one drawn before.
  EXPECT_EQ(Name(*Draw()->GetLastCard()), "HeartAce");
  EXPECT_EQ(Name(*Draw()->cards.front()), "HeartThree");
}

TEST_F(BoardControllerTest, DragsDropOnTheNearestPileThatTakesTheRun) {
  auto* view = platform::SceneObject::Create("view")->AddComponent<FakeBoardView>();
  auto* cardObject = platform::SceneObject::Create("card");
  view->cardView = cardObject->AddComponent<FakeCardView>();
  cardObject->GetTransform().SetLocalPosition({100.0f, 0.0f, 0.0f});
  auto pileView = [](PilePtr pile, float x) {
    auto* object = platform::SceneObject::Create("pile");
    object->GetTransform().SetLocalPosition({x, 0.0f, 0.0f});
    auto* v = object->AddComponent<PileView>();
    v->myPile = std::move(pile);
    return v;
  };
  // The board's view is looked up through this map, so the fake has to be registered under the
  // board it serves.
  game.views[board.get()] = view;
  // The view sends the piles under the card, nearest first, with the drop; the board picks.
  auto drop = [&](const CardPtr& card) {
    MovePayload* end = MovePayload::EndDrag(card);
    // The list has to be in the payload before it is processed, since the board chooses among
    // these piles alone.
    end->dropPiles = view->DropPiles(*view->cardView);
    return Process(end);
  };

  Arrange({{T(0), "9C"}, {T(1), "9S"}, {T(2), "TD"}, {T(5), "8H 7C"}});
  // With the card at x = 100 the distances are 100, 10 and 0. The overlap below is given out of
  // order, so the sorted result comes from DropPiles. The nearest pile, a red Ten, refuses the red
  // Eight, and the Nine of Spades wins over the equally fitting but more distant Nine of Clubs.
  PileView* far = pileView(T(0), 0.0f);
  PileView* near = pileView(T(1), 90.0f);
  PileView* refusing = pileView(T(2), 100.0f);
  view->overlapped = {far, refusing, near};
  EXPECT_EQ(view->DropPiles(*view->cardView), (std::vector<PilePtr>{T(2), T(1), T(0)}));
  MovePayload* dropped = drop(C("8H"));
  ASSERT_TRUE(dropped->isValid);
  EXPECT_EQ(dropped->destination, T(1));
  EXPECT_EQ(Names(T(1)->cards), (std::vector<std::string>{"SpadeNine", "HeartEight", "ClubSeven"}));

  // Over piles that refuse the run, or over none: refused, back to its own pile.
  Arrange({{T(2), "TD"}, {T(5), "8H 7C"}});
  for (std::vector<PileView*> over : {std::vector<PileView*>{refusing}, std::vector<PileView*>{}}) {
    view->overlapped = over;
    dropped = drop(C("8H"));
    EXPECT_FALSE(dropped->isValid);
    // A refused drop names the card's own pile as destination, and the run of two stays there.
    EXPECT_EQ(dropped->destination, T(5));
    EXPECT_EQ(T(5)->Count(), 2);
  }
}

TEST_F(BoardControllerTest, ViewPartsAskForTheBoardViewOnceWhileItLives) {
  auto* first = platform::SceneObject::Create("view")->AddComponent<FakeBoardView>();
  game.views[board.get()] = first;
  BoardViewRef view;
  EXPECT_EQ(view.Of(board.get()), first);
  auto* second = platform::SceneObject::Create("view2")->AddComponent<FakeBoardView>();
  game.views[board.get()] = second;
  EXPECT_EQ(view.Of(board.get()), first);  // cached
  // The cached view is given up only once its object is gone; replacing the map entry alone did
  // not change the answer above.
  platform::SceneObject::Destroy(first->GetSceneObject());
  Step();
  EXPECT_EQ(view.Of(board.get()), second);
  EXPECT_EQ(view.Of(nullptr), nullptr);
}

TEST_F(BoardControllerTest, DragStartsAreRefusedOnTheDrawPile) {
  Arrange({{Draw(), ".4S"}, {T(3), ".2D 6C"}});
  EXPECT_FALSE(Process(MovePayload::BeginDrag(C(".4S")))->isValid);
  MovePayload* start = Process(MovePayload::BeginDrag(C("6C")));
  EXPECT_TRUE(start->isValid);
  EXPECT_EQ(start->source, T(3));
  // Starting a drag moves nothing: source and destination are the same pile, the card keeps its
  // place, and only the board's dragging state changes.
  EXPECT_EQ(start->destination, T(3));
  EXPECT_EQ(start->sourceCardIndex, 1);
  EXPECT_TRUE(board->IsDragging());
  EXPECT_EQ(T(3)->Count(), 2);
}

TEST_F(BoardControllerTest, PileToPileMovesAreCheckedByTheirSource) {
  auto move = [&](Source source, PilePtr from, PilePtr to, std::vector<CardPtr> cards) {
    MovePayload* p = MovePayload::ObjectPool::Get<MovePayload>();
    p->moveCardType = Type::PileToPile;
    p->moveCardSource = source;
    p->source = std::move(from);
    p->destination = std::move(to);
    p->cards = std::move(cards);
    // The parameters have been moved into the payload by now, so the indices must be read through
    // it. The card has to be in the source pile for its index to mean anything.
    p->sourceCardIndex = p->source->FindCardIndex(p->cards.front().get());
    p->destinationCardIndex = p->destination->Count();
    return Process(p);
  };
  // A replayed deck reset is accepted at the bottom of the draw pile, whatever the rules say.
  Arrange({{Discard(), "AH 5S"}, {T(0), "6H"}});
  // The cards come top first, so the helper sets the source index to 1, the place of the Five. The
  // 0 expected below is the board's own value for a whole-pile turn.
  MovePayload* back = move(Source::MoveHistoryDealer, Discard(), Draw(), {C("5S"), C("AH")});
  EXPECT_TRUE(back->isValid);
  EXPECT_EQ(back->sourceCardIndex, 0);
  EXPECT_EQ(back->destinationCardIndex, 0);

  struct Case {
    Source source;
    const char* card;
    bool valid;
  };
  // The Five fits the red Six and lies on top; the Ace is buried and does not fit. Replayed and
  // player moves are held to the rules, while the dealer and the magnet may place the Ace all the
  // same.
  const Case cases[] = {
      {Source::MoveHistoryDealer, "5S", true}, {Source::MoveHistoryDealer, "AH", false},
      {Source::PlayerInput, "5S", true},       {Source::PlayerInput, "AH", false},
      {Source::Dealer, "AH", true},            {Source::Magnet, "AH", true},
  };
  for (const auto& c : cases) {
    // Laid out anew for each case, because an accepted move changes the piles.
    Arrange({{Discard(), "AH 5S"}, {T(0), "6H"}});
    MovePayload* p = move(c.source, Discard(), T(0), {C(c.card)});
    EXPECT_EQ(p->isValid, c.valid) << MovePayload::SourceName(c.source) << " " << c.card;
  }

  // A replayed card that is not where the stored move says: refused, with the reason logged.
  Arrange({{Discard(), "5S"}, {T(0), "6H"}, {T(4), "AH"}});
  // Built by hand and without indices, because the helper would look for the Ace in a pile that
  // does not hold it.
  MovePayload* p = MovePayload::ObjectPool::Get<MovePayload>();
  p->moveCardType = Type::PileToPile;
  p->moveCardSource = Source::MoveHistoryDealer;
  p->source = Discard();
  p->destination = T(0);
  p->cards = {C("AH")};
  EXPECT_FALSE(Process(p)->isValid);
  EXPECT_TRUE(logs.Contains("Could not find HeartAce in source pile DeckDiscard"));
  EXPECT_EQ(T(4)->Count(), 1);
}

TEST_F(BoardControllerTest, FaceChangesNeedTheOtherFaceAndARealPile) {
  Arrange({{T(2), "7D"}, {S().GetPile(Pile::Type::Initial, 0), ".8D"}});
  // The lookups name the face each card already has, so they change nothing. A card that is face
  // up cannot be turned up again, and the Eight is refused for its Initial pile although it is
  // face down.
  EXPECT_FALSE(Process(MovePayload::TurnFaceUp(C("7D"), T(2)))->isValid);
  EXPECT_TRUE(Process(MovePayload::TurnFaceDown(C("7D"), T(2)))->isValid);
  EXPECT_EQ(T(2)->GetLastCard()->face, Card::Face::Down);
  EXPECT_FALSE(Process(MovePayload::TurnFaceUp(C(".8D"), S().GetPile(Pile::Type::Initial, 0)))->isValid);
}

TEST_F(BoardControllerTest, OneWayFoundationsKeepTheirCards) {
  Arrange({{F(PlayingCard::Suit::Spade), "AS 2S"}, {T(0), "3H"}});
  MovePayload* back = Process(MovePayload::CardTap(C("2S")));
  EXPECT_TRUE(back->isValid);
  EXPECT_EQ(back->destination, T(0));

  // The first tap has already moved the Two to the tableau, so the position is laid out again
  // after the rules are swapped. The same tap is then refused and the foundation keeps both cards.
  board->boardController->cardRules = std::make_unique<BoardV2::KlondikeCardRulesOneWayFoundations>();
  Arrange({{F(PlayingCard::Suit::Spade), "AS 2S"}, {T(0), "3H"}});
  EXPECT_FALSE(Process(MovePayload::CardTap(C("2S")))->isValid);
  EXPECT_EQ(F(PlayingCard::Suit::Spade)->Count(), 2);
}

TEST_F(BoardControllerTest, MagicSendsCardsOnTopButLeavesLightCardsWhereTheyAre) {
  auto events = SolitaireBoardModel::Create<BoardV2::DashboardEventsSolitaireBoardModel>(
      SolitaireBoardModel::AnimatorType::Teleport);
  events->boardController->cardRules = std::make_unique<BoardV2::DashboardEventsKlondikeCardRules>(false);
  BoardV2::BoardState& state = *events->boardController->boardState;
  auto light = std::make_shared<BoardV2::LightCard>(events.get(), 1);
  auto ace = std::make_shared<PlayingCard>(events.get(), PlayingCard::Suit::Heart, PlayingCard::Value::Ace);
  state.AddCards({light, ace}, Pile::Type::DeckDraw, nullptr);
  PilePtr t3 = state.GetTableauPiles()[3];
  // The ace goes in first and ends up under the light card, so magic has to take it from beneath
  // another card.
  t3->AddCard(ace);
  t3->AddCard(light);
  PilePtr hearts = state.GetFoundations()[0];

  auto magic = [&](const CardPtr& card, const PilePtr& to) {
    MovePayload* p = MovePayload::Magic();
    p->cards = {card};
    p->source = t3;
    p->destination = to;
    events->ProcessMovePayload(*p);
    return p;
  };
  EXPECT_TRUE(magic(light, state.GetPile(Pile::Type::LightDeck, 0))->isValid);
  // The light card's move counts as valid, yet it is still in its pile: both cards remain.
  EXPECT_EQ(t3->Count(), 2);
  EXPECT_TRUE(magic(ace, hearts)->isValid);
  EXPECT_EQ(hearts->cards, BoardV2::CardList{ace});
  EXPECT_EQ(ace->face, Card::Face::Up);  // turned up by the move, as magic does
  events.reset();
}

}  // namespace
}  // namespace Quenfold::BoardTest
