/*
 * Holds any callable behind one signature, using a byte buffer and a pointer to a table of three
 * functions: call, move and destroy. The constructor picks the table by the callable's type, and
 * everything later goes through it without knowing that type. For large callables the buffer holds
 * only a pointer to the heap object. A null ops_ means empty, and then the buffer holds no live
 * object.
 */
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace platform {

template <class Signature, std::size_t Inline>
class InplaceFunction;

// A move-only callable that keeps what it calls in place when that fits in `Inline` bytes (larger
// ones go to the heap), for callbacks made often enough that std::function's allocation shows.
template <class R, class... Args, std::size_t Inline>
class InplaceFunction<R(Args...), Inline> {
 public:
  InplaceFunction() noexcept = default;
  InplaceFunction(std::nullptr_t) noexcept {}  // NOLINT: like std::function
  // The constraints keep this template from capturing moves of InplaceFunction itself, nullptr, or
  // callables that do not fit the signature.
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, InplaceFunction> &&
                                              !std::is_same_v<std::decay_t<F>, std::nullptr_t> &&
                                              std::is_invocable_r_v<R, std::decay_t<F>&, Args...>>>
  InplaceFunction(F&& callable) {  // NOLINT: implicit, like std::function
    using Stored = std::decay_t<F>;
    // A null function or member pointer leaves ops_ null, so the result tests as empty.
    if constexpr (std::is_pointer_v<Stored> || std::is_member_pointer_v<Stored>) {
      if (callable == nullptr) return;
    } else if constexpr (std::is_constructible_v<bool, const Stored&>) {
      // An empty std::function stays empty.
      if (!static_cast<bool>(callable)) return;
    }
    // A callable whose move may throw goes to the heap even when it fits, since Take is noexcept;
    // there only the pointer moves.
    if constexpr (sizeof(Stored) <= Inline && alignof(Stored) <= alignof(std::max_align_t) &&
                  std::is_nothrow_move_constructible_v<Stored>) {
      ::new (static_cast<void*>(buffer_)) Stored(std::forward<F>(callable));
      ops_ = &kInPlace<Stored>;
    } else {
      ::new (static_cast<void*>(buffer_)) Stored*(new Stored(std::forward<F>(callable)));
      ops_ = &kOnHeap<Stored>;
    }
  }
  InplaceFunction(InplaceFunction&& other) noexcept { Take(other); }
  InplaceFunction& operator=(InplaceFunction&& other) noexcept {
    if (this != &other) {
      // The old callable must be destroyed first, as Take constructs straight over the buffer.
      Reset();
      Take(other);
    }
    return *this;
  }
  InplaceFunction& operator=(std::nullptr_t) noexcept {
    Reset();
    return *this;
  }
  InplaceFunction(const InplaceFunction&) = delete;
  InplaceFunction& operator=(const InplaceFunction&) = delete;
  ~InplaceFunction() { Reset(); }

  explicit operator bool() const noexcept { return ops_ != nullptr; }
  // Needs a callable to be held: ops_ is followed without a test.
  R operator()(Args... args) { return ops_->call(buffer_, std::forward<Args>(args)...); }

 private:
  struct Ops {
    R (*call)(void* at, Args&&... args);
    void (*move)(void* from, void* to) noexcept;  // leaves `from` to be destroyed
    void (*destroy)(void* at) noexcept;
  };
  // A callable that answers something where nothing is asked for has its answer dropped.
  template <class Stored>
  static R Invoke(Stored& stored, Args&&... args) {
    if constexpr (std::is_void_v<R>) {
      stored(std::forward<Args>(args)...);
    } else {
      return stored(std::forward<Args>(args)...);
    }
  }
  template <class Stored>
  static constexpr Ops kInPlace{
      [](void* at, Args&&... args) -> R { return Invoke(*static_cast<Stored*>(at), std::forward<Args>(args)...); },
      [](void* from, void* to) noexcept { ::new (to) Stored(std::move(*static_cast<Stored*>(from))); },
      [](void* at) noexcept { static_cast<Stored*>(at)->~Stored(); }};
  template <class Stored>
  static constexpr Ops kOnHeap{
      // Moving hands over the pointer and nulls the source, so the destroy that follows deletes
      // nothing.
      [](void* at, Args&&... args) -> R { return Invoke(**static_cast<Stored**>(at), std::forward<Args>(args)...); },
      [](void* from, void* to) noexcept {
        ::new (to) Stored*(*static_cast<Stored**>(from));
        *static_cast<Stored**>(from) = nullptr;
      },
      [](void* at) noexcept { delete *static_cast<Stored**>(at); }};

  void Reset() noexcept {
    if (ops_) ops_->destroy(buffer_);
    ops_ = nullptr;
  }
  // Expects this object to be empty and leaves `other` empty too; an empty `other` changes
  // nothing.
  void Take(InplaceFunction& other) noexcept {
    if (!other.ops_) return;
    other.ops_->move(other.buffer_, buffer_);
    ops_ = other.ops_;
    other.Reset();
  }

  alignas(std::max_align_t) unsigned char buffer_[Inline];
  const Ops* ops_ = nullptr;
};

}  // namespace platform
