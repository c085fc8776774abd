#pragma once

namespace Quenfold {

namespace BoardV2 {
class LightCard;
}

// The basement mode's singletons that light cards report to; the basement mode implements them
// and installs its instances.
class BasementTutorialManager {
 public:
  virtual ~BasementTutorialManager() = default;
  // Moves the basement tutorial on by the card's type before the card is consumed.
  virtual void BeforeConsumeCard(BoardV2::LightCard& card) = 0;

  static BasementTutorialManager* Instance() { return instance_; }
  static void SetInstance(BasementTutorialManager* instance) { instance_ = instance; }

 private:
  static inline BasementTutorialManager* instance_ = nullptr;
};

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
