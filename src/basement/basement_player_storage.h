#pragma once

#include "core/util/exceptions.h"

namespace Quenfold {

// Stand-in: the basement run's stored state, as the Orlun floors read it; the basement mode grows it and
// installs its instance.
class BasementPlayerStorage {
 public:
  enum class EventSkin { Basement = 0, TrickOrTreat = 1, Winter = 2 };
  static constexpr const char* kNotReadyMessage = "Wait for instance init!";

  virtual ~BasementPlayerStorage() {
    if (instance_ == this) instance_ = nullptr;
  }
  // Raises before the basement made its storage.
  static BasementPlayerStorage& Instance() {
    if (instance_ == nullptr) throw InvalidOperationException(kNotReadyMessage);
    return *instance_;
  }
  static bool HasInstance() { return instance_ != nullptr; }
  static void SetInstance(BasementPlayerStorage* instance) { instance_ = instance; }

  // The player is climbing the basement.
  virtual bool IsActive() const = 0;
  EventSkin eventSkin = EventSkin::Basement;

 private:
  static inline BasementPlayerStorage* instance_ = nullptr;
};

}  // namespace Quenfold
