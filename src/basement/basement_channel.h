#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "basement/basement_kinds.h"

#include "core/bus/game_event.h"

namespace Quenfold {

class IEndGameResult;
namespace BoardV2 {
class LightCard;
}

// The basement's messages on the master bus.
struct BasementChannel : GameEvent {
  struct BoardBatteryAnimationFinished;
  struct GeneratorFixed;
  struct InventoryPopupOpened;
  struct PrepareForScrapsPayoutAnimation;
  struct PlayScrapsPayoutAnimation;
  struct PowerTutorialFinished;
  struct PowerValueUpdated;
  struct ScrapsInfoPopupOpened;
  struct ScrapsStartOverFlow;
  struct ScrapsValueUpdated;
  struct UpgradeChosen;
  struct StartBasementTransition;
  struct RestorePlayerPower;
  struct ForceInitLightCard;
  struct UpdatePowerVisually;
  struct UpdatePowerFromCharger;
  struct LightCardAnimationStart;
  struct LightCardObjectAnimationStart;
  struct LightCardObjectAnimationEnd;
  struct LightCardAnimationFinished;
  struct NewBestFloorReached;
};
// The move into the basement (or out of it), which throws the saved round away.
struct BasementChannel::StartBasementTransition : BasementChannel {
  explicit StartBasementTransition(bool toBasement = true) : toBasement(toBasement) {}
  bool toBasement;
};
struct BasementChannel::BoardBatteryAnimationFinished : BasementChannel {};
// The last generator part fixed the generator.
struct BasementChannel::GeneratorFixed : BasementChannel {};
struct BasementChannel::InventoryPopupOpened : BasementChannel {
  explicit InventoryPopupOpened(BasementInventoryItem item, bool sendTrackingEvent = true)
      : itemType(item), sendTrackingEvent(sendTrackingEvent) {}
  BasementInventoryItem itemType;
  bool sendTrackingEvent;
};
struct BasementChannel::PrepareForScrapsPayoutAnimation : BasementChannel {};
struct BasementChannel::PlayScrapsPayoutAnimation : BasementChannel {};
struct BasementChannel::PowerTutorialFinished : BasementChannel {};
// The stored power changed; oldValue is -1 while the run had none.
struct BasementChannel::PowerValueUpdated : BasementChannel {
  PowerValueUpdated(int oldValue, int newValue) : oldValue(oldValue), newValue(newValue) {}
  int oldValue;
  int newValue;
};
struct BasementChannel::ScrapsInfoPopupOpened : BasementChannel {};
struct BasementChannel::ScrapsStartOverFlow : BasementChannel {
  ScrapsStartOverFlow(bool unusedScraps, bool hoardingScraps) : unusedScraps(unusedScraps), hoardingScraps(hoardingScraps) {}
  bool unusedScraps;
  bool hoardingScraps;
};
struct BasementChannel::ScrapsValueUpdated : BasementChannel {
  ScrapsValueUpdated(int oldValue, int newValue) : oldValue(oldValue), newValue(newValue) {}
  int oldValue;
  int newValue;
};
// The upgrade the player picked after a loss, or the points taken instead (pointBonus).
struct BasementChannel::UpgradeChosen : BasementChannel {
  using Item = BasementInventoryItem;
  UpgradeChosen(Item itemToUpgrade, bool secondTier, int generatorParts, std::vector<Item> cappedItems)
      : itemToUpgrade(itemToUpgrade), secondTier(secondTier), generatorParts(generatorParts), cappedItems(std::move(cappedItems)) {}
  UpgradeChosen(int generatorParts, std::vector<Item> cappedItems)
      : generatorParts(generatorParts), cappedItems(std::move(cappedItems)), pointBonus(true) {}
  Item itemToUpgrade = Item::Lamp;
  bool secondTier = false;
  int generatorParts = 0;
  std::vector<Item> cappedItems;
  bool pointBonus = false;
};
// The battery shows a new power level.
struct BasementChannel::UpdatePowerVisually : BasementChannel {
  explicit UpdatePowerVisually(bool animated = true) : animated(animated) {}
  bool animated;
};
// The charger has refilled the power.
struct BasementChannel::UpdatePowerFromCharger : BasementChannel {};

// The Orlun game screen asks, before a basement round stops, whether the battery gets charged.
struct BasementChannel::RestorePlayerPower : BasementChannel {
  RestorePlayerPower(std::function<void()> done, std::shared_ptr<IEndGameResult> result)
      : callback(std::move(done)), gameResult(std::move(result)) {}
  std::function<void()> callback;
  std::shared_ptr<IEndGameResult> gameResult;
};

// A light card is made ready to be consumed at once, wherever it lies (the debug win).
struct BasementChannel::ForceInitLightCard : BasementChannel {
  explicit ForceInitLightCard(BoardV2::LightCard* lightCard) : card(lightCard) {}
  BoardV2::LightCard* card;
};

struct BasementChannel::LightCardAnimationStart : BasementChannel {};
struct BasementChannel::LightCardAnimationFinished : BasementChannel {};
// The card's object sets off towards its slot, and has arrived.
struct BasementChannel::LightCardObjectAnimationStart : BasementChannel {
  explicit LightCardObjectAnimationStart(BoardV2::LightCard* lightCard) : card(lightCard) {}
  BoardV2::LightCard* card;
};
struct BasementChannel::LightCardObjectAnimationEnd : BasementChannel {
  explicit LightCardObjectAnimationEnd(BoardV2::LightCard* lightCard) : card(lightCard) {}
  BoardV2::LightCard* card;
};

// The basement climb reached a floor beyond its best.
struct BasementChannel::NewBestFloorReached : BasementChannel {
  explicit NewBestFloorReached(int floor) : newFloorReached(floor) {}
  int newFloorReached;
};

}  // namespace Quenfold
