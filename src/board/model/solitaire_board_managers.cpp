#include "board/model/solitaire_board_managers.h"

#include <algorithm>

namespace Quenfold::BoardV2 {

// Room for the answers of every kind a round asks for, so a move that asks for a new one takes
// no heap.
SolitaireBoardManagers::SolitaireBoardManagers() { found_.reserve(64); }

SolitaireBoardManagers::~SolitaireBoardManagers() = default;

SolitaireBoardComponent* SolitaireBoardManagers::AddComponent(std::unique_ptr<SolitaireBoardComponent> component) {
  SolitaireBoardComponent* raw = component.get();
  if (raw) {
    components.push_back(std::move(component));
    viewsDirty_ = true;
    found_.clear();
  }
  return raw;
}

std::unique_ptr<SolitaireBoardComponent> SolitaireBoardManagers::RemoveComponent(SolitaireBoardComponent* component) {
  auto it = std::find_if(components.begin(), components.end(),
                         [component](const auto& c) { return c.get() == component; });
  if (it == components.end()) return nullptr;
  std::unique_ptr<SolitaireBoardComponent> removed = std::move(*it);
  components.erase(it);
  viewsDirty_ = true;
  found_.clear();
  return removed;
}

void SolitaireBoardManagers::RefreshViews() const {
  if (!viewsDirty_) return;
  listeners_.clear();
  validators_.clear();
  for (const auto& c : components) {
    if (auto* l = dynamic_cast<IMoveCallbackListener*>(c.get())) listeners_.push_back(l);
    if (auto* v = dynamic_cast<IMoveValidator*>(c.get())) validators_.push_back(v);
  }
  viewsDirty_ = false;
}

void SolitaireBoardManagers::GetMoveListeners(std::vector<IMoveCallbackListener*>& out) const {
  RefreshViews();
  out.insert(out.end(), listeners_.begin(), listeners_.end());
}

void SolitaireBoardManagers::GetMoveValidators(std::vector<IMoveValidator*>& out) const {
  RefreshViews();
  out.insert(out.end(), validators_.begin(), validators_.end());
}

void SolitaireBoardManagers::Release() {
  // The objects themselves stay alive with the registry: a payload being processed may still
  // hold them in its listener and validator lists.
  for (const auto& c : components) c->Release();
  for (auto& c : components) retired_.push_back(std::move(c));
  components.clear();
  found_.clear();
  listeners_.clear();
  validators_.clear();
  viewsDirty_ = false;
  released = true;
}

}  // namespace Quenfold::BoardV2
