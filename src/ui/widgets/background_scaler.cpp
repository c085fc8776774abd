/*
 * Copies the canvas scaler's relative scale onto the image's transform. Start looks both
 * components up and fits once; before that Handle finds empty handles and does nothing.
 */
#include "ui/widgets/background_scaler.h"

#include "platform/scene/scene_object.h"

namespace Quenfold::UI {

void BackgroundScaler::Start() {
  image_ = GetSceneObject()->GetComponent<platform::Image>();
  scaler_ = GetSceneObject()->GetComponentInParent<CustomCanvasScaler>();
  Handle();
}

void BackgroundScaler::Handle() {
  platform::Image* image = image_.Get();
  CustomCanvasScaler* scaler = scaler_.Get();
  if (image == nullptr || scaler == nullptr) return;
  image->GetSceneObject()->GetTransform().SetLocalScale(scaler->GetRelativeScaleToHolder());
}

}  // namespace Quenfold::UI
