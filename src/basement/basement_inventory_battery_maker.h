#pragma once

#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace Quenfold {

// Stand-in: the battery widget of a basement round; the basement mode grows it.
class BasementInventoryBatteryMaker : public platform::Component {
 public:
  virtual void SetBatteryEnabled(bool enabled, bool /*animated*/) {
    if (platform::SceneObject* object = GetSceneObject()) object->SetActive(enabled);
  }
};

}  // namespace Quenfold
