#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/maths/affine.h"
#include "platform/maths/rect.h"
#include "platform/maths/vector.h"
#include "platform/scene/component.h"

namespace platform {

class Canvas;
class CanvasGroup;
class Graphic;
class LayoutElement;
class LayoutGroup;
class RectMask2D;
class SceneObject;
class Shadow;

// The rectangle of a UI object, placed in its parent's rectangle by anchors (fractions of the
// parent's size), a pivot (the fraction of its own size that sits at its position) and a size
// delta (its size beyond the anchors' span). The scene object's local position is the truth: the
// anchored position is its offset from the anchors' reference point and is worked out from it,
// so tweens of the transform and of the anchored position agree. When a rectangle changes, the
// children keep their anchored positions, as they do in a layout tool.
//
// Sizes are kept, not worked out up the chain of parents at each query: a change of size is
// handed down to the children it resizes at once, and marks the layout groups it concerns for the
// frame's layout pass (see LayoutRebuilder).
//
// Space: a root canvas maps its units to screen pixels with y upwards, so "world" positions of
// UI objects are screen points.
class RectTransform final : public Component {
 public:
  enum class Axis { Horizontal, Vertical };

  Vector2 AnchorMin() const { return anchorMin_; }
  Vector2 AnchorMax() const { return anchorMax_; }
  Vector2 Pivot() const { return pivot_; }
  Vector2 SizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vector2 value);
  void SetAnchorMax(Vector2 value);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 value);
  void SetSizeDelta(Vector2 value);
  // Moves on each change of the anchors, pivot or size delta: one comparison tells they stand.
  std::uint32_t Changes() const { return changes_; }

  Vector2 AnchoredPosition() const;
  void SetAnchoredPosition(Vector2 value);
  // Lower-left and upper-right corners relative to the corresponding anchors.
  Vector2 OffsetMin() const;
  Vector2 OffsetMax() const;
  void SetOffsetMin(Vector2 value);
  void SetOffsetMax(Vector2 value);

  // Own rectangle in local space: its minimum corner relative to the pivot, and its size.
  Rect GetRect() const;
  Vector2 Size() const {
    if (sizeGeneration_ != geometryGeneration_) [[unlikely]] StoreSize(SizeIn(ParentGeom()));
    return size_;
  }
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors 0 to 1 and offsets zero: fills the parent.
  void Stretch();
  // Anchors and pivot at the given point of the parent, the size kept.
  void SetAnchorsAndPivot(Vector2 point);

  // Corners in order bottom-left, top-left, top-right, bottom-right.
  void GetLocalCorners(Vector3 (&corners)[4]) const;
  void GetWorldCorners(Vector3 (&corners)[4]) const;
  // Smallest axis-aligned rectangle around the world corners (screen points for a canvas).
  Rect WorldRect() const;
  // The same in the local space of the root canvas (canvas units).
  Rect RectInCanvas() const;
  // A screen point in this rectangle's local space (relative to the pivot); none while the
  // rectangle is folded onto a line (scaled to nothing, turned edge-on).
  std::optional<Vector2> ScreenToLocal(Vector2 screenPoint) const;
  bool ContainsScreenPoint(Vector2 screenPoint) const;

  // Local-to-world map of the object in 2D (the z of positions is ignored).
  Affine2 LocalToWorld() const;

  // The rectangle transform of an object, or null.
  static RectTransform* Of(const SceneObject* object);

  // The UI parts on the same object, found once and again whenever components are added.
  struct Parts {
    Graphic* graphic = nullptr;
    CanvasGroup* group = nullptr;
    RectMask2D* mask = nullptr;
    LayoutGroup* layout = nullptr;
    LayoutElement* element = nullptr;
    Canvas* canvas = nullptr;
    Shadow* shadow = nullptr;
  };
  const Parts& GetParts() const;

  RectTransform();
  // For an object that has no children yet: no size kept below it can go stale.
  class OnNewObject {
    OnNewObject() = default;
    friend SceneObject* CreateUiObject(std::string name, SceneObject* parent);
  };
  explicit RectTransform(OnNewObject);
  ~RectTransform() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnTransformParentChanged(bool keptWorldPlace) override;

 private:
  struct ParentGeometry {
    Vector2 size;
    Vector2 pivot;
  };
  ParentGeometry ParentGeom() const;
  Vector2 SizeIn(const ParentGeometry& parent) const;
  Vector2 ReferenceIn(const ParentGeometry& parent) const;
  // After this rectangle's size or pivot changed from `before`, moves the children so their
  // anchored positions stay and hands them their new sizes.
  void KeepChildren(const ParentGeometry& before);
  void Changed(const ParentGeometry& before);
  // Stores the size worked out from the parent's; answers whether it changed.
  bool StoreSize(Vector2 size) const;
  // Marks this rectangle's layout group and its parent's for the layout pass.
  void MarkLayout() const;

  // The parent's rectangle transform, or null.
  const RectTransform* ParentRect() const;

  // Sizes kept by rectangles are good for this generation; a rectangle added to an object that
  // may have children changes the parents of others and starts a new one. One that goes never
  // does: its object goes with it, and the object's children went first.
  static inline unsigned geometryGeneration_ = 1;
  static void NewGeometryGeneration() {
    if (++geometryGeneration_ == 0) geometryGeneration_ = 1;
  }

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100.0f, 100.0f};
  std::uint32_t changes_ = 0;

  // The size as of geometry generation `sizeGeneration_`; a rectangle made or destroyed starts
  // a new generation, since it changes the parents of others.
  mutable Vector2 size_{};
  mutable unsigned sizeGeneration_ = 0;

  // The last world rectangle worked out, for the rectangle and placement it was worked out from.
  mutable Rect worldRectFrom_{};
  mutable Rect worldRect_{};
  mutable std::uint64_t worldRectStamp_ = 0;

  mutable Parts parts_;
  mutable std::size_t scannedComponents_ = 0;
};

// A new active object with a rectangle transform, last child of `parent` (the root when null).
SceneObject* CreateUiObject(std::string name, SceneObject* parent = nullptr);
// The same, filling its parent.
SceneObject* Stretched(std::string name, SceneObject* parent);
// The same, of that size, its pivot at `anchor` of its parent and moved by `offset`.
SceneObject* Anchored(std::string name, SceneObject* parent, Vector2 anchor, Vector2 size, Vector2 offset = {});

// An object's own placement in its parent, and the product of those from the object up to the
// root (local to world), as their orthographic view on the plane z = 0: what turns about x or y
// is seen narrowed.
Affine2 LocalAffine(const SceneObject& object);
Affine2 WorldAffine(const SceneObject* object);

}  // namespace platform
