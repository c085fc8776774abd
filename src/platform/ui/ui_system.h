#pragma once

#include "platform/maths/vector.h"

namespace platform {

class Renderer;
class SceneObject;

// The per-frame work of the canvases: fitting root canvases to the screen, running layout groups,
// drawing, and finding what a screen point hits. Root canvases go in sorting order, then in
// hierarchy order; inside a canvas, objects draw in hierarchy order (a parent before its children,
// later siblings on top).
class UiSystem {
 public:
  // Fits root canvases to the screen and lays out every active layout group, parents first.
  // Every root canvas does this for its own tree at the end of each frame's updates (LateUpdate).
  static void UpdateLayout();
  // The layout groups of one tree, parents first.
  static void LayOut(SceneObject* root);
  // Draws every root canvas as it stands (the caller begins and ends the frame).
  static void Draw(Renderer& renderer);
  // The top-most raycast target under a screen point (y upwards) that canvas groups let pointer
  // events reach and no mask cuts off; null when none.
  static SceneObject* Raycast(Vector2 screenPoint);
};

}  // namespace platform
