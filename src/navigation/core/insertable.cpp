/*
 * Matches insertables to slots by label and keeps a process-wide list of the living slots, which a
 * slot enters when constructed and leaves when destroyed. Each listed slot remembers its own
 * index, so leaving needs no search.
 */
#include "navigation/core/insertable.h"

#include "core/util/logger.h"
#include "core/util/exceptions.h"
#include "platform/scene/scene_object.h"

namespace Quenfold {

bool Insertable::Fits(const Slot& slot) const { return slot.Fits(*this); }

const std::string& Insertable::FirstLabel() const {
  if (!labels || labels->empty()) {
    throw InvalidOperationException("Insertable " + ToString() + " has no label");
  }
  return labels->front();
}

std::string Insertable::ToString() const {
  std::string out = (GetSceneObject() ? GetSceneObject()->Name() : std::string()) + " labels : ";
  if (labels) {
    for (const std::string& label : *labels) out += label + " ";
  }
  return out;
}

bool Slot::Fits(const Insertable& insertable) const {
  if (!labels || !insertable.labels) {
    Logger::Info("labels are null");
    return false;
  }
  for (const std::string& wanted : *insertable.labels) {
    for (const std::string& own : *labels) {
      if (wanted == own) return true;
    }
  }
  return false;
}

std::vector<Slot*>& Slot::Everyone() {
  // Never freed: slots still in the scene at exit leave it after static objects are gone.
  static auto* slots = new std::vector<Slot*>();
  return *slots;
}

void Slot::Enlist() {
  listedAt_ = Everyone().size();
  Everyone().push_back(this);
}

// Fills the gap with the last slot: when the first of A, B, C goes, C moves to index 0 and the
// list is C, B. For the last slot both assignments change nothing and pop_back drops it.
Slot::~Slot() {
  std::vector<Slot*>& slots = Everyone();
  slots[listedAt_] = slots.back();
  slots[listedAt_]->listedAt_ = listedAt_;
  slots.pop_back();
}

void Slot::SendToBack() { GetSceneObject()->SetAsFirstSibling(); }

void Slot::BringToFront() { GetSceneObject()->SetAsLastSibling(); }

}  // namespace Quenfold
