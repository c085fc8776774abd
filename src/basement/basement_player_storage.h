#pragma once

#include <cstdint>

namespace Quenfold {

// Stand-in: the basement climb's stored state as the round reads and writes it; the basement mode
// grows it and makes its instance.
class BasementPlayerStorage {
 public:
  virtual ~BasementPlayerStorage() = default;

  // True once the move into the basement is complete.
  virtual bool IsActive() const = 0;

  // Raises "Wait for instance init!" before the basement made its storage.
  static BasementPlayerStorage& Instance();
  static bool HasInstance() { return instance_ != nullptr; }
  static void SetInstance(BasementPlayerStorage* instance) { instance_ = instance; }

  // The basement floor.
  int round = 1;
  std::int64_t score = 0;
  int multiplier = 1;

 private:
  static inline BasementPlayerStorage* instance_ = nullptr;
};

}  // namespace Quenfold
