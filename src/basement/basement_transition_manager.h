#pragma once

namespace Quenfold {

// The move between the Orlun and the basement, one for the process. The basement mode makes it at
// start-up and installs its instance; until then there is none and the basement is never active.
class BasementTransitionManager {
 public:
  virtual ~BasementTransitionManager() {
    if (instance_ == this) instance_ = nullptr;
  }
  virtual bool IsTransitionToBasementComplete() const = 0;
  // The transition popup copies the active event into the run, then moves the player in.
  virtual void SetBasementSlugAndType() {}
  virtual void StartTransitionToBasement() {}
  virtual void StartTransitionFromBasement() {}

  static bool HasInstance() { return instance_ != nullptr; }
  static BasementTransitionManager* Instance() { return instance_; }
  static void SetInstance(BasementTransitionManager* instance) { instance_ = instance; }

 private:
  static inline BasementTransitionManager* instance_ = nullptr;
};

}  // namespace Quenfold
