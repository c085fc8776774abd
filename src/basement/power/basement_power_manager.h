#pragma once

namespace Quenfold {

class IEndGameResult;
namespace BoardV2 {
class LightCard;
}

// Stand-in: the power singleton that light cards report to; the basement mode grows it and installs its instance.
class BasementPowerManager {
 public:
  virtual ~BasementPowerManager() = default;
  // Applies the card: power, charger, refill or a generator part.
  virtual void ConsumeLightCard(BoardV2::LightCard& card) = 0;
  // In an active basement: power below the maximum, a floor above 1, the charger unlocked and a won
  // result (the last stored one when none is given).
  virtual bool CanChargeBattery(const IEndGameResult* gameResult);
  // Adds the regeneration of a won round and forgets the last result.
  virtual void RegeneratePowerAfterWin() {}
  // The manager once the basement made it, none before.
  static BasementPowerManager* InstanceOrNull() { return instance_; }

  // Raises "Wait for instance init!" before the basement made its manager.
  static BasementPowerManager& Instance();
  static void SetInstance(BasementPowerManager* instance) { instance_ = instance; }

 private:
  static inline BasementPowerManager* instance_ = nullptr;
};

}  // namespace Quenfold
