#pragma once

namespace Quenfold {

namespace BoardV2 {
class LightCard;
}

// Stand-in: the power singleton that light cards report to; the basement mode grows it and installs its instance.
class BasementPowerManager {
 public:
  virtual ~BasementPowerManager() = default;
  // Applies the card: power, charger, refill or a generator part.
  virtual void ConsumeLightCard(BoardV2::LightCard& card) = 0;

  // Raises "Wait for instance init!" before the basement made its manager.
  static BasementPowerManager& Instance();
  static void SetInstance(BasementPowerManager* instance) { instance_ = instance; }

 private:
  static inline BasementPowerManager* instance_ = nullptr;
};

}  // namespace Quenfold
