#pragma once

#include <string>

#include "platform/scene/handle.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_group_tweens.h"
#include "platform/ui/text.h"

// The small view chores the upgrade pages and tiles share; a part the template left out is skipped.
namespace Quenfold::UpgradeViewParts {

inline void SetText(platform::Handle<platform::Text>& text, const std::string& value) {
  if (platform::Text* t = text.Get()) t->SetText(value);
}

inline void SetActive(platform::Handle<platform::SceneObject>& object, bool active) {
  if (platform::SceneObject* o = object.Get()) o->SetActive(active);
}

// The object's canvas group, made on first use so any part can fade.
inline platform::CanvasGroup* GroupOf(platform::SceneObject* object) {
  if (object == nullptr) return nullptr;
  auto* group = object->GetComponent<platform::CanvasGroup>();
  return group != nullptr ? group : object->AddComponent<platform::CanvasGroup>();
}

inline void SetAlpha(platform::SceneObject* object, float alpha) {
  if (platform::CanvasGroup* group = GroupOf(object)) group->SetAlpha(alpha);
}

// A fade of the object, or a wait as long when there is none, so a sequence keeps its timing.
inline platform::Tween Fade(platform::SceneObject* object, float alpha, float duration) {
  platform::CanvasGroup* group = GroupOf(object);
  return group != nullptr ? platform::FadeTo(*group, alpha, duration) : platform::DelayedCall(duration, [] {});
}

}  // namespace Quenfold::UpgradeViewParts
