/*
 * Keeps, for each input, the list of owners that hold it and the state each one asked for.
 * Locking, disabling and unlocking edit one owner's entry and then raise the resulting state to
 * the listeners, while CanClick and LockOwners read the lists directly. A lock by one owner
 * outweighs any number of disables, and an input opens only when its list is empty.
 */
#include "board/aids/input_blocker.h"

#include <algorithm>

namespace Quenfold {

// Room for a few holders of each item: a move's animation locks the cards and lets them go, and
// that takes no heap.
InputBlocker::InputBlocker(BoardV2::SolitaireBoardModel* board) : SolitaireBoardComponent(board) {
  for (Entry& entry : blockedItems) entry.owners.reserve(4);
}

const char* InputBlocker::ToString(BlockedComponent component) {
  static constexpr const char* kNames[kComponentCount] = {"Cards",   "Undo", "Magic", "DeckDraw",
                                                          "NewGame", "Menu", "Hint",  "Shop"};
  // A negative value turns into a huge index here, so the single comparison below catches both
  // ends of the range.
  const auto index = static_cast<std::size_t>(component);
  return index < kComponentCount ? kNames[index] : "Unknown";
}

void InputBlocker::SetOwnerState(BlockedComponent component, const void* owner, State state) {
  Entry& entry = EntryFor(component);
  // Stays set after the last owner lets go. CanClick needs it: an input that was never locked or
  // disabled is not clickable, while one locked and then unlocked is.
  entry.exists = true;
  for (auto& [who, held] : entry.owners) {
    // An owner has at most one entry per input, so locks do not add up: two locks by the same
    // owner end with one unlock, and a disable after a lock replaces it.
    if (who == owner) {
      held = state;
      return;
    }
  }
  entry.owners.emplace_back(owner, state);
}

void InputBlocker::LockItem(BlockedComponent component, const void* owner) {
  SetOwnerState(component, owner, State::Locked);
  // One lock decides the state whatever the others hold, so no evaluation is needed.
  Raise(component, State::Locked);
}

void InputBlocker::DisableItem(BlockedComponent component, const void* owner) {
  SetOwnerState(component, owner, State::Unclickable);
  Evaluate(component);
}

void InputBlocker::UnlockItem(BlockedComponent component, const void* owner) {
  Entry& entry = EntryFor(component);
  if (!entry.exists) return;
  auto it =
      std::find_if(entry.owners.begin(), entry.owners.end(), [owner](const auto& held) { return held.first == owner; });
  // An owner that holds nothing changes nothing, and the listeners hear nothing.
  if (it == entry.owners.end()) return;
  entry.owners.erase(it);
  Evaluate(component);
}

void InputBlocker::LockAllItems(const void* owner) {
  for (int i = 0; i < kComponentCount; ++i) LockItem(static_cast<BlockedComponent>(i), owner);
}

void InputBlocker::UnlockAllItems(const void* owner) {
  for (int i = 0; i < kComponentCount; ++i) UnlockItem(static_cast<BlockedComponent>(i), owner);
}

bool InputBlocker::CanClick(BlockedComponent component) const {
  const Entry& entry = blockedItems[static_cast<std::size_t>(component)];
  return entry.exists && entry.owners.empty();
}

std::vector<const void*> InputBlocker::LockOwners(BlockedComponent component) const {
  std::vector<const void*> owners;
  for (const auto& [owner, state] : blockedItems[static_cast<std::size_t>(component)].owners) {
    if (state == State::Locked) owners.push_back(owner);
  }
  return owners;
}

void InputBlocker::Evaluate(BlockedComponent component) {
  const Entry& entry = EntryFor(component);
  if (!entry.exists) return;
  if (entry.owners.empty()) {
    Raise(component, State::Unlocked);
    return;
  }
  // With one owner Locked and another Unclickable the result is Locked; once the first unlocks,
  // the next evaluation yields Unclickable.
  const bool anyLocked = std::any_of(entry.owners.begin(), entry.owners.end(),
                                     [](const auto& held) { return held.second != State::Unclickable; });
  Raise(component, anyLocked ? State::Locked : State::Unclickable);
}

void InputBlocker::Raise(BlockedComponent component, State state) {
  if (!listeners_) return;
  // This reference keeps the list alive when a listener causes listeners_ to be replaced or reset
  // during the loop.
  const std::shared_ptr<const Listeners> listeners = listeners_;
  for (const auto& [owner, listener] : *listeners) {
    if (listener) listener(component, state);
  }
}

void InputBlocker::AddStatusChangedListener(const void* listenerOwner, ComponentStatusChanged listener) {
  auto changed = listeners_ ? std::make_shared<Listeners>(*listeners_) : std::make_shared<Listeners>();
  bool joined = false;
  for (auto& [owner, existing] : *changed) {
    if (owner == listenerOwner) {
      // The earlier callback moves into the new one and runs first. Both then sit in one entry, so
      // a single remove drops them together.
      existing = [first = std::move(existing), second = std::move(listener)](BlockedComponent c, State s) {
        if (first) first(c, s);
        if (second) second(c, s);
      };
      joined = true;
      break;
    }
  }
  if (!joined) changed->emplace_back(listenerOwner, std::move(listener));
  listeners_ = std::move(changed);
}

void InputBlocker::RemoveStatusChangedListener(const void* listenerOwner) {
  if (!listeners_) return;
  const auto held = [listenerOwner](const auto& entry) { return entry.first == listenerOwner; };
  if (std::none_of(listeners_->begin(), listeners_->end(), held)) return;
  auto changed = std::make_shared<Listeners>(*listeners_);
  std::erase_if(*changed, held);
  // Null stands for no listeners, which lets Raise return at once.
  listeners_ = changed->empty() ? nullptr : std::move(changed);
}

void InputBlocker::CustomRelease() {
  listeners_.reset();
  // Also clears the exists flags, so no input is clickable until an owner registers it again.
  blockedItems = {};
}

}  // namespace Quenfold
