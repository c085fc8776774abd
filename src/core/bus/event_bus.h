#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "core/bus/game_event.h"
#include "core/bus/listener_owner.h"
#include "core/bus/message_type.h"
#include "core/bus/sticky_channel.h"
#include "platform/base/verify.h"

namespace Quenfold {

// The in-process, synchronous publish/subscribe hub. Subscribers are filed under the message
// type named at the call (never the message's run-time type) and, within a type, by the sender
// that subscribed: one entry per sender, in the order senders first subscribed. A publish calls
// every entry at once, as the list stood when the publish began; a handler that throws is logged
// and the next entry still runs. Main thread only; handlers may publish, subscribe and
// unsubscribe.
class IEventBus {
 public:
  template <class T>
  using EventDelegate = std::function<void(T&)>;

  virtual ~IEventBus() = default;

  // Subscribes the sender's handler (an EventDelegate<T> or any callable taking T&) to T; a second
  // handler of the same sender joins its entry. Kept sticky messages of T are replayed to this
  // handler, oldest first, before returning.
  template <BusMessage T, std::invocable<T&> F>
  void AddListener(const void* sender, F&& listener) {
    AddListenerImpl(MessageTypeIndexOf<T>(), sender, nullptr, Wrap<T>(std::forward<F>(listener)));
  }
  template <BusMessage T, std::invocable<T&> F>
  void AddListener(ListenerOwner* sender, F&& listener) {
    AddListenerImpl(MessageTypeIndexOf<T>(), sender, sender, Wrap<T>(std::forward<F>(listener)));
  }

  // Removes the sender's whole entry for T, with every handler combined into it.
  template <BusMessage T>
  void RemoveListener(const void* sender, const EventDelegate<T>& /*listener*/) {
    RemoveListenerImpl(MessageTypeIndexOf<T>(), sender);
  }
  template <BusMessage T>
  void RemoveListener(ListenerOwner* sender, const EventDelegate<T>& /*listener*/) {
    RemoveListenerImpl(MessageTypeIndexOf<T>(), sender);
  }
  template <BusMessage T>
  void RemoveAllListeners(const void* sender) {
    RemoveListenerImpl(MessageTypeIndexOf<T>(), sender);
  }
  template <BusMessage T>
  void RemoveAllListeners(ListenerOwner* sender) {
    RemoveListenerImpl(MessageTypeIndexOf<T>(), sender);
  }
  // The sender's entry of every message type.
  virtual void RemoveAllListeners(const void* sender) = 0;
  void RemoveAllListeners(ListenerOwner* sender) {
    RemoveAllListeners(static_cast<const void*>(sender));
  }

  template <BusMessage T>
  void RemoveStickyEvents() {
    RemoveStickyEvents(typeid(T));
  }
  virtual void RemoveStickyEvents(std::type_index type) = 0;

  // Every entry and every kept sticky message of the bus.
  virtual void ClearAllEventListeners() = 0;

  // Delivers the message; answers how many entries ran without an exception. The bus keeps a
  // sticky message after delivery: the object itself when a std::shared_ptr owns it, otherwise a
  // copy of it as T (moved from a temporary), so the publisher may drop its own.
  template <BusMessage T>
  int PublishWithFeedback(T& e) {
    return Send(e, CopyKeeper<T>());
  }
  template <BusMessage T>
  int PublishWithFeedback(T&& e) {
    return Send(e, MoveKeeper<T>());
  }
  // A null message raises ArgumentNullException naming "e"; nothing is delivered or kept.
  template <BusMessage T>
  int PublishWithFeedback(const std::shared_ptr<T>& e) {
    if (!e) ThrowNullMessage();
    return Send(*e, nullptr);
  }

  template <BusMessage T>
  void Publish(T& e) {
    PublishWithFeedback<T>(e);
  }
  template <BusMessage T>
  void Publish(T&& e) {
    Send(e, MoveKeeper<T>());
  }
  template <BusMessage T>
  void Publish(const std::shared_ptr<T>& e) {
    PublishWithFeedback<T>(e);
  }
  template <class M>
  void PublishWithoutDebug(M&& e) {
    Publish(std::forward<M>(e));
  }

  // Handlers subscribed to T over all senders.
  template <BusMessage T>
  int GetNumberOfListeners() const {
    return NumberOfListeners(MessageTypeIndexOf<T>());
  }

  virtual std::string GetNameForDebug() const = 0;
  // A bus with an empty name writes nothing to the crash report.
  virtual void SetNameForDebug(std::string newName) = 0;

 protected:
  using Handler = std::function<void(GameEvent&)>;
  // Makes the bus's own copy of a sticky message that no std::shared_ptr owns; null where the
  // static type cannot be copied.
  using Keeper = std::shared_ptr<GameEvent> (*)(StickyChannel& e);

  virtual void AddListenerImpl(MessageTypeIndex type, const void* sender, ListenerOwner* owner,
                               Handler handler) = 0;
  virtual void RemoveListenerImpl(MessageTypeIndex type, const void* sender) = 0;
  virtual int PublishImpl(MessageTypeIndex type, GameEvent& e) = 0;
  virtual int PublishStickyImpl(MessageTypeIndex type, StickyChannel& e, Keeper keeper) = 0;
  virtual int NumberOfListeners(MessageTypeIndex type) const = 0;

 private:
  // The callable itself goes into the handler, so a call is one indirect call, not two.
  template <class T, class F>
  static Handler Wrap(F&& listener) {
    return [fn = std::forward<F>(listener)](GameEvent& e) mutable { fn(static_cast<T&>(e)); };
  }
  // Messages derive along one chain (a message from its channel), so only a StickyChannel, or a
  // GameEvent or StickyChannel base named at the call, can be sticky: most publishes need not ask.
  template <class T>
  int Send(T& e, Keeper keeper) {
    if constexpr (std::is_base_of_v<StickyChannel, T>) {
      return PublishStickyImpl(MessageTypeIndexOf<T>(), e, keeper);
    } else if constexpr (std::is_base_of_v<T, StickyChannel>) {
      StickyChannel* sticky = e.AsStickyChannel();
      return sticky != nullptr ? PublishStickyImpl(MessageTypeIndexOf<T>(), *sticky, keeper)
                               : PublishImpl(MessageTypeIndexOf<T>(), e);
    } else {
      QF_VERIFY(e.AsStickyChannel() == nullptr, "a sticky message derives from StickyChannel along its one chain");
      return PublishImpl(MessageTypeIndexOf<T>(), e);
    }
  }
  [[noreturn]] static void ThrowNullMessage();

  template <class T>
  static Keeper CopyKeeper() {
    if constexpr (std::is_base_of_v<StickyChannel, T> && std::is_copy_constructible_v<T>) {
      return [](StickyChannel& e) -> std::shared_ptr<GameEvent> { return std::make_shared<T>(static_cast<T&>(e)); };
    } else {
      return nullptr;
    }
  }
  template <class T>
  static Keeper MoveKeeper() {
    if constexpr (std::is_base_of_v<StickyChannel, T> && std::is_move_constructible_v<T>) {
      return [](StickyChannel& e) -> std::shared_ptr<GameEvent> {
        return std::make_shared<T>(std::move(static_cast<T&>(e)));
      };
    } else {
      return nullptr;
    }
  }
};

// The master bus and the factory of private buses.
class EventBus {
 public:
  static constexpr const char* kMasterName = "Master(Jedi)";

  // The master bus, made on first use and named "Master(Jedi)".
  static IEventBus& Instance();
  // A new, unnamed bus.
  static std::shared_ptr<IEventBus> BusFactory();

  // Drops the master bus; the next Instance() makes a fresh one.
  static void ResetForTests();
};

}  // namespace Quenfold
