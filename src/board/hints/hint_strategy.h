#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "board/base/solitaire_board_component.h"
#include "board/hints/hint_condition.h"

namespace Quenfold::BoardV2::Hint {

class Hint;

// The board's move adviser: an ordered list of priorities, each with its ordered conditions.
// The first proposal in priority order, then list order, then the condition's own pile order,
// wins. It never plays anything itself.
class HintStrategy : public SolitaireBoardComponent {
 public:
  enum class HintConditionType : std::int32_t {
    FoundationMove = 0,
    PileMove = 1,
    DiscardMove = 2,
    MagicAfterDeckDrawReset = 3,
    DrawCard = 4,
    DrawDeckReset = 5,
    MagicWhenDrawEmpty = 6,
    PowerUpAndFacedownCardsAfterDeckreset = 7,
    MagicAndFacedownCardsAfterDeckreset = 8
  };
  using Priorities = std::array<HintConditionType, 7>;

  explicit HintStrategy(SolitaireBoardModel* board);
  ~HintStrategy() override;

  Hint* GetAvailableHint();
  // Only the power-up kinds.
  Hint* GetAvailableMagicHint();
  // Every kind but the power-ups.
  Hint* GetAvailableHintWihtoutMagic();
  // Both of the above in one walk: the conditions before the first proposal are asked once.
  // `withoutMagic` is `best` itself when the best is not a power-up.
  void GetAvailableHintWithAndWithoutMagic(Hint*& best, Hint*& withoutMagic);

  virtual const Priorities& GetHintPriorities() const { return hintPriorities; }
  static bool IsPowerUpHintConditionType(HintConditionType kind);

  void CustomRelease() override;

 protected:
  using Registry = std::vector<std::pair<HintConditionType, std::vector<std::unique_ptr<IHintCondition>>>>;

  enum class Walk { All, MagicOnly, WithoutMagic };
  Hint* Find(Walk walk);
  const std::vector<std::unique_ptr<IHintCondition>>* ConditionsOf(HintConditionType kind) const;

  Priorities hintPriorities;
  Registry hintConditions;
};

}  // namespace Quenfold::BoardV2::Hint

namespace Quenfold {

// The Orlun board's adviser: magic only after a run of draws with face-down cards left.
class HintStrategyOrlun : public BoardV2::Hint::HintStrategy {
 public:
  explicit HintStrategyOrlun(BoardV2::SolitaireBoardModel* board);
  const Priorities& GetHintPriorities() const override { return orlunPriorities; }

 private:
  Priorities orlunPriorities;
};

}  // namespace Quenfold
