#include "platform/ui/canvas_group.h"

#include <algorithm>

#include "platform/scene_object.h"

namespace platform {

void CanvasGroup::SetAlpha(float alpha) { alpha_ = std::clamp(alpha, 0.0f, 1.0f); }

float CanvasGroup::EffectiveAlpha(const SceneObject* object) {
  float alpha = 1.0f;
  for (const SceneObject* o = object; o != nullptr; o = o->Parent()) {
    const CanvasGroup* g = o->GetComponent<CanvasGroup>();
    if (g == nullptr || !g->Enabled()) continue;
    alpha *= g->alpha_;
    if (g->ignoreParentGroups_) break;
  }
  return alpha;
}

bool CanvasGroup::AllowsInteraction(const SceneObject* object) {
  for (const SceneObject* o = object; o != nullptr; o = o->Parent()) {
    const CanvasGroup* g = o->GetComponent<CanvasGroup>();
    if (g == nullptr || !g->Enabled()) continue;
    if (!g->interactable_) return false;
    if (g->ignoreParentGroups_) break;
  }
  return true;
}

bool CanvasGroup::AllowsRaycasts(const SceneObject* object) {
  for (const SceneObject* o = object; o != nullptr; o = o->Parent()) {
    const CanvasGroup* g = o->GetComponent<CanvasGroup>();
    if (g == nullptr || !g->Enabled()) continue;
    if (!g->blocksRaycasts_) return false;
    if (g->ignoreParentGroups_) break;
  }
  return true;
}

}  // namespace platform
