#pragma once

#include <array>
#include <cstddef>

#include "platform/maths/rect.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace platform {
class Canvas;
class SceneObject;
}  // namespace platform

namespace Quenfold::UI {

class CustomCanvasScaler;

// Stretches its rectangle past its parent's out to the screen's safe area (or the whole screen),
// for the screens that fill the screen whatever its shape: on a screen taller than 9:16 the
// scaled holder, which the parent fills, leaves bands above and below, and a screen's bar belongs
// at the top of the screen, not of the holder. Fitted again at the end of a frame in which the
// scene or the screen changed, so a rotation or a resize takes effect on the next.
class SafeAreaFit : public platform::Component {
 public:
  SafeAreaFit() { RunOnlyWhenSceneChanges(); }

  // The rectangle in screen points that the object covers: the safe area, or the whole screen.
  platform::Rect Target() const;
  // Sets the offsets when they changed; the parent is taken to fill the reference (the scaled
  // holder the object is under, else its root canvas).
  void Fit();

  // Backgrounds reach under notches and bars; controls stay inside the safe area. Set it before
  // the first frame, or later through SetWholeScreen: the fit runs only when the scene changes.
  bool wholeScreen = false;
  void SetWholeScreen(bool whole) {
    wholeScreen = whole;
    RunNextCallsAnyway();
  }

 protected:
  void OnEnable() override { Fit(); }
  // Called only in frames in which the scene, the screen or the setting changed.
  void LateUpdate() override { Fit(); }

 private:
  platform::SceneObject* Reference() const;
  platform::SceneObject* FindReference() const;
  bool ReferenceStands() const;
  void KeepWayUp() const;

  // The way up as last walked, object by object, with what the search read there. Components are
  // only ever added to an object until it goes, so while each object is alive, not being destroyed
  // and has as many components as then, its first canvas and scaler are the same ones.
  struct Level {
    platform::Handle<platform::SceneObject> object;
    std::size_t components = 0;
    const platform::Canvas* canvas = nullptr;
    bool canvasEnabled = false;
    const CustomCanvasScaler* scaler = nullptr;
    const platform::SceneObject* holder = nullptr;
  };
  static constexpr int kKeptLevels = 16;
  mutable std::array<Level, kKeptLevels> levels_{};
  mutable int keptLevels_ = 0;  // none kept
  mutable bool toRoot_ = true;  // the levels kept reach the root
  mutable platform::SceneObject* reference_ = nullptr;
};

}  // namespace Quenfold::UI
