#pragma once

namespace Quenfold {

class RuntimeFeatureBundle;

// The basement inventory's templates of the game screen: "Battery" and "BatteryChargeAnimation".
struct BasementInventoryTemplates {
  static constexpr const char* kFeature = "BasementInventory";
  static void Register(RuntimeFeatureBundle& bundle);
};

}  // namespace Quenfold
