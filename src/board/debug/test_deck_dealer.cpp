/*
 * Sets up a fixed card layout on the board and then taps two of its cards on a tween sequence.
 * Cards are looked up by suit and value in the Initial pile, turned face up and sent to the
 * tableau as deal payloads; what is left goes to the draw pile. RunTest reads the dealt piles, so
 * the deal has to come first.
 */
#include "board/debug/test_deck_dealer.h"

#include <utility>
#include <vector>

#include "board/cards/board_state.h"
#include "board/model/board_controller.h"
#include "board/model/move_payload.h"
#include "board/model/solitaire_board_model.h"
#include "platform/tween/tween.h"

namespace Quenfold::BoardV2 {
namespace {

using Suit = PlayingCard::Suit;
using Value = PlayingCard::Value;
using Group = std::vector<std::pair<Suit, Value>>;

}  // namespace

TestDeckDealer::~TestDeckDealer() { platform::KillTarget(this); }

// The test's taps must not reach a released board.
void TestDeckDealer::CustomRelease() { platform::KillTarget(this); }

// The cast leaves out cards that are not playing cards; a caller has to expect null.
CardPtr TestDeckDealer::GetCardFromInitialPile(Suit suit, Value value) const {
  for (const CardPtr& card : myBoard->boardController->boardState->GetInitialPile().cards) {
    auto* playing = dynamic_cast<const PlayingCard*>(card.get());
    if (playing != nullptr && playing->suit == suit && playing->value == value) return card;
  }
  return nullptr;
}

void TestDeckDealer::DealCards() {
  // Piles first: the deck deal takes the whole Initial pile, and the lookups by suit and value
  // search that same pile.
  DealCardsToPiles();
  DealCardsToDeck();
}

void TestDeckDealer::DealCardsToPiles() {
  BoardState& state = *myBoard->boardController->boardState;
  PilePtr initial = state.GetPile(Pile::Type::Initial, 0);
  // Pile indexes count from zero, and the first card of a group lies at the bottom. The Six of
  // Diamonds is one below the Seven of Clubs that ends pile 0, and the Nine of Clubs one below the
  // Ten on pile 4.
  const std::vector<std::pair<int, Group>> groups{
      {0, {{Suit::Club, Value::Nine}, {Suit::Diamond, Value::Eight}, {Suit::Club, Value::Seven}}},
      {2, {{Suit::Diamond, Value::Six}, {Suit::Club, Value::Five}, {Suit::Diamond, Value::Four}}},
      {4, {{Suit::Diamond, Value::Ten}}}};
  for (const auto& [pile, group] : groups) {
    CardList cards;
    for (auto [suit, value] : group) {
      // A card that is not found is skipped, so the run gets shorter and the deal still goes out.
      if (CardPtr card = GetCardFromInitialPile(suit, value)) {
        card->face = Card::Face::Up;
        cards.push_back(card);
      }
    }
    myBoard->ProcessMovePayload(*MovePayload::CardDeal(cards, initial, state.GetTableauPiles()[pile]));
  }
}

void TestDeckDealer::DealCardsToDeck() {
  BoardState& state = *myBoard->boardController->boardState;
  PilePtr initial = state.GetPile(Pile::Type::Initial, 0);
  CardList rest = initial->cards;
  myBoard->ProcessMovePayload(*MovePayload::CardDeal(rest, initial, state.GetPile(Pile::Type::DeckDraw, 0)));
}

void TestDeckDealer::RunTest() {
  BoardState& state = *myBoard->boardController->boardState;
  // Both cards are picked now, before either tap, so the second tap keeps to its card whatever the
  // first one moves. An empty pile gives null and its tap is skipped.
  CardPtr six = state.GetTableauPiles()[2]->cards.empty() ? nullptr : state.GetTableauPiles()[2]->cards.front();
  CardPtr nine = state.GetTableauPiles()[0]->cards.empty() ? nullptr : state.GetTableauPiles()[0]->cards.front();
  SolitaireBoardModel* board = myBoard;
  platform::Sequence taps = platform::CreateSequence();
  taps.AppendCallback([board, six] {
    if (six) board->ProcessMovePayload(*MovePayload::CardTap(six));
  });
  taps.AppendInterval(0.1f);
  taps.AppendCallback([board, nine] {
    if (nine) board->ProcessMovePayload(*MovePayload::CardTap(nine));
  });
  // The target ties the sequence to this object, which is how KillTarget finds it on release.
  taps.SetTarget(this);
  taps.Play();
}

}  // namespace Quenfold::BoardV2
