#pragma once

#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/scene_object.h"

namespace Quenfold {

// The canvas scaler of the game's screens. It places the scaled UI content under one holder
// object, the child "CanvasScaledHolder", where the modal layer is looked for and whose scale and
// size the screens read.
class CustomCanvasScaler : public platform::Component {
 public:
  static constexpr const char* kScaledHolderName = "CanvasScaledHolder";

  // The holder: the one known, else the child "CanvasScaledHolder", else a new child of that
  // name with a rectangle, at local position zero.
  platform::SceneObject* GetScaledHolder();

  platform::Handle<platform::SceneObject> scaledHolder;
};

}  // namespace Quenfold
