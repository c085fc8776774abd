/*
 * Lays out, searches and copies the piles and cards of a board. Piles are grouped by kind in the
 * order they were created, and PilesOf scans that short list for the getters. Piles and the
 * `cards` list share the same card objects, so a change to a card shows in both. There are two
 * ways to copy: CloneInto overwrites a separate state, while CopyFrom rearranges this board's own
 * card objects to match another board. The lists by card type are derived from `cards` and have to
 * be emptied whenever that list changes.
 */
#include "board/cards/board_state.h"

#include <typeinfo>

#include "board/cards/playing_card.h"
#include "board/cards/shuffler.h"
#include "board/cards/spare_card.h"
#include "core/util/exceptions.h"

namespace Quenfold::BoardV2 {

namespace {
// Lets PilesOf return a reference even for a kind this board lacks.
const std::vector<PilePtr> kNoPiles;

// Of the same dynamic type (taken by reference, so the check itself evaluates nothing).
template <class A, class B>
bool SameType(const A& a, const B& b) {
  return typeid(a) == typeid(b);
}
}  // namespace

const std::array<PlayingCard::Suit, 4> BoardState::leftToRightOrder = {
    PlayingCard::Suit::Heart, PlayingCard::Suit::Club, PlayingCard::Suit::Diamond, PlayingCard::Suit::Spade};

BoardState::BoardState(int foundations, int tableaus)
    : foundationPileCount(foundations), tableauPileCount(tableaus) {}

BoardState::~BoardState() = default;

void BoardState::AddPile(Pile::Type type, PilePtr pile) {
  // Room for every card of a deck, so moving cards between piles never has to grow a pile.
  pile->cards.reserve(52);
  for (auto& [kind, piles] : pileDictionary) {
    if (kind == type) {
      piles.push_back(std::move(pile));
      return;
    }
  }
  pileDictionary.emplace_back(type, std::vector<PilePtr>{std::move(pile)});
}

// Create() calls this once the object is built, because a virtual call from the constructor would
// not reach the overrides. Tableau i lands at position i of its list, and GetPile relies on that
// to find a tableau by its index.
void BoardState::CreatePiles() {
  AddPile(Pile::Type::Initial, std::make_shared<Pile::InitialPile>());
  for (int i = 0; i < foundationPileCount; ++i) {
    // Boards have four foundations; a fifth would have no suit of its own.
    AddPile(Pile::Type::Foundation, std::make_shared<Pile::Foundation>(leftToRightOrder[static_cast<std::size_t>(i % 4)]));
  }
  for (int i = 0; i < tableauPileCount; ++i) AddPile(Pile::Type::Tableau, std::make_shared<Pile::Tableau>(i));
  AddPile(Pile::Type::DeckDiscard, std::make_shared<Pile::DeckDiscard>());
  AddPile(Pile::Type::DeckDraw, std::make_shared<Pile::DeckDraw>());
}

void DashboardEventsBoardState::CreatePiles() {
  // The common piles come first, so a search through all piles reaches the extra decks last.
  BoardState::CreatePiles();
  AddPile(Pile::Type::LightDeck, std::make_shared<Pile::LightDeck>());
  AddPile(Pile::Type::TreasureHuntDeck, std::make_shared<Pile::TreasureHuntDeck>());
}

void BasementBoardState::CreatePiles() {
  BoardState::CreatePiles();
  AddPile(Pile::Type::LightDeck, std::make_shared<Pile::LightDeck>());
}

// Each kind must build its own type. CloneInto walks both pile lists by position, and a plain
// state with five kinds of pile would be too short for a dashboard state with seven.
std::unique_ptr<BoardState> BoardState::GetNewInstance() const {
  return Create<BoardState>(foundationPileCount, tableauPileCount);
}
std::unique_ptr<BoardState> DashboardEventsBoardState::GetNewInstance() const {
  return Create<DashboardEventsBoardState>(foundationPileCount, tableauPileCount);
}
std::unique_ptr<BoardState> BasementBoardState::GetNewInstance() const {
  return Create<BasementBoardState>(foundationPileCount, tableauPileCount);
}

const std::vector<PilePtr>& BoardState::PilesOf(Pile::Type type) const {
  for (const auto& [kind, piles] : pileDictionary) {
    if (kind == type) return piles;
  }
  return kNoPiles;
}

std::unique_ptr<BoardState> BoardState::Clone() const {
  std::unique_ptr<BoardState> copy;
  CloneInto(copy);
  return copy;
}

// Walks the piles, not the card list: the copy's `cards` come out in pile order, and a card that
// lies in no pile is left out. `copy` must not own this very state, whose piles would be emptied
// before they are read.
void BoardState::CloneInto(std::unique_ptr<BoardState>& copy) const {
  // Positions are compared as well as sizes, since the loops below pair piles purely by their
  // place in the lists.
  bool sameShape = copy && SameType(*copy, *this) && copy->pileDictionary.size() == pileDictionary.size();
  for (std::size_t k = 0; sameShape && k < pileDictionary.size(); ++k) {
    sameShape = copy->pileDictionary[k].first == pileDictionary[k].first &&
                copy->pileDictionary[k].second.size() == pileDictionary[k].second.size();
  }
  if (!sameShape) copy = GetNewInstance();

  BoardState& target = *copy;
  std::size_t n = 0;
  for (std::size_t k = 0; k < pileDictionary.size(); ++k) {
    const auto& piles = pileDictionary[k].second;
    for (std::size_t i = 0; i < piles.size(); ++i) {
      Pile& targetPile = *target.pileDictionary[k].second[i];
      targetPile.cards.clear();
      targetPile.MarkDirty();
      for (const CardPtr& card : piles[i]->cards) {
        // n counts the cards written so far. Slots below the old size reuse what the last copy
        // left there, and the list grows only beyond it.
        if (n == target.cards.size()) target.cards.emplace_back();
        CardPtr& slot = target.cards[n++];
        // Fill the slot before sharing it with the pile, as this call may put another object into
        // it.
        AssignOrClone(slot, *card);
        targetPile.cards.push_back(slot);
      }
    }
  }
  // Drops leftovers of a larger earlier copy: if it had 52 cards and this board's piles hold 50, n
  // is 50 and the last two go.
  target.cards.resize(n);
  for (std::size_t t = 0; t < target.cachedCards.size(); ++t) {
    // These lists still point at the cards from before the copy, so they have to be read anew.
    target.cachedCards[t].clear();
    target.cachedCardsFilled[t] = false;
  }
}

// newCards must not be the board's own list, because inserting a vector's range into itself is
// undefined. Combinations that neither branch below handles, or a deck this board lacks, only
// extend `cards`; such cards are then in no pile.
void BoardState::AddCards(const CardList& newCards, Pile::Type pileType, Shuffler<CardPtr>* shuffler) {
  cards.insert(cards.end(), newCards.begin(), newCards.end());
  // The lists by kind are read again with the new cards, into room made now: a round fills them
  // at its first scoring move, which then takes no heap.
  for (std::size_t t = 0; t < cachedCards.size(); ++t) {
    cachedCards[t].clear();
    cachedCards[t].reserve(cards.size());
    cachedCardsFilled[t] = false;
  }
  if (pileType == Pile::Type::Initial && shuffler) {
    shuffler->ShuffleList(cards);
    // Hands over the whole shuffled list, including cards that were added by earlier calls.
    GetInitialPile().AddCards(cards);
  } else if (!shuffler && (pileType == Pile::Type::LightDeck || pileType == Pile::Type::TreasureHuntDeck)) {
    const auto& decks = PilesOf(pileType);
    if (!decks.empty()) decks.front()->AddCards(newCards);
  }
}

// The flag, not the list's size, tells whether the scan has run, so a type without cards is
// searched once too. The returned reference stays valid, but AddCards, Clear or a CloneInto onto
// this state empties the list behind it.
const CardList& BoardState::GetAllCards(Card::Type cardType) {
  auto t = static_cast<std::size_t>(cardType);
  if (!cachedCardsFilled[t]) {
    // One buffer for the whole round, however many of the cards are of the type.
    cachedCards[t].reserve(cards.size());
    for (const CardPtr& c : cards) {
      if (c->cardType == cardType) cachedCards[t].push_back(c);
    }
    cachedCardsFilled[t] = true;
  }
  return cachedCards[t];
}

Pile::Foundation& BoardState::GetFoundation(PlayingCard::Suit suit) const {
  for (const PilePtr& p : GetFoundations()) {
    // The cast holds because CreatePiles puts nothing but Foundation objects under this kind.
    auto& foundation = static_cast<Pile::Foundation&>(*p);
    if (foundation.suit == suit) return foundation;
  }
  throw Exception(std::string("Could not find foundation for ") + PlayingCard::SuitName(suit));
}

PilePtr BoardState::GetPile(Pile::Type pileType, int index) const {
  const auto& piles = PilesOf(pileType);
  if (index < 0 || index >= static_cast<int>(piles.size())) return nullptr;
  return piles[static_cast<std::size_t>(index)];
}

// Finds the pile by what it stands for, not by address, so a pile of another board works as the
// description. Null, an index out of range or a missing kind gives null, while the Initial pile
// raises an exception.
PilePtr BoardState::GetPile(const Pile* description) const {
  if (!description) return nullptr;
  switch (description->type) {
    // A still-encoded pile carries the kind but not the index or suit; it names no pile.
    case Pile::Type::Tableau: {
      const auto* tableau = dynamic_cast<const Pile::Tableau*>(description);
      return tableau ? GetPile(Pile::Type::Tableau, tableau->index) : nullptr;
    }
    case Pile::Type::Foundation: {
      const auto* foundation = dynamic_cast<const Pile::Foundation*>(description);
      if (!foundation) return nullptr;
      for (const PilePtr& p : GetFoundations()) {
        if (static_cast<const Pile::Foundation&>(*p).suit == foundation->suit) return p;
      }
      return nullptr;
    }
    case Pile::Type::DeckDiscard:
    case Pile::Type::DeckDraw:
    case Pile::Type::LightDeck:
    case Pile::Type::TreasureHuntDeck:
      return GetPile(description->type, 0);
    case Pile::Type::Initial:
      break;
  }
  throw Exception(std::string("Could not get board state for ") + Pile::TypeName(description->type));
}

PilePtr BoardState::GetPileForCard(const Card* card) const {
  int index = -1;
  return GetPileForCard(card, index);
}

PilePtr BoardState::GetPileForCard(const Card* card, int& index) const {
  for (const auto& [kind, piles] : pileDictionary) {
    for (const PilePtr& p : piles) {
      index = p->FindCardIndex(card);
      if (index != -1) return p;
    }
  }
  // Needed when there are no piles at all: the loop then never writes to index, and the caller's
  // old value would remain.
  index = -1;
  return nullptr;
}

bool BoardState::CardInDrawPile(const Card* card) const {
  for (const CardPtr& c : GetDrawPile().cards) {
    // Compares addresses, so an equal card from a cloned board is not found; pass it through
    // GetCard first.
    if (c.get() == card) return true;
  }
  return false;
}

int BoardState::NumberOfFaceDownCards() const {
  int n = 0;
  for (const PilePtr& p : GetTableauPiles()) n += p->FaceDownCount();
  return n;
}

int BoardState::TableauCardCount(Card::Face face) const {
  int n = 0;
  for (const PilePtr& p : GetTableauPiles()) {
    for (const CardPtr& c : p->cards) {
      // A playing card is always valid (the class is final): no call to ask it.
      if (c->face == face && (PlayingCard::Of(*c) || c->IsValid())) ++n;
    }
  }
  return n;
}

int BoardState::TableauCardCount(Card::Face face, Card::Type cardType) const {
  int n = 0;
  for (const PilePtr& p : GetTableauPiles()) {
    for (const CardPtr& c : p->cards) {
      if (c->face == face && c->cardType == cardType && c->IsValid()) ++n;
    }
  }
  return n;
}

CardPtr BoardState::GetCard(const Card* card) const {
  CardPtr found;
  for (const CardPtr& c : cards) {
    // The scan goes on after a hit, as a second match must raise an error rather than be hidden by
    // the first.
    if (!c->Matches(card)) continue;
    if (found) throw Exception("Found multiple " + card->ToString() + " in board!");
    found = c;
  }
  if (!found) throw Exception("Could not find " + (card ? card->ToString() : std::string("null")) + " in board!");
  return found;
}

CardList BoardState::GetCards(const CardList& list) const {
  CardList out;
  out.reserve(list.size());
  // Keeps the order of the list; one card without a match makes the whole call throw.
  for (const CardPtr& c : list) out.push_back(GetCard(c.get()));
  return out;
}

// Keeps this board's card objects and only changes their place, face and interactable flag, so
// pointers held elsewhere stay good and the lists by type need no reset. The size checks come
// before any change, but GetCard can still throw halfway, with some piles already rewritten.
void BoardState::CopyFrom(const BoardState& copy) {
  if (copy.cards.size() != cards.size()) {
    throw Exception("Trying to copy board state but card count does not match!");
  }
  // Counts kinds, not piles: a plain board with four foundations and seven tableaus has 5 entries
  // here.
  if (copy.pileDictionary.size() != pileDictionary.size()) {
    throw Exception("Trying to copy board state but pile count does not match!");
  }
  for (const auto& [kind, piles] : copy.pileDictionary) {
    // The Initial pile is not copied and keeps its content; GetPile would also throw for it.
    if (kind == Pile::Type::Initial) continue;
    for (std::size_t i = 0; i < piles.size(); ++i) {
      const Pile& source = *piles[i];
      PilePtr target;
      if (kind == Pile::Type::Foundation || kind == Pile::Type::Tableau) {
        target = GetPile(&source);
      } else if (i == 0) {
        target = GetPile(kind, 0);
      }
      // A pile without a counterpart here is skipped, such as tableau 7 when this board has only 0
      // to 6.
      if (!target) continue;
      target->cards.clear();
      for (const CardPtr& c : source.cards) {
        CardPtr own = GetCard(c.get());
        own->face = c->face;
        own->interactable = c->interactable;
        target->cards.push_back(own);
      }
      // The list was written directly rather than through a method of the pile, so the pile has to
      // be told.
      target->MarkDirty();
    }
  }
}

// Afterwards GetDrawPile, GetDiscardPile and GetInitialPile must not be called until piles exist
// again, because they take front() of a list that is now empty.
void BoardState::Clear() {
  pileDictionary.clear();
  cards.clear();
  for (std::size_t t = 0; t < cachedCards.size(); ++t) {
    cachedCards[t].clear();
    cachedCardsFilled[t] = false;
  }
}

}  // namespace Quenfold::BoardV2
