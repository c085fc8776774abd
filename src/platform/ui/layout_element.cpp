/*
 * Marks the parent's layout when an element's settings change; without a scene object nothing
 * happens.
 */
#include "platform/ui/layout_element.h"

#include "platform/scene/scene_object.h"
#include "platform/ui/layout_rebuilder.h"

namespace platform {

void LayoutElement::Changed() {
  if (const SceneObject* object = GetSceneObject()) LayoutRebuilder::MarkParentOf(*object);
}

}  // namespace platform
