#pragma once

#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace Quenfold {

class GameEvent;

// A bus handler: the callable and a plain pointer to the function that runs it, so a delivery is
// one indirect call with nothing to check first. A small, trivially copyable callable (a lambda
// holding a pointer or two, as most subscribers' are) lives inside; any other on the heap. Either
// way the handler moves by copying its bytes, so the bus may move its entries freely between
// deliveries.
class BusHandler {
 public:
  template <class F>
    requires(!std::is_same_v<std::decay_t<F>, BusHandler>)
  explicit BusHandler(F&& callable) {
    using Fn = std::decay_t<F>;
    if constexpr (kFitsInside<Fn>) {
      ::new (static_cast<void*>(storage_)) Fn(std::forward<F>(callable));
      call_ = [](void* self, GameEvent& e) { (*std::launder(static_cast<Fn*>(self)))(e); };
    } else {
      Fn* held = new Fn(std::forward<F>(callable));
      std::memcpy(storage_, &held, sizeof held);
      call_ = [](void* self, GameEvent& e) { (*Held<Fn>(self))(e); };
      destroy_ = [](void* self) { delete Held<Fn>(self); };
    }
  }
  BusHandler(BusHandler&& other) noexcept { Take(other); }
  BusHandler& operator=(BusHandler&& other) noexcept {
    if (this != &other) {
      Drop();
      Take(other);
    }
    return *this;
  }
  BusHandler(const BusHandler&) = delete;
  BusHandler& operator=(const BusHandler&) = delete;
  ~BusHandler() { Drop(); }

  // Like std::function, a const handler may run a callable that changes its own state.
  [[gnu::always_inline]] void operator()(GameEvent& e) const { call_(storage_, e); }

 private:
  static constexpr std::size_t kInside = 2 * sizeof(void*);
  template <class Fn>
  static constexpr bool kFitsInside = sizeof(Fn) <= kInside && alignof(Fn) <= alignof(void*) &&
                                      std::is_trivially_copyable_v<Fn> && std::is_trivially_destructible_v<Fn>;
  template <class Fn>
  static Fn* Held(void* self) {
    Fn* held;
    std::memcpy(&held, self, sizeof held);
    return held;
  }
  void Take(BusHandler& other) {
    std::memcpy(storage_, other.storage_, sizeof storage_);
    call_ = other.call_;
    destroy_ = other.destroy_;
    other.destroy_ = nullptr;
  }
  void Drop() {
    if (destroy_ != nullptr) destroy_(storage_);
    destroy_ = nullptr;
  }

  alignas(void*) mutable unsigned char storage_[kInside];
  void (*call_)(void* self, GameEvent& e) = nullptr;
  void (*destroy_)(void* self) = nullptr;  // null while the callable lives inside
};

}  // namespace Quenfold
