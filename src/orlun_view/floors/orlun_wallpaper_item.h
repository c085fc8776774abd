#pragma once

#include "core/base/qf_behaviour.h"
#include "platform/scene/scene_object.h"

namespace Quenfold {

// A wallpaper with a back and a front layer; the front can be taken away and comes back before
// the wallpaper returns to the pool.
class OrlunWallpaperItem : public QFBehaviour {
 public:
  void DisableFrontLayer() {
    if (frontLayer != nullptr && frontLayer->ActiveSelf()) frontLayer->SetActive(false);
  }
  void Reset() {
    if (backLayer != nullptr && !backLayer->ActiveSelf()) backLayer->SetActive(true);
    if (frontLayer != nullptr && !frontLayer->ActiveSelf()) frontLayer->SetActive(true);
  }

  platform::SceneObject* backLayer = nullptr;
  platform::SceneObject* frontLayer = nullptr;
};

}  // namespace Quenfold
