#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/base/liveness.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/scene_changes.h"
#include "platform/scene/transform.h"

namespace platform {

class Engine;

// A node of the scene: name, active flag, transform, children and components. Every object is
// owned by its parent; the root is owned by the engine. Destroy is deferred to the end of the
// frame; cached references should be platform::Handle<SceneObject> (or Handle<SomeComponent>).
class SceneObject {
 public:
  // A new active object, last child of `parent` (the engine's root when null).
  static SceneObject* Create(std::string name, SceneObject* parent = nullptr);
  // Marks the object and its subtree; they are deleted at the end of the frame. Null-safe.
  static void Destroy(SceneObject* object);
  // Deletes at once (OnDisable/OnDestroy run first). Not for the root; null-safe.
  static void DestroyImmediate(SceneObject* object);

  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  bool ActiveSelf() const { return activeSelf_; }
  // Active itself and every parent up to the root: kept up to date as objects are switched and
  // moved, before any callback runs, so asking costs nothing.
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  // Its destroy callbacks have begun: it can no longer move into or out of another object.
  bool BeingDestroyed() const { return destroying_; }

  SceneObject* Parent() const { return parent_; }
  bool IsRoot() const { return parent_ == nullptr; }
  // Moves the object under `parent` (the root when null), as its last child. With
  // keepWorldPosition the local values are changed so that the world position, rotation and
  // scale stay as they were; otherwise the local values are kept.
  void SetParent(SceneObject* parent, bool keepWorldPosition = false);
  const std::vector<std::unique_ptr<SceneObject>>& Children() const {
    if (holes_ != 0) CloseHoles();
    return children_;
  }
  std::size_t ChildCount() const { return children_.size() - holes_; }
  // Room for `count` more children, so that many can come without the list growing.
  void ReserveChildren(std::size_t count) { children_.reserve(children_.size() + count); }
  SceneObject* Child(std::size_t index) const { return Children().at(index).get(); }
  int SiblingIndex() const;
  void SetSiblingIndex(int index);  // clamped to the valid range
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const SceneObject* ancestor) const;  // true for the object itself too
  // This object and those above it are the ones they were when the tree's count (TreeChanges)
  // stood at `at`, each with the components it had: none has moved, been given a component or
  // begun being destroyed since. For answers kept about the way up; `at` must have been read
  // when nothing on the way was being destroyed (its components end one by one, unseen).
  bool WayUpStandsSince(std::uint64_t at) const {
    if (TreeChanges::Now() == at) return true;
    for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
      if (o->treeChangedAt_ > at) return false;
    }
    return true;
  }
  // Watches this object and every one above it (Transform::WatchTheWayUp), walking up again only
  // once the way up has changed since `at`, which it keeps: for a part that reads its way up and
  // must watch it anew when it is another.
  void KeepTheWayUpWatched(std::uint64_t& at, Transform::Watching what = Transform::Watching::kEverything) const {
    if (at == 0 || !WayUpStandsSince(at)) transform_.WatchTheWayUp(what);
    at = TreeChanges::Now();
  }
  // A direct child by name; "a/b" walks down through children. Inactive ones count too.
  SceneObject* Find(std::string_view path) const;

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from platform::Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    raw->addedAs_ = &typeid(T);
    Attach(std::move(component), PhasesOf<T>());
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = As<T>(c.get()); t != nullptr && !c->destroyed_) return t;
    }
    return nullptr;
  }

  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (auto* t = As<T>(c.get()); t != nullptr && !c->destroyed_) out.push_back(t);
    }
    return out;
  }

  // This object first, then its subtree depth-first in child order. Inactive objects are skipped
  // unless asked for.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    return FindInSubtree<T>(includeInactive);
  }

  // Every such component, in the same order.
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
  }

  // The same into the caller's list (emptied first), so a list kept for reuse allocates nothing.
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    out.clear();
    if (includeInactive || ActiveInHierarchy()) CollectInChildren(out, includeInactive);
  }

  // This object first, then its ancestors up to the root.
  template <class T>
  T* GetComponentInParent() const {
    for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
      if (T* found = o->GetComponent<T>()) return found;
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  // The first component made as exactly the final class T, destroyed or not.
  template <class T>
  T* FirstOfExactClass() const {
    static_assert(std::is_final_v<T>, "only a final class is known by the class it was added as");
    for (const auto& c : components_) {
      if (c->addedAs_ == &typeid(T)) return static_cast<T*>(c.get());
    }
    return nullptr;
  }

  bool IsPendingDestroy() const { return pendingDestroy_; }
  LivenessToken Liveness() const { return alive_.Token(); }

 private:
  // The component as a T, or null. A final class is known by the class it was added as (only
  // AddComponent<T> makes one, and nothing derives from it), which costs far less than a cast
  // through the hierarchy; the UI asks for such parts up the tree every frame.
  template <class T>
  static T* As(Component* c) {
    if constexpr (std::is_final_v<T>) {
      return c->addedAs_ == &typeid(T) ? static_cast<T*>(c) : nullptr;
    } else {
      if constexpr (std::is_base_of_v<Component, T>) {
        if (c->addedAs_ == &typeid(T)) return static_cast<T*>(c);
      }
      return CastOfClass<T>(c);
    }
  }

  // The offsets of one cast for the exact classes met lately: two places per set, the set picked
  // by a hash of the class's identity, the newer answer first. An object's few classes, asked in
  // turn, keep their places (a ring of the last few loses them all once an object holds more
  // classes than the ring has places).
  struct ClassOffsets {
    static constexpr std::ptrdiff_t kNone = std::numeric_limits<std::ptrdiff_t>::min();
    static constexpr unsigned kSetBits = 3;
    struct Way {
      const std::type_info* exactClass = nullptr;
      std::ptrdiff_t offset = 0;
    };
    struct Set {
      Way newer, older;
    };
    Set sets[1u << kSetBits];
    Set& SetOf(const std::type_info* exactClass) {
      const auto hash = reinterpret_cast<std::uintptr_t>(exactClass) * std::uint64_t{0x9E3779B97F4A7C15};
      return sets[hash >> (64 - kSetBits)];
    }
  };

  // A cast to a non-final T answers the same for every component of one exact class (each is made
  // by AddComponent as exactly the class it was added as): it is worked out once per class and
  // thread and kept as the offset of the T in it, instead of walking the hierarchy at each lookup.
  template <class T>
  static T* CastOfClass(Component* c) {
    using Plain = std::remove_cv_t<T>;
    if (c->addedAs_ == nullptr) return dynamic_cast<Plain*>(c);
    // An object holds components of a few classes, asked in turn: their answers are kept in plain
    // thread data, initial-exec as all our libraries load with the program (none is opened later),
    // so a hit costs a compare or two and no TLS lookup call; the map behind them is reached only
    // for a class not met lately.
    [[gnu::tls_model("initial-exec")]] thread_local ClassOffsets recent;
    ClassOffsets::Set& set = recent.SetOf(c->addedAs_);
    std::ptrdiff_t offset;
    if (set.newer.exactClass == c->addedAs_) [[likely]] {
      offset = set.newer.offset;
    } else if (set.older.exactClass == c->addedAs_) {
      offset = set.older.offset;
    } else {
      offset = OffsetOfClass<Plain>(c);
      set.older = set.newer;
      set.newer = {c->addedAs_, offset};
    }
    return offset == ClassOffsets::kNone ? nullptr : reinterpret_cast<Plain*>(reinterpret_cast<char*>(c) + offset);
  }

  template <class Plain>
  [[gnu::noinline]] static std::ptrdiff_t OffsetOfClass(Component* c) {
    thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
    auto [at, fresh] = offsets.try_emplace(c->addedAs_, ClassOffsets::kNone);
    if (fresh) {
      if (Plain* cast = dynamic_cast<Plain*>(c)) at->second = reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(c);
    }
    return at->second;
  }

  // GetComponentInChildren below an object that counts: a child counts when it is active itself.
  template <class T>
  T* FindInSubtree(bool includeInactive) const {
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : Children()) {
      if (!includeInactive && !child->activeSelf_) continue;
      if (T* found = child->template FindInSubtree<T>(includeInactive)) return found;
    }
    return nullptr;
  }

  friend class Engine;
  friend class Component;
  friend class Transform;

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    for (const auto& c : components_) {
      if (auto* t = As<T>(c.get()); t != nullptr && !c->destroyed_) out.push_back(t);
    }
    for (const auto& child : Children()) {
      if (includeInactive || child->activeSelf_) child->CollectInChildren(out, includeInactive);
    }
  }

  SceneObject(std::string name, Engine* engine, SceneObject* parent);

  // The frame phases T has its own version of. An override the check cannot see (not public in
  // T) counts as one.
  template <class T>
  static constexpr unsigned PhasesOf() {
    unsigned phases = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; }) phases |= Component::kUpdatePhase;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>; })
      phases |= Component::kLateUpdatePhase;
    return phases;
  }

  void Attach(std::unique_ptr<Component> component, unsigned phases);
  // Works activeInHierarchy_ out again below a change of activity or parent, down to where it
  // stays as it was.
  void UpdateActivityFlags();
  // Walks the subtree after an activity change and runs Awake/OnEnable/OnDisable as needed.
  void RefreshActivity();
  void MarkDestroy();
  // Clears the marks a destroyed ancestor left, down to objects destroyed in their own right.
  void UnmarkInheritedDestroy();
  void RunDestroyCallbacks();
  // Takes the object out of its parent's children without searching them: it knows its place.
  std::unique_ptr<SceneObject> DetachFromParent();
  // Appends a child and tells it its place.
  SceneObject* AdoptLast(std::unique_ptr<SceneObject> child);
  // Squeezes out the places detached children left; their order stays.
  void CloseHoles() const;
  void NotifyChildrenChanged();
  void NotifyParentChanged(bool keptWorldPlace);
  // Counts a change of this object's place in the tree or of its components.
  void NoteTreeChange() { treeChangedAt_ = TreeChanges::Note(); }

  std::string name_;
  Engine* engine_;
  SceneObject* parent_;
  Transform transform_;
  // A detached child leaves an empty place, closed before anyone reads the children again (or
  // once half are empty), so detaching one of many costs the same as one of few.
  mutable std::vector<std::unique_ptr<SceneObject>> children_;
  mutable std::size_t holes_ = 0;
  std::size_t siblingSlot_ = 0;  // place in the parent's children_
  std::uint64_t treeChangedAt_ = 0;  // the tree's count at its last NoteTreeChange
  std::vector<std::unique_ptr<Component>> components_;
  // Made with the first component (whose flags share its block) or the first handle taken.
  platform::Liveness alive_{platform::Liveness::OnFirstUse{}};
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool pendingDestroy_ = false;
  bool destroyRequested_ = false;  // Destroy was called on this object itself
  bool destroying_ = false;  // OnDisable/OnDestroy are running or have run
  // Where the object waits in the engine's destroy lists, so deleting it does not search them.
  enum class DestroyList : unsigned char { None, Queue, Batch };
  DestroyList destroyList_ = DestroyList::None;
  bool detachQueued_ = false;  // to be taken out of its parent by the engine's destroy batch
  bool sweepQueued_ = false;   // has children in the engine's destroy batch
  std::size_t destroyIndex_ = 0;
};

}  // namespace platform
