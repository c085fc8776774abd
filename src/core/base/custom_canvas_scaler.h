#pragma once

#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/scene_object.h"

namespace Quenfold {

// The canvas scaler of the game's screens. It places the scaled UI content under one holder
// object, where the modal layer is looked for.
class CustomCanvasScaler : public platform::Component {
 public:
  // The object holding the scaled content; this scaler's own object until one is set.
  platform::SceneObject* GetScaledHolder() const {
    platform::SceneObject* holder = scaledHolder.Get();
    return holder ? holder : GetSceneObject();
  }

  platform::Handle<platform::SceneObject> scaledHolder;
};

}  // namespace Quenfold
