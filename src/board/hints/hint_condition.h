#pragma once

#include "board/cards/pile.h"

namespace Quenfold::BoardV2 {
class SolitaireBoardModel;
}

namespace Quenfold::BoardV2::Hint {

class Hint;

// Looks at the board and proposes a hint, or passes (none).
class IHintCondition {
 public:
  virtual ~IHintCondition() = default;
  virtual Hint* Evaluate(SolitaireBoardModel& board) = 0;
};

class BaseHintCondition {
 public:
  virtual ~BaseHintCondition() = default;
  virtual Hint* EvaluatePiles(const PilePtr& firstPile, const PilePtr& secondPile, SolitaireBoardModel& board) = 0;
};

// The discard pile with each foundation, then each tableau with each foundation.
class FoundationHintCondition : public BaseHintCondition, public IHintCondition {
 public:
  Hint* Evaluate(SolitaireBoardModel& board) override;
};

// Each tableau with each other tableau.
class TableauHintCondition : public BaseHintCondition, public IHintCondition {
 public:
  Hint* Evaluate(SolitaireBoardModel& board) override;
};

// The discard pile with each tableau.
class DiscardHintCondition : public BaseHintCondition, public IHintCondition {
 public:
  Hint* Evaluate(SolitaireBoardModel& board) override;
};

// The concrete conditions.
struct HintCondition {
  class CardsToFoundation;
  class UnlockCardOrEmptySpace;
  class MoveKingFromPile;
  class MoveKingFromDiscard;
  class MoveCardFromDiscard;
  class MagicAfterDeckReset;
  class DrawCard;
  class DeckReset;
  class MagicWhenDrawIsEmpty;
  class HasMagicAndFacedownCardsAfterDeckreset;
};

// The walks of these three give the answer of EvaluatePiles over each pair in the base's order, with
// what depends only on the first pile of a pair worked out once for all its pairs.
class HintCondition::CardsToFoundation final : public FoundationHintCondition {
 public:
  Hint* Evaluate(SolitaireBoardModel& board) override;
  Hint* EvaluatePiles(const PilePtr& first, const PilePtr& foundation, SolitaireBoardModel& board) override;
};

class HintCondition::UnlockCardOrEmptySpace final : public TableauHintCondition {
 public:
  Hint* Evaluate(SolitaireBoardModel& board) override;
  Hint* EvaluatePiles(const PilePtr& from, const PilePtr& to, SolitaireBoardModel& board) override;
};

class HintCondition::MoveKingFromPile final : public TableauHintCondition {
 public:
  Hint* Evaluate(SolitaireBoardModel& board) override;
  Hint* EvaluatePiles(const PilePtr& from, const PilePtr& to, SolitaireBoardModel& board) override;
};

class HintCondition::MoveKingFromDiscard final : public DiscardHintCondition {
 public:
  Hint* EvaluatePiles(const PilePtr& discard, const PilePtr& tableau, SolitaireBoardModel& board) override;
};

class HintCondition::MoveCardFromDiscard final : public DiscardHintCondition {
 public:
  Hint* EvaluatePiles(const PilePtr& discard, const PilePtr& tableau, SolitaireBoardModel& board) override;
};

class HintCondition::MagicAfterDeckReset final : public IHintCondition {
 public:
  Hint* Evaluate(SolitaireBoardModel& board) override;
};

class HintCondition::DrawCard final : public IHintCondition {
 public:
  Hint* Evaluate(SolitaireBoardModel& board) override;
};

class HintCondition::DeckReset final : public IHintCondition {
 public:
  Hint* Evaluate(SolitaireBoardModel& board) override;
};

class HintCondition::MagicWhenDrawIsEmpty final : public IHintCondition {
 public:
  Hint* Evaluate(SolitaireBoardModel& board) override;
};

class HintCondition::HasMagicAndFacedownCardsAfterDeckreset final : public IHintCondition {
 public:
  static constexpr const char* kNoMagicManagerError = "Did not get magic manager when checking magic hint!";
  Hint* Evaluate(SolitaireBoardModel& board) override;
};

}  // namespace Quenfold::BoardV2::Hint
