#pragma once

namespace Quenfold {

// The items of the basement inventory and the event speeds, numbered as the stored run keeps them.
enum class BasementInventoryItem { Lamp = 0, Battery = 1, Generator = 2, Charger = 3, PowerLoss = 4, Checkpoint = 5 };
enum class BasementEventType { Flash = 0, Quick = 1, Regular = 2, Slow = 3 };

}  // namespace Quenfold
