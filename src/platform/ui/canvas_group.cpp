#include "platform/ui/canvas_group.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/scene/scene_object.h"
#include "platform/ui/canvas_group_ways.h"
#include "platform/ui/rect_transform.h"

namespace platform {
namespace {

// The group of an object: through its rectangle's parts when it has one (asked every frame).
const CanvasGroup* GroupOf(const SceneObject* o) {
  if (const RectTransform* rt = RectTransform::Of(o)) return rt->GetParts().group;
  return o->GetComponent<CanvasGroup>();
}

// The groups at and above an object, nearest first, as the tree stood at `at`. The same few
// objects are asked every frame (a button whether it may be pressed) and their way up seldom
// changes; the groups' settings may, and are read at each ask.
struct WayUp {
  const SceneObject* object = nullptr;
  CanvasGroupWay way;
  std::uint64_t askedAt = 0;  // when it was last asked for, to give the oldest place to a new one
};

std::uint64_t canvasGroupWaysWalked = 0;

// The way up from `object` into `way`, good from now; false (and nothing kept) when there are
// more groups than there is room for, or part of the way is being destroyed.
bool WalkWayUp(const SceneObject* object, CanvasGroupWay& way) {
  ++canvasGroupWaysWalked;
  way.at = 0;
  way.count = 0;
  for (const SceneObject* o = object; o != nullptr; o = o->Parent()) {
    if (o->BeingDestroyed()) return false;
    if (const CanvasGroup* g = GroupOf(o)) {
      if (way.count == way.groups.size()) return false;
      way.groups[way.count++] = g;
    }
  }
  way.at = TreeChanges::Now();
  return true;
}

// The way kept in `way` while it stands, else walked again; null when it cannot be kept.
const CanvasGroupWay* KeepWayUp(const SceneObject* object, CanvasGroupWay& way) {
  if (way.at != 0 && object->WayUpStandsSince(way.at)) return &way;
  return WalkWayUp(object, way) ? &way : nullptr;
}

// Ways of the last few objects asked, any of them in any place, the one asked longest ago giving
// its place to a new one: a place picked by the object's address alone was shared by two buttons
// asked in turn often enough, and each then walked its way up every frame. Null when the way is
// not kept: more groups than there is room for, or part of it is being destroyed.
const CanvasGroupWay* KeptWayUp(const SceneObject* object) {
  static std::array<WayUp, 8> ways;
  static std::uint64_t asks = 0;
  WayUp* kept = nullptr;
  WayUp* oldest = &ways.front();
  for (WayUp& candidate : ways) {
    if (candidate.object == object) {
      kept = &candidate;
      break;
    }
    if (candidate.askedAt < oldest->askedAt) oldest = &candidate;
  }
  if (kept == nullptr) kept = oldest;
  kept->askedAt = ++asks;
  if (kept->object != object) {
    kept->object = object;
    kept->way.at = 0;
  }
  return KeepWayUp(object, kept->way);
}

// Hands `take` each enabled group at and above the object, nearest first, while it asks for more
// and until one that ignores its parents.
template <class Take>
void TakeGroupsUpFrom(const SceneObject* object, const CanvasGroupWay* way, Take take) {
  if (way != nullptr) {
    for (std::size_t i = 0; i < way->count; ++i) {
      const CanvasGroup* g = way->groups[i];
      if (!g->Enabled()) continue;
      if (!take(*g) || g->IgnoreParentGroups()) return;
    }
    return;
  }
  for (const SceneObject* o = object; o != nullptr; o = o->Parent()) {
    const CanvasGroup* g = GroupOf(o);
    if (g == nullptr || !g->Enabled()) continue;
    if (!take(*g) || g->IgnoreParentGroups()) return;
  }
}

template <class Take>
void TakeGroupsUp(const SceneObject* object, Take take) {
  if (object == nullptr) return;
  TakeGroupsUpFrom(object, KeptWayUp(object), take);
}

bool InteractionAllowed(const SceneObject* object, const CanvasGroupWay* way) {
  bool allowed = true;
  TakeGroupsUpFrom(object, way, [&allowed](const CanvasGroup& g) {
    allowed = g.Interactable();
    return allowed;
  });
  return allowed;
}

}  // namespace

std::uint64_t CanvasGroupWaysWalked() { return canvasGroupWaysWalked; }

void CanvasGroup::Changed() const { SceneChanges::NoteChangeOf(GetSceneObject()->GetTransform().ChangesWatched()); }

void CanvasGroup::SetAlpha(float alpha) { alpha_ = std::clamp(alpha, 0.0f, 1.0f); }

float CanvasGroup::EffectiveAlpha(const SceneObject* object) {
  float alpha = 1.0f;
  TakeGroupsUp(object, [&alpha](const CanvasGroup& g) {
    alpha *= g.Alpha();
    return true;
  });
  return alpha;
}

bool CanvasGroup::AllowsInteraction(const SceneObject* object) {
  if (object == nullptr) return true;
  return InteractionAllowed(object, KeptWayUp(object));
}

bool CanvasGroup::AllowsInteraction(const SceneObject* object, CanvasGroupWay& way) {
  if (object == nullptr) return true;
  return InteractionAllowed(object, KeepWayUp(object, way));
}

bool CanvasGroup::AllowsRaycasts(const SceneObject* object) {
  bool allowed = true;
  TakeGroupsUp(object, [&allowed](const CanvasGroup& g) {
    allowed = g.BlocksRaycasts();
    return allowed;
  });
  return allowed;
}

}  // namespace platform
