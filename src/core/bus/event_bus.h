#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/bus/game_event.h"
#include "core/bus/listener_owner.h"
#include "core/util/buffer.h"

namespace Quenfold {

// The in-process, synchronous publish/subscribe hub. Subscribers are filed under the message
// type named at the call (never the message's run-time type) and, within a type, by the sender
// that subscribed: one entry per sender, in the order senders first subscribed. A publish calls
// every entry at once over a copy of the list; a handler that throws is logged and the next
// entry still runs. Main thread only; handlers may publish, subscribe and unsubscribe.
class IEventBus {
 public:
  template <class T>
  using EventDelegate = std::function<void(T&)>;

  virtual ~IEventBus() = default;

  // Subscribes the sender's handler to T; a second handler of the same sender joins its entry.
  // Kept sticky messages of T are replayed to this handler, oldest first, before returning.
  template <BusMessage T>
  void AddListener(const void* sender, EventDelegate<T> listener) {
    AddListenerImpl(typeid(T), sender, nullptr, Wrap(std::move(listener)));
  }
  template <BusMessage T>
  void AddListener(ListenerOwner* sender, EventDelegate<T> listener) {
    AddListenerImpl(typeid(T), sender, sender, Wrap(std::move(listener)));
  }

  // Removes the sender's whole entry for T, with every handler combined into it.
  template <BusMessage T>
  void RemoveListener(const void* sender, const EventDelegate<T>& /*listener*/) {
    RemoveListenerImpl(typeid(T), sender);
  }
  template <BusMessage T>
  void RemoveListener(ListenerOwner* sender, const EventDelegate<T>& /*listener*/) {
    RemoveListenerImpl(typeid(T), sender);
  }
  template <BusMessage T>
  void RemoveAllListeners(const void* sender) {
    RemoveListenerImpl(typeid(T), sender);
  }
  template <BusMessage T>
  void RemoveAllListeners(ListenerOwner* sender) {
    RemoveListenerImpl(typeid(T), sender);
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

  // Delivers the message; answers how many entries ran without an exception. A sticky message
  // must be owned by a std::shared_ptr (the bus keeps it): publish it through the shared_ptr
  // overload, or by reference to an object made with std::make_shared.
  template <BusMessage T>
  int PublishWithFeedback(T& e) {
    return PublishImpl(typeid(T), e);
  }
  template <BusMessage T>
  int PublishWithFeedback(T&& e) {
    return PublishImpl(typeid(T), e);
  }
  // A null message raises ArgumentNullException naming "e"; nothing is delivered or kept.
  template <BusMessage T>
  int PublishWithFeedback(const std::shared_ptr<T>& e) {
    if (!e) ThrowNullMessage();
    return PublishImpl(typeid(T), *e);
  }

  template <BusMessage T>
  void Publish(T& e) {
    PublishWithFeedback<T>(e);
  }
  template <BusMessage T>
  void Publish(T&& e) {
    PublishImpl(typeid(T), e);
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
    return NumberOfListeners(typeid(T));
  }

  virtual std::string GetNameForDebug() const = 0;
  // A bus with an empty name writes nothing to the crash report.
  virtual void SetNameForDebug(std::string newName) = 0;

 protected:
  using Handler = std::function<void(GameEvent&)>;

  virtual void AddListenerImpl(std::type_index type, const void* sender, ListenerOwner* owner,
                               Handler handler) = 0;
  virtual void RemoveListenerImpl(std::type_index type, const void* sender) = 0;
  virtual int PublishImpl(std::type_index type, GameEvent& e) = 0;
  virtual int NumberOfListeners(std::type_index type) const = 0;

 private:
  template <class T>
  static Handler Wrap(EventDelegate<T> listener) {
    return [fn = std::move(listener)](GameEvent& e) { fn(static_cast<T&>(e)); };
  }
  [[noreturn]] static void ThrowNullMessage();
};

// The bus the system builds. Senders are identities only: the bus never keeps them alive and
// never drops their entries by itself (ListenerOwner subscribers remove theirs when destroyed).
class EventBusWeak : public IEventBus, public std::enable_shared_from_this<EventBusWeak> {
 public:
  static constexpr int kLastPublishedCapacity = 50;
  static constexpr const char* kCrashTab = "events";
  static constexpr const char* kCrashKeyPrefix = "last_events_";

  EventBusWeak();
  ~EventBusWeak() override;
  EventBusWeak(const EventBusWeak&) = delete;
  EventBusWeak& operator=(const EventBusWeak&) = delete;

  void RemoveAllListeners(const void* sender) override;
  using IEventBus::RemoveAllListeners;
  void RemoveStickyEvents(std::type_index type) override;
  using IEventBus::RemoveStickyEvents;
  void ClearAllEventListeners() override;
  std::string GetNameForDebug() const override { return name; }
  void SetNameForDebug(std::string newName) override;

  // The record of the last published messages, newest first: "|Name[count]|...".
  std::string LastPublishedEventsAsString() const { return lastPublishedEvents.GetAllAsString(); }

 protected:
  void AddListenerImpl(std::type_index type, const void* sender, ListenerOwner* owner,
                       Handler handler) override;
  void RemoveListenerImpl(std::type_index type, const void* sender) override;
  int PublishImpl(std::type_index type, GameEvent& e) override;
  int NumberOfListeners(std::type_index type) const override;

 private:
  // One sender's combined handler. The handler list is replaced, never changed in place, so a
  // multicast call in progress keeps the list it started with.
  struct Entry {
    const void* sender;
    std::shared_ptr<const std::vector<Handler>> handlers;
    std::shared_ptr<const bool> ownerAlive;  // set when the sender is a ListenerOwner
  };
  struct TypeSlot {
    std::vector<std::shared_ptr<Entry>> entries;
    std::optional<Buffer<std::shared_ptr<GameEvent>>> sticky;
  };
  // A published message in the record; its text is made only when the record is read.
  struct PublishedRecord {
    const std::type_info* type = nullptr;
    int count = 0;
    std::string ToString() const;
  };

  void RegisterCrashTab();
  void UnregisterCrashTab();

  std::unordered_map<std::type_index, TypeSlot> _delegates;
  Buffer<PublishedRecord> lastPublishedEvents{kLastPublishedCapacity};
  std::string name;
  // Snapshots of the entry lists, one per nesting level of publishes, reused so a publish does
  // not allocate.
  std::deque<std::vector<std::shared_ptr<Entry>>> snapshots_;
  std::size_t publishDepth_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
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
