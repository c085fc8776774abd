#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/maths/vector.h"
#include "platform/scene/component.h"

namespace platform {

class RectTransform;

// The root of a drawn UI tree. A root canvas (one with no canvas above it) covers the screen: its
// rectangle is the screen size divided by the scale factor, and its object is placed and scaled so
// one canvas unit is `ScaleFactor()` screen pixels. Canvases draw in sorting order, then in
// hierarchy order; inside one, later siblings draw on top. A canvas below another is only part of
// its parent's drawing, unless it overrides the sorting: then it draws, and takes pointer hits, in
// its own sorting order among the root canvases (a dragged card above every pile, say), still
// placed, faded and clipped by what is above it.
class Canvas final : public Component {
 public:
  float ScaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float factor);  // non-positive factors are ignored
  float ReferencePixelsPerUnit() const { return referencePixelsPerUnit_; }
  void SetReferencePixelsPerUnit(float value) { referencePixelsPerUnit_ = value; }
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  bool OverrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool value) { overrideSorting_ = value; }
  // Drawn in its own turn when below another canvas.
  bool SortsOnItsOwn() const { return Enabled() && overrideSorting_; }

  bool IsRootCanvas() const;
  Canvas* RootCanvas();
  RectTransform* GetRectTransform() const;

  // Fits a root canvas to the current screen size (the frame's layout pass does so every frame).
  // A canvas fitted while it was a root and then placed under another canvas (templates are built
  // at the scene root and moved into their slots) gets back the rectangle it was given.
  void FitToScreen();

  // Scalers, screen fitting and layout groups of every canvas, now rather than at the next draw.
  static void ForceUpdateCanvases();
  // Enabled canvases whose object is active, in the order they were enabled.
  static const std::vector<Canvas*>& Registered();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  float scaleFactor_ = 1.0f;
  float referencePixelsPerUnit_ = 100.0f;
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;

  struct Placement {
    Vector2 anchorMin, anchorMax, pivot, sizeDelta;
    Vector3 scale, angles;
    Vector2 anchoredPosition;
    // The same fit, wherever it now lies: a move under another parent keeps the anchored place
    // and changes the local position, so the position tells nothing.
    bool SameFit(const Placement& other) const;
  };
  Placement Current() const;
  void Restore(const Placement& placement);
  // The first canvas of each object above, kept while the way up stands (see TreeChanges): a
  // root canvas is one none of them is enabled on. False when they are not kept: too many, or
  // part of the way is being destroyed.
  bool KeepCanvasesAbove() const;
  static constexpr std::size_t kKeptAbove = 6;
  mutable std::array<const Canvas*, kKeptAbove> above_{};
  mutable std::size_t aboveCount_ = 0;
  mutable std::uint64_t aboveAt_ = 0;  // the tree's count they were kept at; 0: none
  // Whether it is a root, and a root's placement, are read through the way up, which it watches
  // (Transform::Watching): so a change there wakes the layout pass's fit. The tree's count when it
  // was last watched, and how.
  std::uint64_t wayWatchedAt_ = 0;
  bool wayWatchedAsRoot_ = false;
  std::optional<Placement> authored_;  // the rectangle as given, while fitting replaces it
  Placement fitted_{};                 // the rectangle as the last fit left it
  // What a fit that found the root canvas fitted, and moved nothing, read: while all of it
  // stands, another fit would find the same, so it need not look. The layout pass asks every
  // canvas at each change anywhere in the scene; cards moving leave these standing.
  struct Steady {
    std::uint64_t wayAt = 0;  // the canvases above as kept then (aboveAt_); 0: nothing kept
    std::uint64_t placement = 0;
    std::uint32_t rectChanges = 0;
    unsigned screen = 0;
    float scaleFactor = 0.0f;
  };
  Steady steady_{};
};

}  // namespace platform
