#pragma once

#include "core/base/qf_model.h"

namespace Quenfold {

// Puts the sliding volume button on the popup layer half a second after start.
class SoundToggleManager : public QFModel {
 public:
  static constexpr float kPlacementDelay = 0.5f;
  static constexpr const char* kSlotName = "slot_toggle_volume";
  static constexpr const char* kFeatureSlug = "VolumeButton";
  static constexpr const char* kResourceSlug = "VolumeToggleParent";

  SoundToggleManager();
};

}  // namespace Quenfold
