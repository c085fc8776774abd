#pragma once

#include <memory>

namespace Quenfold {
class IEventBus;
namespace RAVazuruzud {
class ICardRules;
class SolitaireBoardModel;
}  // namespace RAVazuruzud

// Rebuilds a stored unfinished round on a classic board freshly dealt with the same deal.
class IMoveHistoryDealer {
 public:
  virtual ~IMoveHistoryDealer() = default;
  virtual void DealCards(RAVazuruzud::SolitaireBoardModel* board, std::shared_ptr<IEventBus> eventBus,
                         std::shared_ptr<RAVazuruzud::ICardRules> cardRules) = 0;
};

}  // namespace Quenfold
