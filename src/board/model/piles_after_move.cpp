#include "board/model/piles_after_move.h"

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "board/cards/board_state.h"
#include "board/cards/spare_card.h"
#include "core/util/exceptions.h"

namespace Quenfold::BoardV2 {

namespace {

// A blank pile of the same kind and place as `live`.
PilePtr BlankLike(const Pile& live) {
  switch (live.type) {
    case Pile::Type::Tableau: return std::make_shared<Pile::Tableau>(static_cast<const Pile::Tableau&>(live).index);
    case Pile::Type::Foundation:
      return std::make_shared<Pile::Foundation>(static_cast<const Pile::Foundation&>(live).suit);
    case Pile::Type::DeckDiscard: return std::make_shared<Pile::DeckDiscard>();
    case Pile::Type::DeckDraw: return std::make_shared<Pile::DeckDraw>();
    case Pile::Type::LightDeck: return std::make_shared<Pile::LightDeck>();
    case Pile::Type::TreasureHuntDeck: return std::make_shared<Pile::TreasureHuntDeck>();
    case Pile::Type::Initial: return std::make_shared<Pile::InitialPile>();
  }
  return nullptr;
}

// Copies no payload holds now, for any payload of the process to take (main thread). Never
// destroyed: pooled payloads give theirs back as the process ends.
struct Stock {
  std::vector<PilePtr> piles;
  CardList cards;
};

Stock& TheStock() {
  static Stock* const stock = new Stock();
  return *stock;
}

// A copy of `live`'s kind, placed where `live` is: one from the stock, with the cards it last
// held, or a blank one.
PilePtr TakePileLike(const Pile& live) {
  std::vector<PilePtr>& piles = TheStock().piles;
  for (std::size_t i = piles.size(); i-- > 0;) {
    if (typeid(*piles[i]) != typeid(live)) continue;
    PilePtr pile = std::move(piles[i]);
    piles[i] = std::move(piles.back());
    piles.pop_back();
    if (live.type == Pile::Type::Tableau) {
      static_cast<Pile::Tableau&>(*pile).index = static_cast<const Pile::Tableau&>(live).index;
    } else if (live.type == Pile::Type::Foundation) {
      static_cast<Pile::Foundation&>(*pile).suit = static_cast<const Pile::Foundation&>(live).suit;
    }
    return pile;
  }
  PilePtr pile = BlankLike(live);
  pile->cards.reserve(52);
  return pile;
}

}  // namespace

void PilesAfterMove::Capture(const BoardState& state, const Pile* source, const Pile* destination) {
  Clear();
  // The board's own piles, found the way a reader finds them later; the deal's pile is read by
  // no one.
  auto find = [&state](const Pile* pile) {
    return pile && pile->type != Pile::Type::Initial ? state.GetPile(pile) : nullptr;
  };
  const PilePtr from = find(source);
  const PilePtr to = find(destination);
  if (from) Keep(*from);
  if (to && to != from) Keep(*to);
}

void PilesAfterMove::Keep(const Pile& live) {
  PilePtr& copy = copies_[count_++];
  copy = TakePileLike(live);
  copy->MarkDirty();
  // A pile from the stock comes with the cards it held: they take the live cards' states first,
  // the stock's spare cards make up the rest, and what is left over goes back to the spares.
  PileCards& cards = copy->cards;
  CardList& spares = TheStock().cards;
  const std::size_t wanted = live.cards.size();
  while (cards.size() > wanted) {
    spares.push_back(std::move(cards.back()));
    cards.pop_back();
  }
  for (std::size_t i = 0; i < cards.size(); ++i) AssignOrClone(cards[i], *live.cards[i]);
  for (std::size_t i = cards.size(); i < wanted; ++i) {
    CardPtr spare;
    if (!spares.empty()) {
      spare = std::move(spares.back());
      spares.pop_back();
    }
    AssignOrClone(spare, *live.cards[i]);
    cards.push_back(std::move(spare));
  }
}

void PilesAfterMove::Clear() {
  if (count_ == 0) return;
  // The copies keep their cards in the stock, for the next pile taken of their kind.
  std::vector<PilePtr>& piles = TheStock().piles;
  for (std::size_t i = 0; i < count_; ++i) piles.push_back(std::move(copies_[i]));
  count_ = 0;
}

PilePtr PilesAfterMove::Get(const Pile* description) const {
  if (!description || count_ == 0) return nullptr;
  switch (description->type) {
    // A still-encoded pile carries the kind but not the index or suit; it names no pile.
    case Pile::Type::Tableau:
      if (!dynamic_cast<const Pile::Tableau*>(description)) return nullptr;
      break;
    case Pile::Type::Foundation:
      if (!dynamic_cast<const Pile::Foundation*>(description)) return nullptr;
      break;
    case Pile::Type::Initial:
      throw Exception(std::string("Could not get board state for ") + Pile::TypeName(description->type));
    default: break;
  }
  for (std::size_t i = 0; i < count_; ++i) {
    const Pile& copy = *copies_[i];
    if (copy.type != description->type) continue;
    if (description->type == Pile::Type::Tableau &&
        static_cast<const Pile::Tableau&>(copy).index != static_cast<const Pile::Tableau*>(description)->index) {
      continue;
    }
    if (description->type == Pile::Type::Foundation &&
        static_cast<const Pile::Foundation&>(copy).suit != static_cast<const Pile::Foundation*>(description)->suit) {
      continue;
    }
    return copies_[i];
  }
  return nullptr;
}

}  // namespace Quenfold::BoardV2
