#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "core/util/json.h"

namespace Quenfold {

// A collectible item: an id, a status that only rises, and the time it became New.
class CollectibleItem {
 public:
  enum class Status { Unavailable = 0, Locked = 1, New = 2, Unlocked = 3 };

  CollectibleItem(std::string id, Status status) : itemId(std::move(id)), _currentStatus(status) {}
  virtual ~CollectibleItem() = default;

  virtual void CopyData(const CollectibleItem& copyFrom) = 0;

  Status currentStatus() const { return _currentStatus; }
  // A lower status is ignored.
  void SetCurrentStatus(Status value) {
    if (value > _currentStatus) _currentStatus = value;
  }

  // Locked or unavailable becomes New, stamped with the current time; false when already New or Unlocked.
  bool Unlock();
  // Any status up to New becomes Unlocked.
  void SetViewed() { SetCurrentStatus(Status::Unlocked); }

  bool IsUnavailable() const { return _currentStatus == Status::Unavailable; }
  bool IsLocked() const { return _currentStatus == Status::Locked; }
  bool IsNew() const { return _currentStatus == Status::New; }
  bool IsUnlocked() const { return _currentStatus == Status::Unlocked; }
  bool IsAvailable() const { return IsNew() || IsUnlocked(); }

  std::string itemId;
  std::int32_t dateUnlocked = 0;

 protected:
  Status _currentStatus;
};

}  // namespace Quenfold
