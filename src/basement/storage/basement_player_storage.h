#pragma once

#include <cstdint>

namespace Quenfold {

// Stand-in: the basement climb's stored state as the round and the Orlun floors read and write it; the
// basement mode grows it and makes its instance.
class BasementPlayerStorage {
 public:
  enum class EventSkin { Basement = 0, TrickOrTreat = 1, Winter = 2 };

  virtual ~BasementPlayerStorage() {
    if (instance_ == this) instance_ = nullptr;
  }

  // True once the move into the basement is complete.
  virtual bool IsActive() const = 0;
  // What a lost basement round leaves: the score, the floor and the generator parts kept there.
  virtual std::int64_t GetScoreAfterLoss() const { return score; }
  virtual int GetNewFloorAfterLoss() const { return round; }
  virtual int GetGeneratorPartsAfterLoss(int /*newFloor*/) const { return 0; }
  // The battery's power, 0 to 100.
  virtual int GetPowerPercentage() const { return 100; }

  // Raises "Wait for instance init!" before the basement made its storage.
  static BasementPlayerStorage& Instance();
  static bool HasInstance() { return instance_ != nullptr; }
  static void SetInstance(BasementPlayerStorage* instance) { instance_ = instance; }

  // The basement floor.
  int round = 1;
  std::int64_t score = 0;
  int multiplier = 1;
  // The best floor and the rounds won in the basement, and whether its floors count for achievements.
  int bestRound = 0;
  int totalRounds = 0;
  virtual bool ShouldSendAchievements() const { return true; }
  // The event look of the climb, which picks the Orlun type of its floors.
  EventSkin eventSkin = EventSkin::Basement;

 private:
  static inline BasementPlayerStorage* instance_ = nullptr;
};

}  // namespace Quenfold
