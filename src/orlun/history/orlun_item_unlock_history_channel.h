/*
 * Defines the bus messages that change or store the run's history of new items.
 * OrlunItemUnlockHistoryManager listens to the four nested types and does the work; the messages
 * only carry the arguments. Add and remove change the list in memory, while reset also saves it.
 */
#pragma once

#include <string>

#include "core/bus/game_event.h"
#include "orlun/orlun_types.h"

namespace Quenfold {

// Changes to the new items remembered for the floors of the run.
struct OrlunItemUnlockHistoryChannel : GameEvent {
  struct AddItemToHistory;
  struct RemoveItemFromHistory;
  struct ResetHistory;
  struct SaveItemUnlockHistory;
};

struct OrlunItemUnlockHistoryChannel::AddItemToHistory : OrlunItemUnlockHistoryChannel {
  AddItemToHistory(int floor, std::string itemId) : floor(floor), itemId(std::move(itemId)) {}
  int floor;
  // The manager uses the first slot of the item's template instead.
  Container container = Container::Ladder;  // not filled by the publishers
  std::string itemId;
};

struct OrlunItemUnlockHistoryChannel::RemoveItemFromHistory : OrlunItemUnlockHistoryChannel {
  RemoveItemFromHistory(int floor, Container container) : floor(floor), container(container) {}
  int floor;
  Container container;
};

struct OrlunItemUnlockHistoryChannel::ResetHistory : OrlunItemUnlockHistoryChannel {};

struct OrlunItemUnlockHistoryChannel::SaveItemUnlockHistory : OrlunItemUnlockHistoryChannel {
  // The flag only travels on to the document update; device settings are written either way.
  explicit SaveItemUnlockHistory(bool sync) : syncWithDXL(sync) {}
  bool syncWithDXL;
};

}  // namespace Quenfold
