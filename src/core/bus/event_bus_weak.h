#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/bus/message_type.h"
#include "core/util/buffer.h"
#include "platform/base/liveness.h"
#include "platform/system/crash_reporter.h"

namespace Quenfold {

// The bus the system builds. Senders are identities only: the bus never keeps them alive and
// never drops their entries by itself (ListenerOwner subscribers remove theirs when destroyed).
// Made by Create, as EventBus::BusFactory and EventBus::Instance do.
class EventBusWeak : public IEventBus {
 public:
  static constexpr int kLastPublishedCapacity = 50;
  static constexpr const char* kCrashTab = "events";
  static constexpr const char* kCrashKeyPrefix = "last_events_";

  // A new bus. Its last owner may let go of it from inside one of its own deliveries; it is then
  // deleted when that delivery is over.
  static std::shared_ptr<EventBusWeak> Create();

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
  void AddListenerImpl(MessageTypeIndex type, const void* sender, ListenerOwner* owner,
                       Handler handler) override;
  void RemoveListenerImpl(MessageTypeIndex type, const void* sender) override;
  int PublishImpl(MessageTypeIndex type, GameEvent& e) override;
  int PublishStickyImpl(MessageTypeIndex type, StickyChannel& e, Keeper keeper) override;
  int NumberOfListeners(MessageTypeIndex type) const override;

 private:
  friend class ListenerOwner;

  EventBusWeak();

  // Every removal moves the bus one generation on: a delivery skips the entries removed before
  // it began, and still calls those removed while it runs, except a destroyed owner's.
  using Generation = std::uint64_t;
  static constexpr Generation kSubscribed = std::numeric_limits<Generation>::max();
  static constexpr Generation kOwnerGone = 0;  // before every delivery, so none calls it

  // One sender's combined handler. A handler never moves while it may be running: entries do not
  // move during deliveries (those made meanwhile wait in TypeSlot::added), handlers combined
  // later live on the heap, and a removed entry is only marked until the deliveries end.
  struct Entry {
    Generation removed = kSubscribed;
    Handler first;
    std::vector<std::unique_ptr<Handler>> more;  // combined into the entry later, in order
    const void* sender = nullptr;

    void Call(GameEvent& e) const {
      if (more.empty()) {
        first(e);
      } else {
        CallAll(e);
      }
    }
    void CallAll(GameEvent& e) const;
    int HandlerCount() const { return 1 + static_cast<int>(more.size()); }
  };
  struct TypeSlot {
    std::vector<Entry> entries;                  // in the order senders first subscribed
    std::vector<std::unique_ptr<Entry>> added;   // subscribed during deliveries; then they join
    std::optional<Buffer<std::shared_ptr<GameEvent>>> sticky;
    bool hasRemoved = false;  // marked entries wait for the deliveries to end
  };
  // A published message in the record; its text is made only when the record is read.
  struct PublishedRecord {
    const std::type_info* type = nullptr;
    int count = 0;
    std::string ToString() const;
  };
  // The record of the last published messages: a fixed ring, so recording a publish is a store
  // and a step, whatever the buffers of the rest of the system do.
  class PublishedRecords {
   public:
    void Add(PublishedRecord record) {
      ring_[next_] = record;
      next_ = next_ + 1 == ring_.size() ? 0 : next_ + 1;
      if (count_ < ring_.size()) ++count_;
    }
    // Newest first, each as "|" and its text.
    std::string GetAllAsString() const;

   private:
    std::array<PublishedRecord, kLastPublishedCapacity> ring_{};
    std::size_t next_ = 0;
    std::size_t count_ = 0;
  };
  struct Release;
  class Delivering;

  TypeSlot* FindSlot(MessageTypeIndex type) const {
    return type < _delegates.size() ? _delegates[type].get() : nullptr;
  }
  TypeSlot& SlotFor(MessageTypeIndex type);
  static Entry* FindEntry(TypeSlot& slot, const void* sender);
  void Remove(TypeSlot& slot, Entry& entry, Generation stamp);
  // Erases the slot's stamped entries, or leaves them for the end of the deliveries.
  void DropRemoved(TypeSlot& slot);
  // After the deliveries: marked entries go, entries made meanwhile join the others.
  void Settle();
  // Settles, and deletes the bus when its owner let go meanwhile.
  void AfterDeliveries();
  // A ListenerOwner going away: its entries go, and no delivery under way calls them.
  void ForgetOwner(const void* owner);

  // Calls the entries subscribed to the type; answers how many ran without an exception.
  int CallEntries(TypeSlot& slot, GameEvent& e);
  int CallAdded(TypeSlot& slot, std::size_t addedBefore, Generation began, GameEvent& e);
  int CallEntry(const Entry& entry, GameEvent& e);
  void Keep(MessageTypeIndex type, std::shared_ptr<GameEvent> message);
  void Record(const GameEvent& e, int count) {
    lastPublishedEvents.Add(PublishedRecord{&typeid(e), count});
    if (!name.empty()) platform::CrashReporter::MarkChanged();
  }

  void RegisterCrashTab();
  void UnregisterCrashTab();
  void AddCrashProducer();
  // Named buses, oldest name first. Several may share a name (two dashboards); the crash report
  // key then belongs to the newest of them, and passes back to an older one when it goes.
  static std::vector<EventBusWeak*>& NamedBuses();

  // By message type index; null for a type this bus has not met.
  std::vector<std::unique_ptr<TypeSlot>> _delegates;
  PublishedRecords lastPublishedEvents;
  std::string name;
  Generation generation_ = 0;
  bool delivering_ = false;  // a publish or replay is under way
  bool unsettled_ = false;   // entries were removed or made during it
  bool released_ = false;    // the last owner let go during it
  platform::Liveness alive_;
};

}  // namespace Quenfold
