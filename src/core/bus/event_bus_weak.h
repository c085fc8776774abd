#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/util/buffer.h"
#include "platform/base/liveness.h"

namespace Quenfold {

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
    platform::LivenessToken ownerAlive;  // set when the sender is a ListenerOwner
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
  void AddCrashProducer();
  // Named buses, oldest name first. Several may share a name (two dashboards); the crash report
  // key then belongs to the newest of them, and passes back to an older one when it goes.
  static std::vector<EventBusWeak*>& NamedBuses();

  std::unordered_map<std::type_index, TypeSlot> _delegates;
  Buffer<PublishedRecord> lastPublishedEvents{kLastPublishedCapacity};
  std::string name;
  // Snapshots of the entry lists, one per nesting level of publishes, reused so a publish does
  // not allocate.
  std::deque<std::vector<std::shared_ptr<Entry>>> snapshots_;
  std::size_t publishDepth_ = 0;
  platform::Liveness alive_;
};

}  // namespace Quenfold
