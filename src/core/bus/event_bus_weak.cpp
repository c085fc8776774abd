#include "core/bus/event_bus_weak.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <exception>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/bus/sticky_channel.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "core/util/type_name.h"
#include "platform/frame/time.h"
#include "platform/system/crash_reporter.h"

namespace Quenfold {

// --- the inline publish's out-of-line parts ---

void IEventBus::Entry::CallAll(GameEvent& e) const {
  // Handlers combined while this one runs wait for the next delivery.
  const std::size_t extra = more.size();
  first(e);
  for (std::size_t i = 0; i < extra; ++i) (*more[i])(e);
}

// Entries made during an outer delivery, before this one began.
int IEventBus::CallAdded(TypeSlot& slot, std::size_t addedBefore, Generation began, GameEvent& e) {
  int count = 0;
  for (std::size_t i = 0; i < addedBefore; ++i) {
    const Entry& entry = *slot.added[i];
    if (entry.removed > began) count += CallEntry(entry, e);
  }
  return count;
}

int IEventBus::PublishPlainSlow(MessageTypeIndex type, GameEvent& e) {
  TypeSlot* slot = FindSlot(type);
  if (slot == nullptr || slot->live == 0) {
    Record(e, 0);
    return 0;
  }
  const bool outermost = !Delivering();
  state_ |= kDelivering;
  const int count = CallEntries(*slot, e);
  Record(e, count);
  if (outermost) EndDeliveries();
  return count;
}

int IEventBus::LoneFailed(const GameEvent& e) {
  HandlerFailed();
  state_ &= static_cast<std::uint8_t>(~kDelivering);
  if (state_ != 0) return EndOutermost(e, 0);
  Record(e, 0);
  return 0;
}

int IEventBus::EndOutermost(const GameEvent& e, int count) {
  Record(e, count);
  AfterDeliveries();  // may delete the bus
  return count;
}

void IEventBus::Reroute(MessageTypeIndex type, const TypeSlot& slot) {
  if (type == 0 || type >= kQuickMessageTypes) return;
  Route route = kGeneral;
  if (slot.live == 0) {
    route = kNobody;
  } else if (slot.live == 1 && slot.entries.size() == 1 && slot.waiting == 0 &&
             slot.entries[0].single == kSubscribed) {
    route = reinterpret_cast<Route>(&slot.entries[0]);
  }
  routes_[type] = route;
}

const std::type_info* IEventBus::RecordedTypeOf(std::uint64_t word) {
  const auto address = static_cast<std::uintptr_t>(word & ~kReachedBit);
  if (address == 0) return nullptr;
  if constexpr (kRecordsTables) {
    return reinterpret_cast<const std::type_info* const*>(address)[-1];
  } else {
    return reinterpret_cast<const std::type_info*>(address);
  }
}

void IEventBus::HandlerFailed() {
  try {
    throw;
  } catch (const std::exception& exception) {
    Logger::Exception(exception);
  } catch (...) {
    Logger::Error("A bus handler threw a non-standard exception");
  }
}

// --- the bus ---

// The owners' deleter: a bus let go of while it delivers waits for the delivery to end.
struct EventBusWeak::Release {
  void operator()(EventBusWeak* bus) const {
    if (bus->Delivering()) {
      bus->state_ |= kReleased;
    } else {
      delete bus;
    }
  }
};

void EventBusWeak::AfterDeliveries() {
  if (state_ & kUnsettled) Settle();
  if (state_ & kReleased) delete this;
}

std::shared_ptr<EventBusWeak> EventBusWeak::Create() {
  return std::shared_ptr<EventBusWeak>(new EventBusWeak(), Release{});
}

EventBusWeak::EventBusWeak() = default;

EventBusWeak::~EventBusWeak() {
  alive_.End();
  UnregisterCrashTab();
}

namespace {

// The short names of the message types one listing met, by the address of the type's record:
// the name cache hashes the whole mangled name, and a listing meets few types many times.
class RecordedNames {
 public:
  const std::string& Of(const std::type_info* type) {
    static const std::string unknown = "?";
    if (type == nullptr) return unknown;
    for (const auto& [known, name] : names_) {
      if (known == type) return *name;
    }
    return *names_.emplace_back(type, &ShortTypeName(*type)).second;
  }

 private:
  std::vector<std::pair<const std::type_info*, const std::string*>> names_;
};

// The time with three decimals, as std::to_chars writes it fixed: the product with 1000 is exact
// in a double, and rounding to the nearest takes an exact half to the even neighbour as it does.
char* WriteTime(char* at, char* end, float time) {
  const double thousandths = static_cast<double>(time) * 1000.0;
  if (!(std::fabs(thousandths) < 1e15)) return std::to_chars(at, end, time, std::chars_format::fixed, 3).ptr;
  const auto whole = static_cast<std::int64_t>(std::nearbyint(std::fabs(thousandths)));
  if (std::signbit(time)) *at++ = '-';
  at = std::to_chars(at, end, whole / 1000).ptr;
  const auto part = static_cast<int>(whole % 1000);
  *at++ = '.';
  *at++ = static_cast<char>('0' + part / 100);
  *at++ = static_cast<char>('0' + part / 10 % 10);
  *at++ = static_cast<char>('0' + part % 10);
  return at;
}

}  // namespace

std::string EventBusWeak::RecordText(bool times) const {
  // Written once a frame while messages flow: numbers go straight into the text.
  std::string out;
  char number[64];
  RecordedNames names;
  const std::uint64_t published = published_.load(std::memory_order_relaxed);
  const std::uint64_t shown = std::min<std::uint64_t>(published, kLastPublishedCapacity);
  for (std::uint64_t i = 1; i <= shown; ++i) {
    const std::size_t at = (published - i) & (kRecordRing - 1);
    out += '|';
    if (times) {
      out.append(number, WriteTime(number, number + sizeof number, recordTimes_[at]));
      continue;
    }
    const std::uint64_t word = record_[at];
    out += names.Of(RecordedTypeOf(word));
    out += '[';
    const std::uint32_t reached = (word & kReachedBit) != 0 ? recordCounts_[at] : 0;
    out.append(number, std::to_chars(number, number + sizeof number, reached).ptr);
    out += ']';
  }
  return out;
}

IEventBus::TypeSlot& EventBusWeak::SlotFor(MessageTypeIndex type) {
  if (type >= slots_.size()) slots_.resize(type + 1);
  std::unique_ptr<TypeSlot>& slot = slots_[type];
  if (!slot) {
    slot = std::make_unique<TypeSlot>();
    slotTypes_.insert(std::lower_bound(slotTypes_.begin(), slotTypes_.end(), type), type);
  }
  return *slot;
}

EventBusWeak::Place* EventBusWeak::FindPlace(const void* sender, MessageTypeIndex type) {
  auto it = senders_.find(sender);
  if (it == senders_.end()) return nullptr;
  for (Place& place : it->second) {
    if (place.type == type) return &place;
  }
  return nullptr;
}

void EventBusWeak::Remove(const void* sender, Places& places, Place& place, Generation stamp) {
  const MessageTypeIndex type = place.type;
  TypeSlot& slot = *slots_[type];
  At(slot, place).MarkRemoved(stamp);
  --slot.live;
  place = places.back();
  places.pop_back();
  if (places.empty()) senders_.erase(sender);
  DropRemoved(type, slot);
}

void EventBusWeak::DropRemoved(MessageTypeIndex type, TypeSlot& slot) {
  if (Delivering()) {
    // A delivery may be walking over them, or running one: they go when the deliveries end.
    if (!slot.unsettled) {
      slot.unsettled = true;
      unsettledTypes_.push_back(type);
    }
    state_ |= kUnsettled;
  } else {
    // Outside deliveries nothing waits in `added`. Squeezing them out once half are removed keeps
    // a removal's cost the same however many entries the type has.
    ++slot.holes;
    if (slot.holes * 2 > slot.entries.size()) Compact(type, slot);
  }
  Reroute(type, slot);
}

void EventBusWeak::Compact(MessageTypeIndex type, TypeSlot& slot) {
  auto gone = [](const Entry& entry) { return entry.removed != kSubscribed; };
  // The entries ahead of the first removed one stay where they are, and so do their places.
  const auto firstGone = std::find_if(slot.entries.begin(), slot.entries.end(), gone);
  const auto unmoved = static_cast<std::size_t>(firstGone - slot.entries.begin());
  slot.entries.erase(std::remove_if(firstGone, slot.entries.end(), gone), slot.entries.end());
  std::erase_if(slot.added, [&](const auto& entry) { return gone(*entry); });
  for (auto& entry : slot.added) slot.entries.push_back(std::move(*entry));
  slot.added.clear();
  slot.waiting = 0;
  slot.holes = 0;
  for (std::size_t i = unmoved; i < slot.entries.size(); ++i) {
    Place* place = FindPlace(slot.entries[i].sender, type);
    QF_VERIFY(place != nullptr, "a live entry has its place");
    *place = Place{type, false, static_cast<std::uint32_t>(i)};
  }
  Reroute(type, slot);
}

void EventBusWeak::Settle() {
  state_ &= static_cast<std::uint8_t>(~kUnsettled);
  for (MessageTypeIndex type : unsettledTypes_) {
    TypeSlot& slot = *slots_[type];
    slot.unsettled = false;
    Compact(type, slot);
  }
  unsettledTypes_.clear();
}

void EventBusWeak::ForgetOwner(const void* owner) {
  if (!Delivering()) {
    // Nothing runs the entries it removed earlier; only its live ones need going.
    RemoveAllListeners(owner);
    return;
  }
  // A delivery under way still calls entries removed during it: mark the owner's as gone too.
  // Only its live entries and the types with removals since the deliveries began can hold one
  // (an entry removed before a delivery began is skipped by it anyway).
  auto forgetIn = [&](MessageTypeIndex type) {
    TypeSlot& slot = *slots_[type];
    bool forgot = false;
    auto forget = [&](Entry& entry) {
      if (entry.sender != owner || entry.removed == kCalledByNone) return;
      if (entry.removed == kSubscribed) --slot.live;
      entry.MarkRemoved(kCalledByNone);
      forgot = true;
    };
    for (Entry& entry : slot.entries) forget(entry);
    for (const auto& entry : slot.added) forget(*entry);
    if (forgot) DropRemoved(type, slot);
  };
  if (auto it = senders_.find(owner); it != senders_.end()) {
    const Places places = std::move(it->second);
    senders_.erase(it);
    for (const Place& place : places) forgetIn(place.type);
  }
  // Marking adds its types to the list; a type seen twice finds nothing more to mark.
  for (std::size_t i = 0; i < unsettledTypes_.size(); ++i) forgetIn(unsettledTypes_[i]);
}

void EventBusWeak::AddListenerImpl(MessageTypeIndex type, const void* sender, ListenerOwner* owner,
                                   Handler handler) {
  TypeSlot& slot = SlotFor(type);
  const Handler* added;
  if (Place* place = FindPlace(sender, type)) {
    Entry& entry = At(slot, *place);
    entry.Combine(std::move(handler));
    added = entry.more.back().get();
  } else {
    Entry made{kSubscribed, kSubscribed, std::move(handler), {}, sender};
    Place placed{type, Delivering(), 0};
    Entry* entry;
    if (Delivering()) {
      // The entries of the deliveries under way must not move; it joins them afterwards.
      placed.index = static_cast<std::uint32_t>(slot.added.size());
      slot.added.push_back(std::make_unique<Entry>(std::move(made)));
      slot.waiting = static_cast<std::uint32_t>(slot.added.size());
      entry = slot.added.back().get();
      if (!slot.unsettled) {
        slot.unsettled = true;
        unsettledTypes_.push_back(type);
      }
      state_ |= kUnsettled;
    } else {
      placed.index = static_cast<std::uint32_t>(slot.entries.size());
      entry = &slot.entries.emplace_back(std::move(made));
    }
    senders_[sender].push_back(placed);
    ++slot.live;
    added = &entry->first;
  }
  Reroute(type, slot);
  if (owner != nullptr) owner->TrackBus(this, alive_.Watch());

  // Replay kept messages to the new handler only. A throwing handler stops the replay and the
  // exception reaches the caller; the subscription stays.
  if (type >= sticky_.size() || !sticky_[type] || sticky_[type]->Count() == 0) return;
  // A copy: the handler may publish more of them.
  std::vector<std::shared_ptr<GameEvent>> kept(sticky_[type]->begin(), sticky_[type]->end());
  // Until the outermost delivery ends, entries stay where they are and the bus stays even if its
  // owner lets go.
  struct Replay {
    EventBusWeak& bus;
    const bool outermost = !bus.Delivering();
    ~Replay() {
      if (outermost) bus.EndDeliveries();
    }
  } replay{*this};
  state_ |= kDelivering;
  for (const auto& message : kept) (*added)(*message);
}

void EventBusWeak::RemoveListenerImpl(MessageTypeIndex type, const void* sender) {
  auto it = senders_.find(sender);
  if (it == senders_.end()) return;
  Places& places = it->second;
  for (Place& place : places) {
    if (place.type == type) {
      Remove(sender, places, place, RemovalStamp());
      return;
    }
  }
}

void EventBusWeak::RemoveAllListeners(const void* sender) {
  auto it = senders_.find(sender);
  if (it == senders_.end()) return;
  // Taken out of the index first: dropping entries may move the places of the others.
  Places places = std::move(it->second);
  senders_.erase(it);
  for (const Place& place : places) {
    TypeSlot& slot = *slots_[place.type];
    At(slot, place).MarkRemoved(RemovalStamp());
    --slot.live;
  }
  for (const Place& place : places) DropRemoved(place.type, *slots_[place.type]);
}

void EventBusWeak::RemoveStickyEvents(std::type_index type) {
  const MessageTypeIndex index = MessageTypeIndexOf(type);
  if (index < sticky_.size()) sticky_[index].reset();
}

void EventBusWeak::ClearAllEventListeners() {
  const Generation stamp = RemovalStamp();
  senders_.clear();
  for (auto& kept : sticky_) kept.reset();
  for (std::size_t i = 0; i < slotTypes_.size(); ++i) {
    const MessageTypeIndex type = slotTypes_[i];
    TypeSlot* slot = slots_[type].get();
    for (Entry& entry : slot->entries) {
      if (entry.removed == kSubscribed) entry.MarkRemoved(stamp);
    }
    for (const auto& entry : slot->added) {
      if (entry->removed == kSubscribed) entry->MarkRemoved(stamp);
    }
    slot->live = 0;
    if (Delivering()) {
      DropRemoved(type, *slot);
    } else {
      slot->entries.clear();
      slot->holes = 0;
      Reroute(type, *slot);
    }
  }
}

int EventBusWeak::PublishStickyImpl(MessageTypeIndex type, StickyChannel& e, Keeper keeper) {
  // The bus keeps the message itself when a shared_ptr owns it, else its own copy. Only a
  // message it can do neither with is refused, before anything is delivered.
  std::shared_ptr<StickyChannel> owner = e.weak_from_this().lock();
  if (!owner && keeper == nullptr) {
    throw InvalidOperationException("Sticky message " + ShortTypeName(typeid(e)) +
                                    " cannot be copied; publish it from a std::shared_ptr");
  }
  struct Delivery {
    EventBusWeak& bus;
    const bool outermost = !bus.Delivering();
    ~Delivery() {
      if (outermost) bus.EndDeliveries();
    }
  } delivery{*this};
  state_ |= kDelivering;
  TypeSlot* slot = FindSlot(type);
  const int count = slot != nullptr && slot->live != 0 ? CallEntries(*slot, e) : 0;
  // Kept only after the delivery, so a subscriber added during it gets no replay of it; a copy
  // then holds what the handlers wrote into the message.
  Keep(type, owner ? std::shared_ptr<GameEvent>(std::move(owner), &e) : keeper(e));
  Record(e, count);
  return count;
}

void EventBusWeak::Keep(MessageTypeIndex type, std::shared_ptr<GameEvent> message) {
  if (type >= sticky_.size()) sticky_.resize(type + 1);
  auto& kept = sticky_[type];
  if (!kept) kept.emplace(message->AsStickyChannel()->GetStickyBufferLength());
  kept->Add(std::move(message));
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
  // Publishing raises no flag: the report sees the record move by its count.
  platform::CrashReporter::WatchChangeCounter(published_);
  AddCrashProducer();
}

void EventBusWeak::AddCrashProducer() {
  // The record is written out only when the report is read or saved.
  platform::CrashReporter::AddLazyToTab(kCrashTab, kCrashKeyPrefix + name,
                                        [this] { return LastPublishedEventsAsString(); });
  platform::CrashReporter::AddLazyToTab(kCrashTab, kCrashTimesKeyPrefix + name,
                                        [this] { return LastPublishedTimesAsString(); });
}

void EventBusWeak::UnregisterCrashTab() {
  if (name.empty()) return;
  platform::CrashReporter::UnwatchChangeCounter(published_);
  std::vector<EventBusWeak*>& named = NamedBuses();
  std::erase(named, this);
  for (auto it = named.rbegin(); it != named.rend(); ++it) {
    if ((*it)->name == name) {
      (*it)->AddCrashProducer();
      return;
    }
  }
  platform::CrashReporter::RemoveFromTab(kCrashTab, kCrashKeyPrefix + name);
  platform::CrashReporter::RemoveFromTab(kCrashTab, kCrashTimesKeyPrefix + name);
}

std::vector<EventBusWeak*>& EventBusWeak::NamedBuses() {
  // Never destroyed: buses held by static objects may go after it.
  static auto* named = new std::vector<EventBusWeak*>();
  return *named;
}

}  // namespace Quenfold
