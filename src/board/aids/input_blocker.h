#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "board/base/solitaire_board_component.h"

namespace Quenfold {

// The per-board gate of the eight board inputs. Many owners close and open the same input at
// once, so the gate keeps one state per (input, owner) and derives the input's effective state
// from all of them. Every change is announced, whether or not the effective state moved.
class InputBlocker : public BoardV2::SolitaireBoardComponent {
 public:
  enum class BlockedComponent : std::int32_t {
    Cards = 0,
    Undo = 1,
    Magic = 2,
    DeckDraw = 3,
    NewGame = 4,
    Menu = 5,
    Hint = 6,
    Shop = 7
  };
  enum class State : std::int32_t { Locked = 0, Unlocked = 1, Unclickable = 2 };
  using ComponentStatusChanged = std::function<void(BlockedComponent component, State newState)>;

  static constexpr int kComponentCount = 8;
  // The input's name as logs and errors show it ("Undo").
  static const char* ToString(BlockedComponent component);

  explicit InputBlocker(BoardV2::SolitaireBoardModel* board);

  void LockItem(BlockedComponent component, const void* owner);
  void DisableItem(BlockedComponent component, const void* owner);
  void UnlockItem(BlockedComponent component, const void* owner);
  void LockAllItems(const void* owner);
  void UnlockAllItems(const void* owner);

  // True only for an input that some owner registered and that no owner holds now.
  bool CanClick(BlockedComponent component) const;
  // The owners that lock the input outright (a disabled input is only unclickable).
  std::vector<const void*> LockOwners(BlockedComponent component) const;

  // Listeners are told apart by their owner; a second add by the same owner joins the first.
  void AddStatusChangedListener(const void* listenerOwner, ComponentStatusChanged listener);
  void RemoveStatusChangedListener(const void* listenerOwner);

  void CustomRelease() override;

 private:
  struct Entry {
    bool exists = false;
    std::vector<std::pair<const void*, State>> owners;
  };

  Entry& EntryFor(BlockedComponent component) { return blockedItems[static_cast<std::size_t>(component)]; }
  void SetOwnerState(BlockedComponent component, const void* owner, State state);
  void Evaluate(BlockedComponent component);
  void Raise(BlockedComponent component, State state);

  std::array<Entry, kComponentCount> blockedItems{};
  using Listeners = std::vector<std::pair<const void*, ComponentStatusChanged>>;
  // Replaced, never changed in place: a raise tells the listeners as they were when it began,
  // whatever they add or remove meanwhile, without copying them.
  std::shared_ptr<const Listeners> listeners_;
};

}  // namespace Quenfold
