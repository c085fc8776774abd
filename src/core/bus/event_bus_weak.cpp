#include "core/bus/event_bus_weak.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/bus/sticky_channel.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "core/util/type_name.h"
#include "platform/system/crash_reporter.h"

namespace Quenfold {

// The owners' deleter: a bus let go of while it delivers waits for the delivery to end.
struct EventBusWeak::Release {
  void operator()(EventBusWeak* bus) const {
    if (bus->delivering_) {
      bus->released_ = true;
    } else {
      delete bus;
    }
  }
};

// A publish or replay under way. Until the outermost one ends, entries stay where they are and
// the bus stays even if its owner lets go. Flags rather than counters: a publish then carries no
// chain of memory updates into the next one.
class EventBusWeak::Delivering {
 public:
  explicit Delivering(EventBusWeak& bus) : bus_(bus), outermost_(!bus.delivering_) { bus_.delivering_ = true; }
  ~Delivering() {
    if (!outermost_) return;
    bus_.delivering_ = false;
    if (bus_.unsettled_ || bus_.released_) bus_.AfterDeliveries();
  }
  Delivering(const Delivering&) = delete;
  Delivering& operator=(const Delivering&) = delete;

 private:
  EventBusWeak& bus_;
  const bool outermost_;
};

void EventBusWeak::AfterDeliveries() {
  if (unsettled_) Settle();
  if (released_) delete this;
}

std::shared_ptr<EventBusWeak> EventBusWeak::Create() {
  return std::shared_ptr<EventBusWeak>(new EventBusWeak(), Release{});
}

EventBusWeak::EventBusWeak() = default;

EventBusWeak::~EventBusWeak() {
  alive_.End();
  UnregisterCrashTab();
}

std::string EventBusWeak::PublishedRecord::ToString() const {
  return fmt::format("{}[{}]", type ? ShortTypeName(*type) : std::string("?"), count);
}

std::string EventBusWeak::PublishedRecords::GetAllAsString() const {
  std::string out;
  for (std::size_t i = 1; i <= count_; ++i) {
    out += '|';
    out += ring_[(next_ + ring_.size() - i) % ring_.size()].ToString();
  }
  return out;
}

void EventBusWeak::Entry::CallAll(GameEvent& e) const {
  // Handlers combined while this one runs wait for the next delivery.
  const std::size_t extra = more.size();
  first(e);
  for (std::size_t i = 0; i < extra; ++i) (*more[i])(e);
}

EventBusWeak::TypeSlot& EventBusWeak::SlotFor(MessageTypeIndex type) {
  if (type >= _delegates.size()) _delegates.resize(type + 1);
  std::unique_ptr<TypeSlot>& slot = _delegates[type];
  if (!slot) slot = std::make_unique<TypeSlot>();
  return *slot;
}

EventBusWeak::Entry* EventBusWeak::FindEntry(TypeSlot& slot, const void* sender) {
  for (Entry& entry : slot.entries) {
    if (entry.sender == sender && entry.removed == kSubscribed) return &entry;
  }
  for (const auto& entry : slot.added) {
    if (entry->sender == sender && entry->removed == kSubscribed) return entry.get();
  }
  return nullptr;
}

void EventBusWeak::Remove(TypeSlot& slot, Entry& entry, Generation stamp) {
  entry.removed = stamp;
  DropRemoved(slot);
}

void EventBusWeak::DropRemoved(TypeSlot& slot) {
  if (delivering_) {
    // A delivery may be walking over them, or running one: they go when the deliveries end.
    slot.hasRemoved = true;
    unsettled_ = true;
  } else {
    // Outside deliveries nothing waits in `added`.
    std::erase_if(slot.entries, [](const Entry& e) { return e.removed != kSubscribed; });
  }
}

void EventBusWeak::Settle() {
  unsettled_ = false;
  auto gone = [](const Entry& entry) { return entry.removed != kSubscribed; };
  for (const auto& slot : _delegates) {
    if (!slot) continue;
    if (slot->hasRemoved) {
      std::erase_if(slot->entries, gone);
      std::erase_if(slot->added, [&](const auto& entry) { return gone(*entry); });
      slot->hasRemoved = false;
    }
    for (auto& entry : slot->added) slot->entries.push_back(std::move(*entry));
    slot->added.clear();
  }
}

void EventBusWeak::ForgetOwner(const void* owner) {
  for (const auto& slot : _delegates) {
    if (!slot) continue;
    bool forgot = false;
    auto forget = [&](Entry& entry) {
      if (entry.sender != owner || entry.removed == kOwnerGone) return;
      entry.removed = kOwnerGone;
      forgot = true;
    };
    for (Entry& entry : slot->entries) forget(entry);
    for (const auto& entry : slot->added) forget(*entry);
    if (forgot) DropRemoved(*slot);
  }
}

void EventBusWeak::AddListenerImpl(MessageTypeIndex type, const void* sender, ListenerOwner* owner,
                                   Handler handler) {
  TypeSlot& slot = SlotFor(type);
  Entry* entry = FindEntry(slot, sender);
  const Handler* added;
  if (entry != nullptr) {
    entry->more.push_back(std::make_unique<Handler>(std::move(handler)));
    added = entry->more.back().get();
  } else {
    Entry made{kSubscribed, std::move(handler), {}, sender};
    if (delivering_) {
      // The entries of the deliveries under way must not move; it joins them afterwards.
      slot.added.push_back(std::make_unique<Entry>(std::move(made)));
      entry = slot.added.back().get();
      unsettled_ = true;
    } else {
      entry = &slot.entries.emplace_back(std::move(made));
    }
    added = &entry->first;
  }
  if (owner != nullptr) owner->TrackBus(this, alive_.Watch());

  // Replay kept messages to the new handler only. A throwing handler stops the replay and the
  // exception reaches the caller; the subscription stays.
  if (!slot.sticky || slot.sticky->Count() == 0) return;
  // A copy: the handler may publish more of them.
  std::vector<std::shared_ptr<GameEvent>> kept(slot.sticky->begin(), slot.sticky->end());
  const Delivering replay(*this);
  for (const auto& message : kept) (*added)(*message);
}

void EventBusWeak::RemoveListenerImpl(MessageTypeIndex type, const void* sender) {
  TypeSlot* slot = FindSlot(type);
  if (slot == nullptr) return;
  if (Entry* entry = FindEntry(*slot, sender)) Remove(*slot, *entry, ++generation_);
}

void EventBusWeak::RemoveAllListeners(const void* sender) {
  for (const auto& slot : _delegates) {
    if (!slot) continue;
    if (Entry* entry = FindEntry(*slot, sender)) Remove(*slot, *entry, ++generation_);
  }
}

void EventBusWeak::RemoveStickyEvents(std::type_index type) {
  if (TypeSlot* slot = FindSlot(MessageTypeIndexOf(type))) slot->sticky.reset();
}

void EventBusWeak::ClearAllEventListeners() {
  const Generation stamp = ++generation_;
  for (const auto& slot : _delegates) {
    if (!slot) continue;
    slot->sticky.reset();
    for (Entry& entry : slot->entries) {
      if (entry.removed == kSubscribed) entry.removed = stamp;
    }
    for (const auto& entry : slot->added) {
      if (entry->removed == kSubscribed) entry->removed = stamp;
    }
    DropRemoved(*slot);
  }
}

[[gnu::always_inline]] inline int EventBusWeak::CallEntry(const Entry& entry, GameEvent& e) {
  try {
    entry.Call(e);
    return 1;
  } catch (const std::exception& exception) {
    Logger::Exception(exception);
  } catch (...) {
    Logger::Error("A bus handler threw a non-standard exception");
  }
  return 0;
}

// Inline: for one or two subscribers the call itself would be a good part of a publish.
[[gnu::always_inline]] inline int EventBusWeak::CallEntries(TypeSlot& slot, GameEvent& e) {
  // Entries made from here on wait in `added` past `addedBefore`; entries removed from here on
  // are stamped later than `began`, and are still called.
  const Generation began = generation_;
  const std::size_t addedBefore = slot.added.size();
  int count = 0;
  // `entries` neither grows nor shrinks while deliveries are under way.
  for (const Entry *entry = slot.entries.data(), *end = entry + slot.entries.size(); entry != end; ++entry) {
    if (entry->removed > began) count += CallEntry(*entry, e);
  }
  if (addedBefore != 0) count += CallAdded(slot, addedBefore, began, e);
  return count;
}

// Entries made during an outer delivery, before this one began.
int EventBusWeak::CallAdded(TypeSlot& slot, std::size_t addedBefore, Generation began, GameEvent& e) {
  int count = 0;
  for (std::size_t i = 0; i < addedBefore; ++i) {
    const Entry& entry = *slot.added[i];
    if (entry.removed > began) count += CallEntry(entry, e);
  }
  return count;
}

int EventBusWeak::PublishImpl(MessageTypeIndex type, GameEvent& e) {
  const Delivering delivering(*this);
  TypeSlot* slot = FindSlot(type);
  const int count = slot != nullptr ? CallEntries(*slot, e) : 0;
  Record(e, count);
  return count;
}

int EventBusWeak::PublishStickyImpl(MessageTypeIndex type, StickyChannel& e, Keeper keeper) {
  // The bus keeps the message itself when a shared_ptr owns it, else its own copy. Only a
  // message it can do neither with is refused, before anything is delivered.
  std::shared_ptr<StickyChannel> owner = e.weak_from_this().lock();
  if (!owner && keeper == nullptr) {
    throw InvalidOperationException("Sticky message " + ShortTypeName(typeid(e)) +
                                    " cannot be copied; publish it from a std::shared_ptr");
  }
  const Delivering delivering(*this);
  TypeSlot* slot = FindSlot(type);
  const int count = slot != nullptr ? CallEntries(*slot, e) : 0;
  // Kept only after the delivery, so a subscriber added during it gets no replay of it; a copy
  // then holds what the handlers wrote into the message.
  Keep(type, owner ? std::shared_ptr<GameEvent>(std::move(owner), &e) : keeper(e));
  Record(e, count);
  return count;
}

void EventBusWeak::Keep(MessageTypeIndex type, std::shared_ptr<GameEvent> message) {
  TypeSlot& slot = SlotFor(type);
  if (!slot.sticky) slot.sticky.emplace(message->AsStickyChannel()->GetStickyBufferLength());
  slot.sticky->Add(std::move(message));
}

int EventBusWeak::NumberOfListeners(MessageTypeIndex type) const {
  const TypeSlot* slot = FindSlot(type);
  if (slot == nullptr) return 0;
  int total = 0;
  for (const Entry& entry : slot->entries) {
    if (entry.removed == kSubscribed) total += entry.HandlerCount();
  }
  for (const auto& entry : slot->added) {
    if (entry->removed == kSubscribed) total += entry->HandlerCount();
  }
  return total;
}

void EventBusWeak::SetNameForDebug(std::string newName) {
  UnregisterCrashTab();
  name = std::move(newName);
  RegisterCrashTab();
}

void EventBusWeak::RegisterCrashTab() {
  if (name.empty()) return;
  NamedBuses().push_back(this);
  AddCrashProducer();
}

void EventBusWeak::AddCrashProducer() {
  // The record is written out only when the report is read or saved.
  platform::CrashReporter::AddLazyToTab(kCrashTab, kCrashKeyPrefix + name,
                                        [this] { return LastPublishedEventsAsString(); });
}

void EventBusWeak::UnregisterCrashTab() {
  if (name.empty()) return;
  std::vector<EventBusWeak*>& named = NamedBuses();
  std::erase(named, this);
  for (auto it = named.rbegin(); it != named.rend(); ++it) {
    if ((*it)->name == name) {
      (*it)->AddCrashProducer();
      return;
    }
  }
  platform::CrashReporter::RemoveFromTab(kCrashTab, kCrashKeyPrefix + name);
}

std::vector<EventBusWeak*>& EventBusWeak::NamedBuses() {
  // Never destroyed: buses held by static objects may go after it.
  static auto* named = new std::vector<EventBusWeak*>();
  return *named;
}

}  // namespace Quenfold
