#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/scene/scene_changes.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/shadow.h"

namespace platform {
namespace {

// Where each UI part sits in a component of one exact class: the same for every component of it,
// so the casts are made once per class, not for every component of every object.
constexpr std::ptrdiff_t kNoPart = std::numeric_limits<std::ptrdiff_t>::min();
struct PartPlaces {
  std::ptrdiff_t graphic, group, mask, layout, element, canvas, shadow;
};

template <class P>
std::ptrdiff_t PlaceOf(Component* c) {
  P* part = dynamic_cast<P*>(c);
  return part == nullptr ? kNoPart : reinterpret_cast<char*>(part) - reinterpret_cast<char*>(c);
}

const PartPlaces& PartPlacesOf(Component* c) {
  thread_local std::unordered_map<const std::type_info*, PartPlaces> byClass;
  auto [at, fresh] = byClass.try_emplace(&typeid(*c));
  if (fresh) {
    at->second = {PlaceOf<Graphic>(c),       PlaceOf<CanvasGroup>(c), PlaceOf<RectMask2D>(c), PlaceOf<LayoutGroup>(c),
                  PlaceOf<LayoutElement>(c), PlaceOf<Canvas>(c),      PlaceOf<Shadow>(c)};
  }
  return at->second;
}

template <class P>
void TakePart(P*& part, Component* c, std::ptrdiff_t place) {
  if (part == nullptr && place != kNoPart) part = reinterpret_cast<P*>(reinterpret_cast<char*>(c) + place);
}

Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
Vector2 Add(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
Vector2 Sub(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }

}  // namespace

RectTransform::RectTransform() { NewGeometryGeneration(); }
RectTransform::RectTransform(OnNewObject) {}
RectTransform::~RectTransform() = default;

// A shown or hidden child changes what its parent's layout group places.
void RectTransform::OnEnable() { LayoutRebuilder::MarkParentOf(*this); }
void RectTransform::OnDisable() { LayoutRebuilder::MarkParentOf(*this); }

void RectTransform::OnTransformParentChanged(bool keptWorldPlace) {
  // The children were laid out against the size this rectangle had under its old parent: a
  // template built at the scene's root and then put into a slot keeps its children anchored.
  // Only this subtree's sizes hang on the new parent, and they are handed down here: the sizes
  // kept elsewhere stay good.
  const ParentGeometry before{size_, pivot_};
  const ParentGeometry parent = ParentGeom();
  // Kept in place, it keeps its size too: a stretched picture lifted onto another layer must not
  // take that layer's size.
  if (keptWorldPlace && sizeGeneration_ != 0) {
    sizeDelta_ = Add(sizeDelta_, Sub(before.size, SizeIn(parent)));
    ++changes_;
  }
  // The pivot stays: only a new size moves the children. The old and the new parent's groups
  // were told of their children changing; this one's own group has something new to lay out
  // only when its size changed.
  if (StoreSize(SizeIn(parent))) {
    KeepChildren(before);
    if (LayoutGroup* own = GetParts().layout) LayoutRebuilder::Mark(*own);
  }
}

RectTransform* RectTransform::Of(const SceneObject* object) {
  if (object == nullptr) return nullptr;
  // The class is final and only AddComponent makes one, so the class it was added as is enough
  // (an address compare; a typeid compare of two classes falls back to comparing names, and the
  // UI asks for every object's rectangle every frame).
  return object->FirstOfExactClass<RectTransform>();
}

// Found by the class it was added as, first in the list for objects made as UI objects: as quick
// as checking that a kept one still stands would be.
const RectTransform* RectTransform::ParentRect() const { return Of(GetSceneObject()->Parent()); }

RectTransform::ParentGeometry RectTransform::ParentGeom() const {
  if (const RectTransform* p = ParentRect()) return {p->Size(), p->pivot_};
  return {{0.0f, 0.0f}, {0.5f, 0.5f}};
}

Vector2 RectTransform::SizeIn(const ParentGeometry& parent) const {
  return Add(Mul(parent.size, Sub(anchorMax_, anchorMin_)), sizeDelta_);
}

Vector2 RectTransform::ReferenceIn(const ParentGeometry& parent) const {
  const Vector2 parentMin = Mul(Vector2{-parent.pivot.x, -parent.pivot.y}, parent.size);
  const Vector2 anchorPoint = Add(anchorMin_, Mul(Sub(anchorMax_, anchorMin_), pivot_));
  return Add(parentMin, Mul(anchorPoint, parent.size));
}

bool RectTransform::StoreSize(Vector2 size) const {
  const bool changed = !(size_ == size);
  size_ = size;
  sizeGeneration_ = geometryGeneration_;
  return changed;
}

void RectTransform::MarkLayout() const { LayoutRebuilder::MarkForRebuild(*this); }

Rect RectTransform::GetRect() const {
  const Vector2 size = Size();
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchoredPosition() const {
  const Vector3 local = GetSceneObject()->GetTransform().LocalPosition();
  return Sub({local.x, local.y}, ReferenceIn(ParentGeom()));
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
  Transform& t = GetSceneObject()->GetTransform();
  const Vector2 ref = ReferenceIn(ParentGeom());
  const Vector3 local = t.LocalPosition();
  t.SetLocalPosition({ref.x + value.x, ref.y + value.y, local.z});
}

void RectTransform::KeepChildren(const ParentGeometry& before) {
  const ParentGeometry after{Size(), pivot_};
  if (after.size == before.size && after.pivot == before.pivot) return;
  for (const auto& child : GetSceneObject()->Children()) {
    RectTransform* c = Of(child.get());
    if (c == nullptr) continue;
    const Vector2 shift = Sub(c->ReferenceIn(after), c->ReferenceIn(before));
    Transform& t = child->GetTransform();
    const Vector3 p = t.LocalPosition();
    t.SetLocalPosition({p.x + shift.x, p.y + shift.y, p.z});
    const Vector2 childBefore = c->SizeIn(before);
    const Vector2 childAfter = c->SizeIn(after);
    c->StoreSize(childAfter);
    if (!(childAfter == childBefore)) {
      c->KeepChildren({childBefore, c->pivot_});
      c->MarkLayout();
    }
  }
}

// Every change of the rectangle ends here: the new size is stored and handed down, and the
// layout groups it concerns run in the next layout pass.
void RectTransform::Changed(const ParentGeometry& before) {
  // The rectangles below follow it, so a part reading one of them watches this one (its way up).
  SceneChanges::NoteChangeOf(GetSceneObject()->GetTransform().ChangesWatched());
  ++changes_;
  StoreSize(SizeIn(ParentGeom()));
  KeepChildren(before);
  MarkLayout();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  if (min == anchorMin_ && max == anchorMax_) return;
  const ParentGeometry before{Size(), pivot_};
  const Vector2 ap = AnchoredPosition();
  anchorMin_ = min;
  anchorMax_ = max;
  SetAnchoredPosition(ap);
  Changed(before);
}

void RectTransform::SetAnchorMin(Vector2 value) { SetAnchors(value, anchorMax_); }
void RectTransform::SetAnchorMax(Vector2 value) { SetAnchors(anchorMin_, value); }

void RectTransform::SetPivot(Vector2 value) {
  if (value == pivot_) return;
  const ParentGeometry before{Size(), pivot_};
  const Vector2 ap = AnchoredPosition();
  pivot_ = value;
  SetAnchoredPosition(ap);
  Changed(before);
}

void RectTransform::SetSizeDelta(Vector2 value) {
  if (value == sizeDelta_) return;
  const ParentGeometry before{Size(), pivot_};
  sizeDelta_ = value;  // the reference point does not depend on the own size
  Changed(before);
}

Vector2 RectTransform::OffsetMin() const {
  return Sub(AnchoredPosition(), Mul(sizeDelta_, pivot_));
}

Vector2 RectTransform::OffsetMax() const {
  return Add(AnchoredPosition(), Mul(sizeDelta_, Sub({1.0f, 1.0f}, pivot_)));
}

void RectTransform::SetOffsetMin(Vector2 value) {
  const Vector2 ap = AnchoredPosition();
  const Vector2 offset = Sub(value, OffsetMin());
  SetSizeDelta(Sub(sizeDelta_, offset));
  SetAnchoredPosition(Add(ap, Mul(offset, Sub({1.0f, 1.0f}, pivot_))));
}

void RectTransform::SetOffsetMax(Vector2 value) {
  const Vector2 ap = AnchoredPosition();
  const Vector2 offset = Sub(value, OffsetMax());
  SetSizeDelta(Add(sizeDelta_, offset));
  SetAnchoredPosition(Add(ap, Mul(offset, pivot_)));
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const Vector2 parent = ParentGeom().size;
  Vector2 sd = sizeDelta_;
  if (axis == Axis::Horizontal) {
    sd.x = size - parent.x * (anchorMax_.x - anchorMin_.x);
  } else {
    sd.y = size - parent.y * (anchorMax_.y - anchorMin_.y);
  }
  SetSizeDelta(sd);
}

void RectTransform::Stretch() {
  SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  SetOffsetMin({0.0f, 0.0f});
  SetOffsetMax({0.0f, 0.0f});
}

void RectTransform::SetAnchorsAndPivot(Vector2 point) {
  const Vector2 size = Size();
  SetAnchors(point, point);
  SetPivot(point);
  SetSizeDelta(size);
}

void RectTransform::GetLocalCorners(Vector3 (&corners)[4]) const {
  const Rect r = GetRect();
  corners[0] = {r.XMin(), r.YMin(), 0.0f};
  corners[1] = {r.XMin(), r.YMax(), 0.0f};
  corners[2] = {r.XMax(), r.YMax(), 0.0f};
  corners[3] = {r.XMax(), r.YMin(), 0.0f};
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const {
  GetLocalCorners(corners);
  GetSceneObject()->GetTransform().TransformPoints(corners, 4);
}

Affine2 RectTransform::LocalToWorld() const { return WorldAffine(GetSceneObject()); }

Affine2 LocalAffine(const SceneObject& object) { return object.GetTransform().LocalMatrix().Project(); }

Affine2 WorldAffine(const SceneObject* object) {
  return object != nullptr ? object->GetTransform().LocalToWorldMatrix().Project() : Affine2{};
}

// Kept for the placement and the rectangle it came from: a frame's edges are asked every frame.
Rect RectTransform::WorldRect() const {
  const Rect local = GetRect();
  const std::uint64_t stamp = GetSceneObject()->GetTransform().PlacementStamp();
  if (stamp == worldRectStamp_ && std::memcmp(&local, &worldRectFrom_, sizeof(Rect)) == 0) return worldRect_;
  Vector3 c[4];
  GetWorldCorners(c);
  const Vector2 pts[4] = {{c[0].x, c[0].y}, {c[1].x, c[1].y}, {c[2].x, c[2].y}, {c[3].x, c[3].y}};
  worldRect_ = Rect::Bounds(pts);
  worldRectFrom_ = local;
  worldRectStamp_ = stamp;
  return worldRect_;
}

Rect RectTransform::RectInCanvas() const {
  const RectTransform* canvasRect = nullptr;
  for (const SceneObject* o = GetSceneObject(); o != nullptr; o = o->Parent()) {
    if (o->GetComponent<Canvas>() != nullptr) canvasRect = Of(o);
  }
  Affine2 toCanvas = LocalToWorld();
  if (canvasRect != nullptr) {
    // A canvas scaled to nothing has no units to measure in.
    const std::optional<Affine2> fromWorld = canvasRect->LocalToWorld().Inverse();
    if (!fromWorld) return {};
    toCanvas = *fromWorld * toCanvas;
  }
  return toCanvas.ApplyBounds(GetRect());
}

std::optional<Vector2> RectTransform::ScreenToLocal(Vector2 screenPoint) const {
  const std::optional<Affine2> fromWorld = LocalToWorld().Inverse();
  if (!fromWorld) return std::nullopt;
  return fromWorld->Apply(screenPoint);
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
  const std::optional<Vector2> local = ScreenToLocal(screenPoint);
  return local && GetRect().Contains(*local);
}

namespace {

// Out of line, so that the usual look, with no component added, saves no registers.
[[gnu::noinline]] void ScanParts(const std::vector<std::unique_ptr<Component>>& components, std::size_t& scanned,
                                 RectTransform::Parts& parts) {
  std::size_t from = scanned;
  if (components.size() < from) {
    from = 0;
    parts = {};
  }
  scanned = components.size();
  for (std::size_t i = from; i < components.size(); ++i) {
    Component* raw = components[i].get();
    const PartPlaces& places = PartPlacesOf(raw);
    TakePart(parts.graphic, raw, places.graphic);
    TakePart(parts.group, raw, places.group);
    TakePart(parts.mask, raw, places.mask);
    TakePart(parts.layout, raw, places.layout);
    TakePart(parts.element, raw, places.element);
    TakePart(parts.canvas, raw, places.canvas);
    TakePart(parts.shadow, raw, places.shadow);
  }
}

}  // namespace

const RectTransform::Parts& RectTransform::GetParts() const {
  const auto& components = GetSceneObject()->Components();
  // An object's components are only ever added to its list (taken out when it goes), so only
  // the ones added since the last look need a look; each part is the first of its kind.
  if (components.size() != scannedComponents_) ScanParts(components, scannedComponents_, parts_);
  return parts_;
}

SceneObject* CreateUiObject(std::string name, SceneObject* parent) {
  SceneObject* object = SceneObject::Create(std::move(name), parent);
  if (object->ChildCount() == 0) {
    object->AddComponent<RectTransform>(RectTransform::OnNewObject{});
  } else {
    object->AddComponent<RectTransform>();
  }
  return object;
}

SceneObject* Stretched(std::string name, SceneObject* parent) {
  SceneObject* object = CreateUiObject(std::move(name), parent);
  RectTransform::Of(object)->Stretch();
  return object;
}

SceneObject* Anchored(std::string name, SceneObject* parent, Vector2 anchor, Vector2 size, Vector2 offset) {
  SceneObject* object = CreateUiObject(std::move(name), parent);
  RectTransform* rect = RectTransform::Of(object);
  rect->SetAnchors(anchor, anchor);
  rect->SetPivot(anchor);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(offset);
  return object;
}

}  // namespace platform
