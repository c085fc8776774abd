#pragma once

namespace platform {

class LayoutGroup;
class RectTransform;
class SceneObject;

// The layout pass of the frame. Whatever changes what a layout group places (its settings, its
// own size, its children: added, removed, shown, hidden, reordered, resized or given other layout
// sizes) marks the group; once a frame, after the updates and before drawing, the marked groups
// run, parents before their children. A group that changes its children's sizes marks their own
// groups, which run in the same pass; a group is not marked again by the changes it makes itself.
// A frame in which nothing changed runs no group at all.
class LayoutRebuilder {
 public:
  // The groups on the rectangle's object and on its parent.
  static void MarkForRebuild(const RectTransform& rect);
  // The group on the parent of the rectangle's object.
  static void MarkParentOf(const RectTransform& rect);
  static void MarkParentOf(const SceneObject& object);
  static void Mark(LayoutGroup& group);
  // A group going away.
  static void Forget(LayoutGroup& group);

  // Runs the marked groups (the engine's layout phase does this every frame).
  static void Run();
  // Some group marked, or the pass under way.
  static bool Pending();
};

}  // namespace platform
