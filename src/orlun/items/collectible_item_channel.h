/*
 * Defines the bus events for items unlocked and viewed, which share one payload: the item's id
 * and, when built from a handle, shared ownership of the item.
 */
#pragma once

#include <memory>
#include <string>

#include "core/bus/game_event.h"
#include "orlun/items/collectible_item.h"

namespace Quenfold {

// Items unlocked and viewed.
struct CollectibleItemChannel : GameEvent {
  struct GenericEvent;
  struct ItemUnlocked;
  struct ItemViewed;
};

struct CollectibleItemChannel::GenericEvent : CollectibleItemChannel {
  explicit GenericEvent(std::string id) : itemId(std::move(id)) {}
  // itemId is declared before item, so the id is copied before the handle is moved.
  explicit GenericEvent(std::shared_ptr<CollectibleItem> fromItem)
      : itemId(fromItem ? fromItem->itemId : std::string()), item(std::move(fromItem)) {}
  std::string itemId;
  std::shared_ptr<CollectibleItem> item;
};

struct CollectibleItemChannel::ItemUnlocked : CollectibleItemChannel::GenericEvent {
  using GenericEvent::GenericEvent;
};

struct CollectibleItemChannel::ItemViewed : CollectibleItemChannel::GenericEvent {
  using GenericEvent::GenericEvent;
};

}  // namespace Quenfold
