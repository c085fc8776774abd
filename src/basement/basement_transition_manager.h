#pragma once

namespace Quenfold {

// Stand-in: the move between the Orlun and the basement; the basement mode grows it and installs its instance.
class BasementTransitionManager {
 public:
  virtual ~BasementTransitionManager() {
    if (instance_ == this) instance_ = nullptr;
  }
  virtual bool IsTransitionToBasementComplete() const = 0;

  static bool HasInstance() { return instance_ != nullptr; }
  static BasementTransitionManager* Instance() { return instance_; }
  static void SetInstance(BasementTransitionManager* instance) { instance_ = instance; }

 private:
  static inline BasementTransitionManager* instance_ = nullptr;
};

}  // namespace Quenfold
