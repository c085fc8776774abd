/*
 * Finds the next move to suggest by walking the hint kinds in priority order and asking each
 * kind's conditions until one returns a hint. The constructors fill a registry from kind to
 * conditions, and the walks take their order from the virtual GetHintPriorities, so a derived
 * board can change both the order and the conditions. Hints are handed out as raw pointers that
 * this class does not keep; HintManager, for one, releases those it gets. Once CustomRelease has
 * emptied the registry, each walk ends without a hint.
 */
#include "board/hints/hint_strategy.h"

#include "board/hints/hint.h"

namespace Quenfold::BoardV2::Hint {

namespace {

using Kind = HintStrategy::HintConditionType;

template <class... Conditions>
std::vector<std::unique_ptr<IHintCondition>> MakeList() {
  // The list is filled by push_back because unique_ptr cannot be copied out of an initializer
  // list. The fold runs left to right, so the template argument order is the order in which
  // conditions are asked.
  std::vector<std::unique_ptr<IHintCondition>> list;
  (list.push_back(std::make_unique<Conditions>()), ...);
  return list;
}

}  // namespace

HintStrategy::HintStrategy(SolitaireBoardModel* board)
    : SolitaireBoardComponent(board), hintPriorities{Kind::FoundationMove,          Kind::PileMove, Kind::DiscardMove,
                                                     Kind::MagicAfterDeckDrawReset, Kind::DrawCard, Kind::DrawDeckReset,
                                                     Kind::MagicWhenDrawEmpty} {
  // The order of these registrations does not matter, as the walks follow the priorities. The
  // order inside one MakeList does: MoveKingFromPile is asked only when UnlockCardOrEmptySpace
  // found nothing.
  hintConditions.emplace_back(Kind::FoundationMove, MakeList<HintCondition::CardsToFoundation>());
  hintConditions.emplace_back(Kind::PileMove,
                              MakeList<HintCondition::UnlockCardOrEmptySpace, HintCondition::MoveKingFromPile>());
  hintConditions.emplace_back(Kind::DiscardMove,
                              MakeList<HintCondition::MoveKingFromDiscard, HintCondition::MoveCardFromDiscard>());
  hintConditions.emplace_back(Kind::MagicAfterDeckDrawReset, MakeList<HintCondition::MagicAfterDeckReset>());
  hintConditions.emplace_back(Kind::DrawCard, MakeList<HintCondition::DrawCard>());
  hintConditions.emplace_back(Kind::DrawDeckReset, MakeList<HintCondition::DeckReset>());
  hintConditions.emplace_back(Kind::MagicWhenDrawEmpty, MakeList<HintCondition::MagicWhenDrawIsEmpty>());
}

HintStrategy::~HintStrategy() = default;

// Covers the power-up kinds of both the base and the Orlun priorities. A new power-up kind has to
// be added here, or the walks will treat it as a plain move.
bool HintStrategy::IsPowerUpHintConditionType(HintConditionType kind) {
  return kind == Kind::MagicAfterDeckDrawReset || kind == Kind::MagicWhenDrawEmpty ||
         kind == Kind::PowerUpAndFacedownCardsAfterDeckreset || kind == Kind::MagicAndFacedownCardsAfterDeckreset;
}

// Null means the kind has no registered list, and the walks then go on to the next priority. The
// pointer leads into hintConditions and holds only until that registry changes.
const std::vector<std::unique_ptr<IHintCondition>>* HintStrategy::ConditionsOf(HintConditionType kind) const {
  for (const auto& [k, list] : hintConditions) {
    if (k == kind) return &list;
  }
  return nullptr;
}

Hint* HintStrategy::Find(Walk walk) {
  if (!myBoard) return nullptr;
  for (HintConditionType kind : GetHintPriorities()) {
    const auto* conditions = ConditionsOf(kind);
    if (!conditions) continue;
    const bool powerUp = IsPowerUpHintConditionType(kind);
    if (walk == Walk::MagicOnly && !powerUp) continue;
    if (walk == Walk::WithoutMagic && powerUp) continue;
    for (const auto& condition : *conditions) {
      if (Hint* hint = condition->Evaluate(*myBoard)) return hint;
    }
  }
  return nullptr;
}

// If MagicAfterDeckDrawReset proposes A and DrawCard later proposes B, best is A and withoutMagic
// is B. If FoundationMove proposes first, both are that hint and the walk ends there. With only a
// power-up proposal, withoutMagic stays null.
void HintStrategy::GetAvailableHintWithAndWithoutMagic(Hint*& best, Hint*& withoutMagic) {
  best = nullptr;
  withoutMagic = nullptr;
  if (!myBoard) return;
  for (HintConditionType kind : GetHintPriorities()) {
    const auto* conditions = ConditionsOf(kind);
    if (!conditions) continue;
    const bool powerUp = IsPowerUpHintConditionType(kind);
    // Past a power-up proposal only the plain walk goes on, and it skips the power-ups.
    if (best && powerUp) continue;
    for (const auto& condition : *conditions) {
      Hint* hint = condition->Evaluate(*myBoard);
      if (!hint) continue;
      if (!best) best = hint;
      if (!powerUp) {
        withoutMagic = hint;
        return;
      }
      // Leaves this kind's list after its first power-up hint; asking further conditions could
      // create hints that are never handed to the caller.
      break;
    }
  }
}

Hint* HintStrategy::GetAvailableHint() { return Find(Walk::All); }
Hint* HintStrategy::GetAvailableMagicHint() { return Find(Walk::MagicOnly); }
Hint* HintStrategy::GetAvailableHintWihtoutMagic() { return Find(Walk::WithoutMagic); }

void HintStrategy::CustomRelease() { hintConditions.clear(); }

}  // namespace Quenfold::BoardV2::Hint

namespace Quenfold {

using BoardV2::Hint::HintCondition;
using Kind = BoardV2::Hint::HintStrategy::HintConditionType;

// The base constructor has already registered its own lists when this body runs. Orlun puts its
// magic kind ahead of DrawCard, so magic is suggested before drawing, but only after foundation,
// pile and discard moves gave nothing.
HintStrategyOrlun::HintStrategyOrlun(BoardV2::SolitaireBoardModel* board)
    : HintStrategy(board),
      orlunPriorities{Kind::FoundationMove,
                      Kind::PileMove,
                      Kind::DiscardMove,
                      Kind::PowerUpAndFacedownCardsAfterDeckreset,
                      Kind::MagicAndFacedownCardsAfterDeckreset,
                      Kind::DrawCard,
                      Kind::DrawDeckReset} {
  using BoardV2::Hint::MakeList;
  // ConditionsOf returns the first match, so without this clear the base lists would hide the ones
  // registered below.
  hintConditions.clear();
  hintConditions.emplace_back(Kind::FoundationMove, MakeList<HintCondition::CardsToFoundation>());
  hintConditions.emplace_back(Kind::PileMove,
                              MakeList<HintCondition::UnlockCardOrEmptySpace, HintCondition::MoveKingFromPile>());
  hintConditions.emplace_back(Kind::DiscardMove,
                              MakeList<HintCondition::MoveKingFromDiscard, HintCondition::MoveCardFromDiscard>());
  // PowerUpAndFacedownCardsAfterDeckreset has no condition, so that priority is skipped.
  hintConditions.emplace_back(Kind::MagicAndFacedownCardsAfterDeckreset,
                              MakeList<HintCondition::HasMagicAndFacedownCardsAfterDeckreset>());
  hintConditions.emplace_back(Kind::DrawCard, MakeList<HintCondition::DrawCard>());
  hintConditions.emplace_back(Kind::DrawDeckReset, MakeList<HintCondition::DeckReset>());
}

}  // namespace Quenfold
