#include "core/util/rect_transform_extension.h"

#include "platform/ui/rect_transform.h"

namespace Quenfold {

float RectTransformExtension::GetWidthFromLocalCorners(const platform::RectTransform* rect) {
  if (rect == nullptr) return 0.0f;
  platform::Vector3 corners[4];
  rect->GetLocalCorners(corners);
  return corners[1].x - corners[2].x;
}

}  // namespace Quenfold
