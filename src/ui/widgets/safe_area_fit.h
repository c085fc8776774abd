#pragma once

#include <array>
#include <cstdint>

#include "platform/maths/rect.h"
#include "platform/scene/component.h"

namespace platform {
class Canvas;
class RectTransform;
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
  SafeAreaFit() { RunOnlyWhenWatchedObjectsChange(); }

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
  // The reference and the rectangles the fit works with, found again when the way up changed
  // (which answers true).
  bool KeepReference() const;
  platform::SceneObject* FindReference() const;
  bool ReferenceStands() const;
  void KeepReads() const;

  // What a fit reads besides the way up, as the last fit that changed nothing found it: while it
  // stands, fitting again would change nothing either (the scene moves in nearly every frame).
  // The object's own placement stands for the reference's (above it) and for its anchored
  // position: that moves only with its local position, as a parent's resize shifts its children
  // to keep theirs; the parent's rectangle itself changing hands is a change of the way up.
  struct Steady {
    const platform::RectTransform* own = nullptr;
    const platform::RectTransform* frame = nullptr;
    std::uint64_t placement = 0;
    platform::Rect frameRect;
    unsigned screen = 0;
    bool wholeScreen = false;
    platform::Vector2 anchorMin, anchorMax, pivot, sizeDelta;
    bool operator==(const Steady&) const = default;
  };
  Steady steady_;
  bool steadyKnown_ = false;

  // What the search read on the way up besides the tree itself: each object's first canvas and
  // whether it was enabled, its first scaler and the holder it kept. Only objects with either.
  struct Read {
    const platform::Canvas* canvas = nullptr;
    bool canvasEnabled = false;
    const CustomCanvasScaler* scaler = nullptr;
    const platform::SceneObject* holder = nullptr;
  };
  static constexpr int kKeptReads = 8;
  mutable std::array<Read, kKeptReads> reads_{};
  mutable int keptReads_ = 0;
  mutable std::uint64_t keptAt_ = 0;  // the tree's count they were read at; 0: none kept
  mutable platform::SceneObject* reference_ = nullptr;
  mutable platform::RectTransform* ownRect_ = nullptr;
  mutable platform::RectTransform* frameRect_ = nullptr;
};

}  // namespace Quenfold::UI
