#pragma once

#include <map>
#include <memory>

#include "basement/basement_kinds.h"
#include "basement/power/basement_power_manager.h"
#include "board/cards/light_card.h"
#include "core/base/qf_model.h"

namespace Quenfold {

class IEventBus;
class IFtueStorage;
class IRoundPlayer;
namespace BoardV2 {
class SolitaireBoardModel;
}
namespace QFIAP {
class ShopModel;
}

// Plays every basement round against the power kept in the run's storage: light cards give power
// or items, penalty moves drain it, a won round recharges it and at zero power the refill shop
// opens.
class BasementPower : public BasementPowerManager, public QFModel {
 public:
  BasementPower();
  ~BasementPower() override;

  void ConsumeLightCard(BoardV2::LightCard& card) override;
  // The power of one penalty move; opens the shop when it runs out.
  void ApplyPenalty();
  void OpenRefillShop(bool atStart);
  bool CanChargeBattery(const IEndGameResult* gameResult) override;
  void RegeneratePowerAfterWin() override;
  bool HasFoundItemThisRound(BasementInventoryItem item) const;
  void AddItemUnlockedCurrentRound(BoardV2::LightCard::LightType type) { ++currentRoundItems[type]; }

  // The user's board of the round; the basement board manager sets it when it is made.
  BoardV2::SolitaireBoardModel* myBoard = nullptr;

 private:
  void AtStartGame();
  void EndRoundForLostPower();
  void AtShopModalFinished(const std::shared_ptr<QFIAP::ShopModel>& shop, bool userPurchased);
  void AtTheGameHasFinished(const IEndGameResult* result);

  IFtueStorage* ftueStorage = nullptr;
  std::map<BoardV2::LightCard::LightType, int> currentRoundItems;
  std::shared_ptr<IEndGameResult> lastGameResult;
  // The running round: whether it has started, its board bus and the user's player.
  bool gameStarted = false;
  std::shared_ptr<IEventBus> boardBus;
  IRoundPlayer* localPlayer = nullptr;
};

}  // namespace Quenfold
