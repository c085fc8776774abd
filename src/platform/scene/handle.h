#pragma once

#include "platform/base/liveness.h"

namespace platform {

// A cached, non-owning reference to a scene object or component that knows when its target has
// been destroyed. Get() answers nullptr from then on instead of a dangling pointer.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(T* target)  // NOLINT: implicit on purpose, like assigning a pointer
      : target_(target), alive_(target ? target->Liveness() : nullptr) {}

  bool IsDestroyed() const { return !IsAlive(alive_); }
  T* Get() const { return IsDestroyed() ? nullptr : target_; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return !IsDestroyed(); }
  void Reset() { *this = Handle(); }

 private:
  T* target_ = nullptr;
  LivenessToken alive_;
};

}  // namespace platform
