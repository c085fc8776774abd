#include "platform/scene/scene_object.h"

#include <algorithm>

#include "platform/base/verify.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_changes.h"
#include "platform/system/log_sink.h"

namespace platform {

SceneObject::SceneObject(std::string name, Engine* engine, SceneObject* parent)
    : name_(std::move(name)),
      engine_(engine),
      parent_(parent),
      transform_(this),
      activeInHierarchy_(parent == nullptr || parent->activeInHierarchy_) {
  if (parent != nullptr) transform_.parent_ = &parent->transform_;
}

SceneObject::~SceneObject() {
  alive_.End();
  // Children first, so every component is gone before its object.
  while (!children_.empty()) children_.pop_back();
  while (!components_.empty()) components_.pop_back();
  engine_->ForgetObject(this);
}

SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
  Engine& engine = parent != nullptr ? *parent->engine_ : Engine::Current();
  SceneObject* owner = parent != nullptr ? parent : &engine.Root();
  SceneObject* made = owner->AdoptLast(std::unique_ptr<SceneObject>(new SceneObject(std::move(name), &engine, owner)));
  made->NoteTreeChange();
  owner->NotifyChildrenChanged();
  return made;
}

void SceneObject::Destroy(SceneObject* object) {
  if (object == nullptr || object->pendingDestroy_) return;
  if (object->IsRoot()) {
    LogSink::Write(LogLevel::Error, "The root object cannot be destroyed");
    return;
  }
  object->destroyRequested_ = true;
  object->MarkDestroy();
  object->engine_->QueueDestroy(object);
}

void SceneObject::DestroyImmediate(SceneObject* object) {
  if (object == nullptr || object->destroying_) return;
  if (object->IsRoot()) {
    LogSink::Write(LogLevel::Error, "The root object cannot be destroyed");
    return;
  }
  object->MarkDestroy();
  object->RunDestroyCallbacks();
  SceneObject* parent = object->parent_;
  object->DetachFromParent().reset();
  if (!parent->destroying_) parent->NotifyChildrenChanged();
}

void SceneObject::MarkDestroy() {
  pendingDestroy_ = true;
  for (auto& c : components_) c->pendingDestroy_ = true;
  for (auto& child : Children()) child->MarkDestroy();
}

void SceneObject::UnmarkInheritedDestroy() {
  if (destroyRequested_) return;
  pendingDestroy_ = false;
  for (auto& c : components_) c->pendingDestroy_ = false;
  for (auto& child : Children()) child->UnmarkInheritedDestroy();
}

void SceneObject::RunDestroyCallbacks() {
  destroying_ = true;
  // Disable the whole subtree first, then tell every component it is going.
  engine_->DisableSubtree(this);
  // Every way up into the subtree passes here: what was kept about one no longer stands once
  // its components begin to end.
  NoteTreeChange();
  engine_->RunOnDestroy(this);
}

std::unique_ptr<SceneObject> SceneObject::DetachFromParent() {
  auto& siblings = parent_->children_;
  QF_VERIFY(siblingSlot_ < siblings.size() && siblings[siblingSlot_].get() == this, "a child knows its place");
  std::unique_ptr<SceneObject> self = std::move(siblings[siblingSlot_]);
  if (siblingSlot_ + 1 == siblings.size()) {
    siblings.pop_back();
    // Places emptied before it at the end go with it.
    while (!siblings.empty() && siblings.back() == nullptr) {
      siblings.pop_back();
      --parent_->holes_;
    }
  } else {
    ++parent_->holes_;
    if (parent_->holes_ * 2 > siblings.size()) parent_->CloseHoles();
  }
  return self;
}

namespace {
// The places an object's children and components take at the first of each: most objects hold
// no more, and their lists need not grow by ones.
constexpr std::size_t kFirstRoom = 4;
}  // namespace

SceneObject* SceneObject::AdoptLast(std::unique_ptr<SceneObject> child) {
  if (children_.capacity() == 0) children_.reserve(kFirstRoom);
  child->siblingSlot_ = children_.size();
  children_.push_back(std::move(child));
  return children_.back().get();
}

void SceneObject::CloseHoles() const {
  std::size_t kept = 0;
  for (auto& child : children_) {
    if (child == nullptr) continue;
    child->siblingSlot_ = kept;
    if (&children_[kept] != &child) children_[kept] = std::move(child);
    ++kept;
  }
  children_.resize(kept);
  holes_ = 0;
}

void SceneObject::UpdateActivityFlags() {
  const bool active = activeSelf_ && (parent_ == nullptr || parent_->activeInHierarchy_);
  if (active == activeInHierarchy_) return;
  activeInHierarchy_ = active;
  for (const auto& child : children_) {
    if (child != nullptr) child->UpdateActivityFlags();
  }
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  UpdateActivityFlags();
  SceneChanges::NoteChangeOf(transform_.ChangesWatched());
  RefreshActivity();
}

namespace scene_walks {
// Walks of RefreshActivity under way (it lives beside the engine's component refresh): while one
// is, a subtree moved may not have been reached yet.
extern int refreshWalks;
}  // namespace scene_walks

bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
  for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
    if (o == ancestor) return true;
  }
  return false;
}

namespace {
// IsChildOf, with no walk up to the root below an object without children (most that move, as
// cards and floors do, hold none): it holds no other. Nor does an inactive object hold an active
// one (a pooled instance, switched off, goes back under an active parent).
bool InSubtreeOf(const SceneObject* object, const SceneObject* top) {
  if (object == top) return true;
  if (top->ChildCount() == 0 || (object->ActiveInHierarchy() && !top->ActiveInHierarchy())) return false;
  return object->IsChildOf(top);
}
}  // namespace

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPosition) {
  if (IsRoot()) return;
  // A position waiting to be brought into its parent's space is, before its parent or one above
  // it changes.
  if (const Transform* waiting = Transform::waiting_; waiting != nullptr && InSubtreeOf(waiting->owner_, this)) {
    waiting->BringIn();
  }
  SceneObject* target = parent != nullptr ? parent : &engine_->Root();
  if (InSubtreeOf(target, this)) {
    LogSink::Write(LogLevel::Error, "Cannot make " + name_ + " a child of itself or its own child");
    return;
  }
  // Once a subtree's destroy callbacks have begun, nothing moves into or out of it: what left
  // would have missed them, what came in would be deleted without them.
  if (destroying_ || target->destroying_) {
    LogSink::Write(LogLevel::Error, "Cannot move " + name_ + " into or out of an object being destroyed");
    return;
  }
  // Where it stands in the world, read only when it is to stay there: each read walks up the parents.
  Vector3 worldPosition{};
  float worldRotation = 0.0f;
  Vector3 worldScale{};
  if (keepWorldPosition) {
    worldPosition = transform_.Position();
    worldRotation = transform_.RotationZ();
    worldScale = transform_.LossyScale();
  }
  const bool wasActive = ActiveInHierarchy();

  SceneObject* before = parent_;
  std::unique_ptr<SceneObject> self = DetachFromParent();
  parent_ = target;
  transform_.parent_ = &target->transform_;
  target->AdoptLast(std::move(self));
  if (before != target) NoteTreeChange();
  UpdateActivityFlags();
  transform_.ParentChanged();

  if (keepWorldPosition) {
    const Vector3 parentScale = target->transform_.LossyScale();
    auto divide = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    transform_.SetLocalScale({divide(worldScale.x, parentScale.x),
                              divide(worldScale.y, parentScale.y),
                              divide(worldScale.z, parentScale.z)});
    transform_.SetRotationZ(worldRotation);
    transform_.SetPosition(worldPosition);
  }
  // A pending destroy follows the subtree the object is in now, unless it asked for its own.
  if (target->pendingDestroy_) {
    MarkDestroy();
  } else if (pendingDestroy_) {
    UnmarkInheritedDestroy();
  }
  if (before != target) {
    before->NotifyChildrenChanged();
    NotifyParentChanged(keepWorldPosition);
  }
  target->NotifyChildrenChanged();
  SceneChanges::NoteChangeOf(transform_.ParentWatched());
  // A move between parents alike in activity changes no component of the subtree (floors and
  // cards move between slots all the time), unless a walk still to reach it is under way.
  if (scene_walks::refreshWalks == 0 && wasActive == ActiveInHierarchy()) return;
  RefreshActivity();
}

int SceneObject::SiblingIndex() const {
  if (parent_ == nullptr) return 0;
  if (parent_->holes_ != 0) parent_->CloseHoles();
  return static_cast<int>(siblingSlot_);
}

void SceneObject::SetSiblingIndex(int index) {
  if (parent_ == nullptr) return;
  const int from = SiblingIndex();  // closes the holes
  auto& siblings = parent_->children_;
  const int last = static_cast<int>(siblings.size()) - 1;
  const int to = std::clamp(index, 0, last);
  if (from == to) return;
  auto begin = siblings.begin();
  if (from < to) {
    std::rotate(begin + from, begin + from + 1, begin + to + 1);
  } else {
    std::rotate(begin + to, begin + from, begin + from + 1);
  }
  for (int i = std::min(from, to); i <= std::max(from, to); ++i) siblings[i]->siblingSlot_ = static_cast<std::size_t>(i);
  parent_->NotifyChildrenChanged();
}

void SceneObject::SetAsLastSibling() {
  if (parent_ != nullptr) SetSiblingIndex(static_cast<int>(parent_->ChildCount()) - 1);
}

SceneObject* SceneObject::Find(std::string_view path) const {
  const SceneObject* at = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty()) continue;
    const SceneObject* next = nullptr;
    for (const auto& child : at->Children()) {
      if (child->name_ == part) {
        next = child.get();
        break;
      }
    }
    if (next == nullptr) return nullptr;
    at = next;
  }
  return at == this ? nullptr : const_cast<SceneObject*>(at);
}

// By index, and only to components still there: a hook may add components. No part that reads
// only watched objects reads their children, so the change is theirs only through the child's own.
void SceneObject::NotifyChildrenChanged() {
  SceneChanges::NoteChangeOf(false);
  for (std::size_t i = 0; i < components_.size(); ++i) {
    if (Component* c = components_[i].get(); !c->destroyed_) c->OnTransformChildrenChanged();
  }
}

void SceneObject::NotifyParentChanged(bool keptWorldPlace) {
  for (std::size_t i = 0; i < components_.size(); ++i) {
    if (Component* c = components_[i].get(); !c->destroyed_) c->OnTransformParentChanged(keptWorldPlace);
  }
}

void SceneObject::Attach(std::unique_ptr<Component> component, unsigned phases) {
  Component* raw = component.get();
  raw->object_ = this;
  raw->pendingDestroy_ = pendingDestroy_;
  alive_.Share(raw->alive_);
  if (components_.capacity() == 0) components_.reserve(kFirstRoom);
  components_.push_back(std::move(component));
  NoteTreeChange();
  engine_->Register(raw, phases);
  engine_->RefreshComponent(raw);
}

}  // namespace platform
