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
#include <unordered_map>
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
  static constexpr const char* kCrashTimesKeyPrefix = "last_event_times_";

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
  std::string LastPublishedEventsAsString() const { return RecordText(false); }
  // The frames' real times of the same messages, in seconds: "|12.250|...".
  std::string LastPublishedTimesAsString() const { return RecordText(true); }

 protected:
  void AddListenerImpl(MessageTypeIndex type, const void* sender, ListenerOwner* owner,
                       Handler handler) override;
  void RemoveListenerImpl(MessageTypeIndex type, const void* sender) override;
  int PublishStickyImpl(MessageTypeIndex type, StickyChannel& e, Keeper keeper) override;
  int NumberOfListeners(MessageTypeIndex type) const override;
  void AfterDeliveries() override;

 private:
  friend class ListenerOwner;

  EventBusWeak();

  // Where a sender's entry of a type stands: in the type's `entries`, or waiting in `added`.
  struct Place {
    MessageTypeIndex type;
    bool added;
    std::uint32_t index;
  };
  // Each sender's live entries, so subscribing and removing find them without a search. Most
  // senders take one or two types of a bus: those places need no block of their own.
  class Places {
   public:
    Place* begin() { return spilled_ ? heap_.data() : near_.data(); }
    Place* end() { return begin() + size(); }
    const Place* begin() const { return spilled_ ? heap_.data() : near_.data(); }
    const Place* end() const { return begin() + size(); }
    std::size_t size() const { return spilled_ ? heap_.size() : near_size_; }
    bool empty() const { return size() == 0; }
    Place& back() { return *(end() - 1); }
    void pop_back() {
      if (spilled_) {
        heap_.pop_back();
      } else {
        --near_size_;
      }
    }
    void push_back(const Place& place) {
      if (!spilled_ && near_size_ < near_.size()) {
        near_[near_size_++] = place;
        return;
      }
      if (!spilled_) {
        heap_.assign(near_.begin(), near_.begin() + near_size_);
        spilled_ = true;
      }
      heap_.push_back(place);
    }

   private:
    std::array<Place, 2> near_{};
    std::uint8_t near_size_ = 0;
    bool spilled_ = false;
    std::vector<Place> heap_;
  };
  struct Release;

  TypeSlot& SlotFor(MessageTypeIndex type);
  Place* FindPlace(const void* sender, MessageTypeIndex type);
  Entry& At(TypeSlot& slot, const Place& place) {
    return place.added ? *slot.added[place.index] : slot.entries[place.index];
  }
  // Stamps a live entry removed and forgets its place (`place` is invalid afterwards).
  void Remove(const void* sender, Places& places, Place& place, Generation stamp);
  // Removed entries leave when no delivery is under way and enough of them gathered, or when
  // the deliveries end.
  void DropRemoved(MessageTypeIndex type, TypeSlot& slot);
  // Squeezes the removed entries out of `entries` (and `added`), telling the rest their places.
  void Compact(MessageTypeIndex type, TypeSlot& slot);
  void Settle();
  // A ListenerOwner going away: its entries go, and no delivery under way calls them.
  void ForgetOwner(const void* owner);
  void Keep(MessageTypeIndex type, std::shared_ptr<GameEvent> message);

  void RegisterCrashTab();
  void UnregisterCrashTab();
  void AddCrashProducer();
  // Named buses, oldest name first. Several may share a name (two dashboards); the crash report
  // key then belongs to the newest of them, and passes back to an older one when it goes.
  static std::vector<EventBusWeak*>& NamedBuses();
  // The record as text, newest first: "|Name[count]|..." or, with times, "|12.250|...".
  std::string RecordText(bool times) const;

  // The types this bus has slots for, in index order: type indices are shared by every bus, so
  // most of `slots_` is empty on a private one.
  std::vector<MessageTypeIndex> slotTypes_;
  std::unordered_map<const void*, Places> senders_;
  // Kept sticky messages by message type; none for a type never kept.
  std::vector<std::optional<Buffer<std::shared_ptr<GameEvent>>>> sticky_;
  // Types with entries to settle when the deliveries end.
  std::vector<MessageTypeIndex> unsettledTypes_;
  std::string name;
  platform::Liveness alive_;
};

}  // namespace Quenfold
