#pragma once

#include <string>

#include "orlun/items/collectible_item.h"

namespace Quenfold {

// An Orlun furniture item; taking data raises the status, never lowers it.
class OrlunCollectibleItem : public CollectibleItem {
 public:
  OrlunCollectibleItem(std::string id, Status status) : CollectibleItem(std::move(id), status) {}
  void CopyData(const CollectibleItem& copyFrom) override {
    SetCurrentStatus(copyFrom.currentStatus());
    dateUnlocked = copyFrom.dateUnlocked;
  }
};

}  // namespace Quenfold
