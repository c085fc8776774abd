#pragma once

#include <functional>
#include <string>
#include <utility>

#include "core/bus/game_event.h"
#include "navigation/manager.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {

// Stand-in: the requests that put object templates into named slots, on the master bus; the navigation
// subsystem grows the channel and the slot manager that answers it.
struct SlotChannel : GameEvent {
  // Set-up of the new object; called with none when nothing could be made.
  using CustomModalSetup = std::function<void(platform::SceneObject*)>;

  struct AttachPrefab;
  struct ForceAttachGameObject;
};

// An instance of the template (from the pool when fromPoolManager) into the slot of that name found
// under searchInParent. The constructor raises "Cannot load prefab with slugs <feature>-<template>" when
// the build has no such template.
struct SlotChannel::AttachPrefab : SlotChannel {
  AttachPrefab(std::string featureSlug, std::string prefabSlug, std::string slotName, CustomModalSetup callback,
               platform::SceneObject* searchInParent, bool fromPoolManager);
  std::string featureSlug;
  std::string prefabSlug;
  std::string slotName;
  CustomModalSetup callback;
  platform::SceneObject* searchInParent;
  bool fromPoolManager;
};

// An instance of the template into the slot of that name on a screen layer.
struct SlotChannel::ForceAttachGameObject : SlotChannel {
  ForceAttachGameObject(std::string slotName, Navigation::Manager::ScreenType layer, std::string featureSlug,
                        std::string resourceSlug, CustomModalSetup callback = {})
      : slotName(std::move(slotName)),
        layer(layer),
        featureSlug(std::move(featureSlug)),
        resourceSlug(std::move(resourceSlug)),
        callback(std::move(callback)) {}
  std::string slotName;
  Navigation::Manager::ScreenType layer;
  std::string featureSlug;
  std::string resourceSlug;
  CustomModalSetup callback;
};

}  // namespace Quenfold
