#include "core/bus/event_bus_weak.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/bus/sticky_channel.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "core/util/type_name.h"
#include "platform/system/crash_reporter.h"

namespace Quenfold {

EventBusWeak::EventBusWeak() = default;

EventBusWeak::~EventBusWeak() {
  alive_.End();
  UnregisterCrashTab();
}

std::string EventBusWeak::PublishedRecord::ToString() const {
  return fmt::format("{}[{}]", type ? ShortTypeName(*type) : std::string("?"), count);
}

void EventBusWeak::AddListenerImpl(std::type_index type, const void* sender, ListenerOwner* owner,
                                   Handler handler) {
  TypeSlot& slot = _delegates[type];
  auto it = std::find_if(slot.entries.begin(), slot.entries.end(),
                         [sender](const auto& entry) { return entry->sender == sender; });
  if (it != slot.entries.end()) {
    auto combined = std::make_shared<std::vector<Handler>>(*(*it)->handlers);
    combined->push_back(handler);
    (*it)->handlers = std::move(combined);
  } else {
    auto entry = std::make_shared<Entry>();
    entry->sender = sender;
    entry->handlers = std::make_shared<const std::vector<Handler>>(1, handler);
    it = slot.entries.insert(slot.entries.end(), std::move(entry));
  }
  if (owner != nullptr) {
    (*it)->ownerAlive = owner->ListenerLiveness();
    owner->TrackBus(this, alive_.Watch());
  }

  // Replay kept messages to the new handler only. A throwing handler stops the replay and the
  // exception reaches the caller; the subscription stays.
  if (!slot.sticky || slot.sticky->Count() == 0) return;
  std::vector<std::shared_ptr<GameEvent>> kept(slot.sticky->begin(), slot.sticky->end());
  for (const auto& message : kept) handler(*message);
}

void EventBusWeak::RemoveListenerImpl(std::type_index type, const void* sender) {
  auto found = _delegates.find(type);
  if (found == _delegates.end()) return;
  auto& entries = found->second.entries;
  auto it = std::find_if(entries.begin(), entries.end(),
                         [sender](const auto& entry) { return entry->sender == sender; });
  if (it != entries.end()) entries.erase(it);
}

void EventBusWeak::RemoveAllListeners(const void* sender) {
  for (auto& [type, slot] : _delegates) RemoveListenerImpl(type, sender);
}

void EventBusWeak::RemoveStickyEvents(std::type_index type) {
  auto found = _delegates.find(type);
  if (found != _delegates.end()) found->second.sticky.reset();
}

void EventBusWeak::ClearAllEventListeners() { _delegates.clear(); }

int EventBusWeak::PublishImpl(std::type_index type, GameEvent& e) {
  // A sticky message must be owned by a shared_ptr so the bus can keep it; refuse before
  // delivering anything.
  std::shared_ptr<GameEvent> keep;
  if (StickyChannel* sticky = e.AsStickyChannel()) {
    std::shared_ptr<StickyChannel> owner = sticky->weak_from_this().lock();
    if (!owner) {
      throw InvalidOperationException("Sticky message " + ShortTypeName(typeid(e)) +
                                      " must be published from a std::shared_ptr");
    }
    keep = std::shared_ptr<GameEvent>(owner, &e);
  }
  // A handler may release the bus's owner; keep the bus until the publish is over.
  std::shared_ptr<EventBusWeak> self = weak_from_this().lock();

  int count = 0;
  auto found = _delegates.find(type);
  if (found != _delegates.end() && !found->second.entries.empty()) {
    if (publishDepth_ == snapshots_.size()) snapshots_.emplace_back();
    std::vector<std::shared_ptr<Entry>>& snapshot = snapshots_[publishDepth_];
    snapshot.assign(found->second.entries.begin(), found->second.entries.end());
    ++publishDepth_;
    struct Unwind {
      EventBusWeak* bus;
      std::vector<std::shared_ptr<Entry>>& snapshot;
      ~Unwind() {
        snapshot.clear();
        --bus->publishDepth_;
      }
    } unwind{this, snapshot};

    for (const auto& entry : snapshot) {
      if (entry->ownerAlive && !*entry->ownerAlive) continue;
      std::shared_ptr<const std::vector<Handler>> handlers = entry->handlers;
      try {
        for (const Handler& handler : *handlers) handler(e);
        ++count;
      } catch (const std::exception& exception) {
        Logger::Exception(exception);
      } catch (...) {
        Logger::Error("A bus handler threw a non-standard exception");
      }
    }
  }

  if (keep) {
    // Kept only after the delivery, so a subscriber added during it gets no replay of it.
    TypeSlot& slot = _delegates[type];
    if (!slot.sticky) slot.sticky.emplace(keep->AsStickyChannel()->GetStickyBufferLength());
    slot.sticky->Add(std::move(keep));
  }

  lastPublishedEvents.Add(PublishedRecord{&typeid(e), count});
  if (!name.empty()) platform::CrashReporter::MarkChanged();
  return count;
}

int EventBusWeak::NumberOfListeners(std::type_index type) const {
  auto found = _delegates.find(type);
  if (found == _delegates.end()) return 0;
  int total = 0;
  for (const auto& entry : found->second.entries) total += static_cast<int>(entry->handlers->size());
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
