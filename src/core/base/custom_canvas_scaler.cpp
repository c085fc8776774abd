/*
 * Finds or creates the holder child for scaled content and remembers it in a handle, so later
 * calls skip the search by name.
 */
#include "core/base/custom_canvas_scaler.h"

#include "platform/maths/vector.h"
#include "platform/ui/rect_transform.h"

namespace Quenfold {

platform::SceneObject* CustomCanvasScaler::GetScaledHolder() {
  // Once the holder is destroyed the handle answers null, and the lookup starts over.
  if (platform::SceneObject* known = scaledHolder.Get()) return known;
  platform::SceneObject* own = GetSceneObject();
  platform::SceneObject* holder = own->Find(kScaledHolderName);
  if (holder == nullptr) {
    holder = platform::CreateUiObject(kScaledHolderName, own);
    holder->GetTransform().SetLocalPosition(platform::Vector3{0.0f, 0.0f, 0.0f});
  }
  scaledHolder = holder;
  return holder;
}

}  // namespace Quenfold
