#pragma once

#include <functional>
#include <string>

namespace platform {
class SceneObject;
}

// The switch of one of the player's settings in a modal: the modal attachers of the settings
// (battery saver, automatic hints, auto-win) share its template, its attach and its release.
namespace Quenfold::SettingToggleSlot {

// Registers "<skin>/<resource>" in the build: a draggable switch that goes into the slot named
// after the resource and back to its pool when released.
void RegisterTemplate(const std::string& skinSlug, const std::string& resourceSlug);

// Puts that switch into its slot under `modal`, showing `stored()`; each change calls `store` (one
// function for every attach, so a value stored already publishes nothing), and `made` is given
// the switch once it is in.
void Attach(const std::string& skinSlug, const std::string& resourceSlug, platform::SceneObject* modal,
            bool (*stored)(), void (*store)(bool), std::function<void(platform::SceneObject*)> made);

// Hands a switch back to its pool; nothing for none.
void Release(platform::SceneObject* toggle);

}  // namespace Quenfold::SettingToggleSlot
