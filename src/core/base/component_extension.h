#pragma once

#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace Quenfold {

class ComponentExtension {
 public:
  // The component of type T on the topmost object above this one (the scene's own root does not
  // count); none when that object has none.
  template <class T>
  static T* GetComponentInRoot(const platform::Component* component) {
    if (component == nullptr) return nullptr;
    const platform::SceneObject* object = component->GetSceneObject();
    while (object->Parent() != nullptr && !object->Parent()->IsRoot()) object = object->Parent();
    return object->GetComponent<T>();
  }
};

}  // namespace Quenfold
