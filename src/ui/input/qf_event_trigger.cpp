/*
 * Passes swipe and button events that reach this object on to the callbacks registered for that
 * kind. OnSwipe and OnButton both lead into Execute, which scans the list that Add fills.
 */
#include "ui/input/qf_event_trigger.h"

namespace Quenfold {

std::vector<std::unique_ptr<QFEventTrigger::Entry>>& QFEventTrigger::triggers() {
  if (!triggers_) triggers_ = std::make_unique<std::vector<std::unique_ptr<Entry>>>();
  return *triggers_;
}

QFEventTrigger::Entry& QFEventTrigger::Add(QFEventTriggerType id) {
  auto entry = std::make_unique<Entry>();
  entry->eventID = id;
  triggers().push_back(std::move(entry));
  return *triggers().back();
}

void QFEventTrigger::OnSwipe(SwipeEventData& eventData) { Execute(QFEventTriggerType::Swipe, eventData); }

void QFEventTrigger::OnButton(ButtonEventData& eventData) { Execute(QFEventTriggerType::Button, eventData); }

void QFEventTrigger::Execute(QFEventTriggerType id, platform::BaseEventData& eventData) {
  if (!triggers_) return;
  // By index: a callback may add entries.
  for (std::size_t i = 0; i < triggers_->size(); ++i) {
    // Entries are held by pointer, so this reference stays good when a callback's Add makes the
    // list grow.
    Entry& entry = *(*triggers_)[i];
    if (entry.eventID == id) entry.callback.Invoke(eventData);
  }
}

}  // namespace Quenfold
