#pragma once

#include <array>
#include <atomic>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/bus/bus_handler.h"
#include "core/bus/game_event.h"
#include "core/bus/listener_owner.h"
#include "core/bus/message_type.h"
#include "core/bus/sticky_channel.h"
#include "platform/base/verify.h"
#include "platform/frame/time.h"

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
  [[gnu::always_inline]] int PublishWithFeedback(T& e) {
    return Send(e, CopyKeeper<T>());
  }
  template <BusMessage T>
  [[gnu::always_inline]] int PublishWithFeedback(T&& e) {
    return Send(e, MoveKeeper<T>());
  }
  // A null message raises ArgumentNullException naming "e"; nothing is delivered or kept.
  template <BusMessage T>
  int PublishWithFeedback(const std::shared_ptr<T>& e) {
    if (!e) ThrowNullMessage();
    return Send(*e, nullptr);
  }

  template <BusMessage T>
  [[gnu::always_inline]] void Publish(T& e) {
    PublishWithFeedback<T>(e);
  }
  template <BusMessage T>
  [[gnu::always_inline]] void Publish(T&& e) {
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
  using Handler = BusHandler;
  // Makes the bus's own copy of a sticky message that no std::shared_ptr owns; null where the
  // static type cannot be copied.
  using Keeper = std::shared_ptr<GameEvent> (*)(StickyChannel& e);

  // What a publish reads, here so that it is inlined at the call: a publish to nobody is one byte
  // and a record, an outermost one to subscribers adds their calls; the rest is out of line.

  // Every removal during deliveries moves the bus one generation on: a delivery skips the entries
  // removed before it began, and still calls those removed while it runs, except a destroyed
  // owner's. Outside deliveries a removal is stamped kCalledByNone, and the deliveries' end squeezes
  // out what they removed, so an outermost delivery finds only kSubscribed and kCalledByNone and
  // needs no generation of its own to compare with.
  using Generation = std::uint64_t;
  static constexpr Generation kSubscribed = std::numeric_limits<Generation>::max();
  static constexpr Generation kCalledByNone = 0;  // before every delivery: a destroyed owner's too

  // One sender's combined handler. A handler never moves while it may be running: entries do not
  // move during deliveries (those made meanwhile wait in TypeSlot::added), handlers combined
  // later live on the heap, and a removed entry is only marked until the deliveries end.
  struct Entry {
    Generation removed = kSubscribed;
    // `removed` while the entry has one handler, kCalledByNone once it has more: a delivery tests
    // only this for an entry with nothing unusual about it.
    Generation single = kSubscribed;
    Handler first;
    std::vector<std::unique_ptr<Handler>> more;  // combined into the entry later, in order
    const void* sender = nullptr;

    [[gnu::always_inline]] void Call(GameEvent& e) const {
      if (more.empty()) {
        first(e);
      } else {
        CallAll(e);
      }
    }
    void CallAll(GameEvent& e) const;
    int HandlerCount() const { return 1 + static_cast<int>(more.size()); }
    void MarkRemoved(Generation stamp) {
      removed = stamp;
      if (more.empty()) single = stamp;
    }
    void Combine(Handler handler) {
      more.push_back(std::make_unique<Handler>(std::move(handler)));
      single = kCalledByNone;
    }
  };
  struct TypeSlot {
    std::vector<Entry> entries;                 // in the order senders first subscribed
    std::vector<std::unique_ptr<Entry>> added;  // subscribed during deliveries; then they join
    std::uint32_t waiting = 0;  // added.size(), read by every delivery
    std::uint32_t live = 0;    // entries not removed, made during deliveries included
    std::uint32_t holes = 0;   // removed entries still in `entries`, outside deliveries
    bool unsettled = false;    // has removed or added entries waiting for the deliveries to end
  };
  // The record of the last published messages, written on every publish and read as text only
  // when the crash report is: a ring of one word per message, its run-time type, with the lowest
  // bit set when it reached entries, whose number then goes into a ring of counts beside it; and
  // a ring of the frame times they were published in. Plain stores: no clock, no lock, no flag to
  // raise. A publish to nobody writes no count.
  static constexpr std::size_t kRecordRing = 64;  // a power of two past the record's length
  static constexpr std::uint64_t kReachedBit = 1;  // types' tables are aligned

  IEventBus() = default;

  virtual void AddListenerImpl(MessageTypeIndex type, const void* sender, ListenerOwner* owner,
                               Handler handler) = 0;
  virtual void RemoveListenerImpl(MessageTypeIndex type, const void* sender) = 0;
  virtual int PublishStickyImpl(MessageTypeIndex type, StickyChannel& e, Keeper keeper) = 0;
  virtual int NumberOfListeners(MessageTypeIndex type) const = 0;
  // The outermost delivery ended with entries to settle or with its last owner gone.
  virtual void AfterDeliveries() = 0;

  TypeSlot* FindSlot(MessageTypeIndex type) const {
    return type < slots_.size() ? slots_[type].get() : nullptr;
  }
  // What a publish of a quick type does, by quick number: only the record (kNobody), call the one
  // handler of the type's only entry (that entry's address), or go through the type's entries
  // (kGeneral, always for quick number 0). Kept right by every change to a type's entries, and
  // read only outside deliveries, where entries stand still.
  using Route = std::uintptr_t;
  static constexpr Route kNobody = 0;
  static constexpr Route kGeneral = 1;  // no entry's address: entries are aligned
  // Sets the type's route from its entries as they stand.
  void Reroute(MessageTypeIndex type, const TypeSlot& slot);
  // Laid out so that a publish to nobody runs straight through to the record; a delivery is the
  // branch taken.
  template <class T>
  [[gnu::always_inline]] int PublishPlain(GameEvent& e) {
    const MessageTypeIndex type = QuickMessageTypeOf<T>();
    const Route route = routes_[type];
    if (route == kNobody) [[likely]] {
      Record(e, 0);
      return 0;
    }
    if (state_ != 0) [[unlikely]] return PublishPlainSlow(MessageTypeIndexOf<T>(), e);
    if (route != kGeneral) [[likely]] return DeliverToLone(*reinterpret_cast<const Entry*>(route), e);
    if (type == 0) [[unlikely]] return PublishPlainSlow(MessageTypeIndexOf<T>(), e);
    state_ = kDelivering;
    const int count = CallOutermost(*slots_[type], e);
    state_ &= static_cast<std::uint8_t>(~kDelivering);
    // Whatever waits for the end (or a bus let go of meanwhile) is seen to after the record.
    if (state_ != 0) [[unlikely]] return EndOutermost(e, count);
    Record(e, count);
    return count;
  }
  // The outermost delivery to a type's lone entry.
  [[gnu::always_inline]] int DeliverToLone(const Entry& lone, GameEvent& e) {
    state_ = kDelivering;
    try {
      lone.first(e);
    } catch (...) {
      return LoneFailed(e);
    }
    state_ &= static_cast<std::uint8_t>(~kDelivering);
    if (state_ != 0) [[unlikely]] return EndOutermost(e, 1);
    Record(e, 1);
    return 1;
  }
  // The lone entry's handler threw: the outermost delivery ends having reached none.
  int LoneFailed(const GameEvent& e);
  // The outermost delivery: nothing waits in `added`, and every entry it finds stamped otherwise
  // than kSubscribed or kCalledByNone was removed while it runs.
  [[gnu::always_inline]] static int CallOutermost(const TypeSlot& slot, GameEvent& e) {
    int count = 0;
    for (const Entry *entry = slot.entries.data(), *end = entry + slot.entries.size(); entry != end; ++entry) {
      if (entry->single == kSubscribed) [[likely]] {
        try {
          entry->first(e);
          ++count;
        } catch (...) {
          HandlerFailed();
        }
      } else if (entry->removed != kCalledByNone) {
        count += CallEntry(*entry, e);
      }
    }
    return count;
  }
  // The stamp of a removal now.
  Generation RemovalStamp() { return Delivering() ? ++generation_ : kCalledByNone; }
  // Calls the entries in `entries` that were there when the delivery began: those removed since
  // are stamped later than `began`, and are still called.
  [[gnu::always_inline]] static int CallListed(const TypeSlot& slot, Generation began, GameEvent& e) {
    int count = 0;
    for (const Entry *entry = slot.entries.data(), *end = entry + slot.entries.size(); entry != end; ++entry) {
      if (entry->single > began) [[likely]] {
        count += CallFirst(*entry, e);
      } else if (entry->removed > began) {
        count += CallEntry(*entry, e);
      }
    }
    return count;
  }
  // The outermost delivery ended with something waiting for the end.
  int EndOutermost(const GameEvent& e, int count);
  // Any publish of a type without a quick number, or inside a delivery.
  int PublishPlainSlow(MessageTypeIndex type, GameEvent& e);
  // Calls the entries subscribed to the type; answers how many ran without an exception.
  // Inside a delivery (kDelivering set).
  [[gnu::always_inline]] int CallEntries(TypeSlot& slot, GameEvent& e) {
    // Entries made from here on wait in `added` past `addedBefore`; entries removed from here on
    // are stamped later than `began`, and are still called.
    const Generation began = generation_;
    const std::size_t addedBefore = slot.waiting;
    // `entries` neither grows nor shrinks while deliveries are under way.
    int count = CallListed(slot, began, e);
    if (addedBefore != 0) count += CallAdded(slot, addedBefore, began, e);
    return count;
  }
  [[gnu::always_inline]] static int CallFirst(const Entry& entry, GameEvent& e) {
    try {
      entry.first(e);
      return 1;
    } catch (...) {
      HandlerFailed();
    }
    return 0;
  }
  [[gnu::always_inline]] static int CallEntry(const Entry& entry, GameEvent& e) {
    try {
      entry.Call(e);
      return 1;
    } catch (...) {
      HandlerFailed();
    }
    return 0;
  }
  static int CallAdded(TypeSlot& slot, std::size_t addedBefore, Generation began, GameEvent& e);
  // Logs the exception being handled.
  static void HandlerFailed();
  [[gnu::always_inline]] void EndDeliveries() {
    state_ &= static_cast<std::uint8_t>(~kDelivering);
    if (state_ != 0) [[unlikely]] AfterDeliveries();
  }
  [[gnu::always_inline]] void Record(const GameEvent& e, int count) {
    const std::uint64_t number = published_.load(std::memory_order_relaxed);
    const std::size_t at = number & (kRecordRing - 1);
    if (count == 0) {
      record_[at] = RecordedType(e);
    } else {
      record_[at] = RecordedType(e) | kReachedBit;
      recordCounts_[at] = static_cast<std::uint32_t>(count);
    }
    recordTimes_[at] = platform::Time::FrameStamp();
    // Only the main thread writes it; the crash report reads it to see whether the record moved.
    published_.store(number + 1, std::memory_order_relaxed);
  }
#if defined(__GXX_ABI_VERSION) && (defined(__x86_64__) || defined(__aarch64__)) && !defined(__arm64e__)
  // The message's table of virtual functions, whose slot before the first names the run-time type
  // (the Itanium C++ ABI that these targets follow): what typeid reads, read later.
  static constexpr bool kRecordsTables = true;
  [[gnu::always_inline]] static std::uint64_t RecordedType(const GameEvent& e) {
    std::uintptr_t table;
    std::memcpy(&table, static_cast<const void*>(&e), sizeof table);
    return table;
  }
#else
  static constexpr bool kRecordsTables = false;
  [[gnu::always_inline]] static std::uint64_t RecordedType(const GameEvent& e) {
    return reinterpret_cast<std::uintptr_t>(&typeid(e));
  }
#endif
  // The run-time type of a record word.
  static const std::type_info* RecordedTypeOf(std::uint64_t word);

  // By message type index; null for a type this bus has not met.
  std::vector<std::unique_ptr<TypeSlot>> slots_;
  std::array<Route, kQuickMessageTypes> routes_ = [] {
    std::array<Route, kQuickMessageTypes> routes{};
    routes[0] = kGeneral;
    return routes;
  }();
  Generation generation_ = 0;
  std::array<std::uint64_t, kRecordRing> record_{};  // record words
  // Messages published so far; the record's newest is number published_ - 1.
  std::atomic<std::uint64_t> published_{0};
  std::array<float, kRecordRing> recordTimes_{};  // the frame stamp of each record word
  std::array<std::uint32_t, kRecordRing> recordCounts_{};  // read where a word has kReachedBit
  // Whether a publish or replay is under way, and what waits for the end of the deliveries: entries
  // removed or made during them, the last owner letting go during them. Zero outside deliveries.
  enum : std::uint8_t { kDelivering = 1, kUnsettled = 2, kReleased = 4 };
  std::uint8_t state_ = 0;
  bool Delivering() const { return (state_ & kDelivering) != 0; }

 private:
  // The callable itself goes into the handler, so a call is one indirect call, not two.
  template <class T, class F>
  static Handler Wrap(F&& listener) {
    return Handler([fn = std::forward<F>(listener)](GameEvent& e) mutable { fn(static_cast<T&>(e)); });
  }
  // Messages derive along one chain (a message from its channel), so only a StickyChannel, or a
  // GameEvent or StickyChannel base named at the call, can be sticky: most publishes need not ask.
  template <class T>
  [[gnu::always_inline]] int Send(T& e, Keeper keeper) {
    if constexpr (std::is_base_of_v<StickyChannel, T>) {
      return PublishStickyImpl(MessageTypeIndexOf<T>(), e, keeper);
    } else if constexpr (std::is_base_of_v<T, StickyChannel>) {
      StickyChannel* sticky = e.AsStickyChannel();
      return sticky != nullptr ? PublishStickyImpl(MessageTypeIndexOf<T>(), *sticky, keeper) : PublishPlain<T>(e);
    } else {
      QF_VERIFY(e.AsStickyChannel() == nullptr, "a sticky message derives from StickyChannel along its one chain");
      return PublishPlain<T>(e);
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
