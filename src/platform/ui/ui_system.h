#pragma once

#include <vector>

#include "platform/maths/vector.h"

namespace platform {

class Renderer;
class SceneObject;

// The per-frame work of the canvases: fitting root canvases to the screen, running layout groups,
// drawing, and finding what a screen point hits. Root canvases go in sorting order, then in
// hierarchy order; inside a canvas, objects draw in hierarchy order (a parent before its children,
// later siblings on top). A nested canvas that overrides sorting takes its own place in that
// order, with what the groups and masks above it hand down.
class UiSystem {
 public:
  // The layout pass: fits root canvases to the screen and runs the layout groups marked since the
  // last pass (see LayoutRebuilder). The engine runs it every frame, after the updates and the
  // destroys and before drawing, once a canvas or a layout group has asked for it.
  static void UpdateLayout();
  // Adds the layout pass to the current engine's frame (once).
  static void EnsureLayoutPass();
  // Draws every root canvas as it stands (the caller begins and ends the frame).
  static void Draw(Renderer& renderer);
  // Every raycast target under a screen point (y upwards) that canvas groups let pointer events
  // reach and no mask cuts off, in drawing order from the top: the one drawn last comes first.
  // The list is cleared first.
  static void RaycastAll(Vector2 screenPoint, std::vector<SceneObject*>& hits);
  // The first of those; null when none.
  static SceneObject* Raycast(Vector2 screenPoint);
};

}  // namespace platform
