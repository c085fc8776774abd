#include "board/model/piles_after_move.h"

#include <memory>
#include <string>
#include <typeinfo>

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

bool SamePlace(const Pile& a, const Pile& b) {
  if (a.type != b.type || typeid(a) != typeid(b)) return false;
  switch (a.type) {
    case Pile::Type::Tableau:
      return static_cast<const Pile::Tableau&>(a).index == static_cast<const Pile::Tableau&>(b).index;
    case Pile::Type::Foundation:
      return static_cast<const Pile::Foundation&>(a).suit == static_cast<const Pile::Foundation&>(b).suit;
    default: return true;
  }
}

}  // namespace

void PilesAfterMove::Capture(const BoardState& state, const Pile* source, const Pile* destination) {
  count_ = 0;
  // The board's own piles, found the way a reader finds them later; the deal's pile is read by
  // no one.
  auto find = [&state](const Pile* pile) {
    return pile && pile->type != Pile::Type::Initial ? state.GetPile(pile) : nullptr;
  };
  const PilePtr from = find(source);
  const PilePtr to = find(destination);
  if (from) Keep(from);
  if (to && to != from) Keep(to);
}

void PilesAfterMove::Keep(const PilePtr& live) {
  std::size_t at = 0;
  while (at < copies_.size() && !SamePlace(*copies_[at].copy, *live)) ++at;
  if (at == copies_.size()) {
    copies_.push_back(Kept{BlankLike(*live), {}});
    copies_.back().copy->cards.reserve(52);
  }
  kept_[count_++] = at;
  Kept& kept = copies_[at];
  Pile& copy = *kept.copy;
  copy.MarkDirty();
  // The copy holds the first spare cards, in order: most of them are where the last capture put them.
  const std::size_t n = live->cards.size();
  if (kept.spareCards.size() < n) kept.spareCards.resize(n);
  copy.cards.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    CardPtr& spare = kept.spareCards[i];
    AssignOrClone(spare, *live->cards[i]);
    if (copy.cards[i] != spare) copy.cards[i] = spare;
  }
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
    const Pile& copy = *copies_[kept_[i]].copy;
    if (copy.type != description->type) continue;
    if (description->type == Pile::Type::Tableau &&
        static_cast<const Pile::Tableau&>(copy).index != static_cast<const Pile::Tableau*>(description)->index) {
      continue;
    }
    if (description->type == Pile::Type::Foundation &&
        static_cast<const Pile::Foundation&>(copy).suit != static_cast<const Pile::Foundation*>(description)->suit) {
      continue;
    }
    return copies_[kept_[i]].copy;
  }
  return nullptr;
}

}  // namespace Quenfold::BoardV2
