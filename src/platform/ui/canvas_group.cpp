#include "platform/ui/canvas_group.h"

#include <algorithm>

#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"

namespace platform {
namespace {

// The group of an object: through its rectangle's parts when it has one (asked every frame).
const CanvasGroup* GroupOf(const SceneObject* o) {
  if (const RectTransform* rt = RectTransform::Of(o)) return rt->GetParts().group;
  return o->GetComponent<CanvasGroup>();
}

}  // namespace

void CanvasGroup::SetAlpha(float alpha) { alpha_ = std::clamp(alpha, 0.0f, 1.0f); }

float CanvasGroup::EffectiveAlpha(const SceneObject* object) {
  float alpha = 1.0f;
  for (const SceneObject* o = object; o != nullptr; o = o->Parent()) {
    const CanvasGroup* g = GroupOf(o);
    if (g == nullptr || !g->Enabled()) continue;
    alpha *= g->alpha_;
    if (g->ignoreParentGroups_) break;
  }
  return alpha;
}

bool CanvasGroup::AllowsInteraction(const SceneObject* object) {
  for (const SceneObject* o = object; o != nullptr; o = o->Parent()) {
    const CanvasGroup* g = GroupOf(o);
    if (g == nullptr || !g->Enabled()) continue;
    if (!g->interactable_) return false;
    if (g->ignoreParentGroups_) break;
  }
  return true;
}

bool CanvasGroup::AllowsRaycasts(const SceneObject* object) {
  for (const SceneObject* o = object; o != nullptr; o = o->Parent()) {
    const CanvasGroup* g = GroupOf(o);
    if (g == nullptr || !g->Enabled()) continue;
    if (!g->blocksRaycasts_) return false;
    if (g->ignoreParentGroups_) break;
  }
  return true;
}

}  // namespace platform
