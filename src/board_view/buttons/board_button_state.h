#pragma once

#include <exception>
#include <string>
#include <utility>

#include "core/util/logger.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"

namespace Quenfold {

// Sets the interactable flag of the object's button (found beforehand, null for none), then lets
// `more` adjust the rest of what the owner shows. A missing object is skipped; a failure is logged
// and the next button is still set.
template <class More>
void SetBoardButtonState(platform::SceneObject* object, platform::Button* button, bool interactable, More&& more) {
  if (!object) return;
  try {
    if (button) button->SetInteractable(interactable);
    more(*object, button);
  } catch (const std::exception& e) {
    Logger::Error("MenuBar single player. Enable button " + object->Name() + " failed! " + e.what());
  }
}

// The same, looking the object's button up.
template <class More>
void SetBoardButtonState(platform::SceneObject* object, bool interactable, More&& more) {
  if (!object) return;
  SetBoardButtonState(object, object->GetComponent<platform::Button>(), interactable, std::forward<More>(more));
}

}  // namespace Quenfold
