#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/maths/affine3.h"
#include "platform/maths/color.h"
#include "platform/maths/vector.h"
#include "platform/render/mesh.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace platform {

class Renderer;
class SceneObject;
class Texture;
struct Vertex;

// Shows one mesh with a texture (or its colour alone) to the 3D cameras. Only the side whose
// corners run clockwise on screen is drawn, so a quad and a second one turned half about y make
// a two-sided card.
class MeshRenderer : public Component {
 public:
  std::shared_ptr<const Mesh> mesh;
  std::shared_ptr<const Texture> texture;
  Color color = Color::White();
  // When set, the renderer is sorted by this object's depth instead of its own corners', so the
  // quads of one card keep their order (a number stays on its face) however the card turns.
  Handle<SceneObject> depthOrigin;

  static const std::vector<MeshRenderer*>& Registered();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// A small perspective camera: it sits at its world position, looks along +z with y up, and draws
// the active mesh renderers over whatever the canvases drew. A point at depth d in front of it
// lands at c + (p - c) * f / d in screen points, with c the camera's x and y and f its focal
// length times its x scale; so a camera at z = -f keeps the plane z = 0 at its own size and
// place. Nothing is drawn while it is disabled.
class Camera3D : public Component {
 public:
  static constexpr float kNearDepth = 1.0f;

  float focalLength = 1000.0f;

  // Where a world point lands on the screen (points, y up); false when it is not in front.
  bool Project(Vector3 world, Vector2& screen) const;
  // The whole mesh of a renderer as corners in target pixels (y down) of a screen `height` high,
  // uv in [0, 1] from the top; false when any corner is not in front.
  bool ProjectMesh(const Mesh& mesh, const Affine3& localToWorld, int height, std::vector<Vertex>& out,
                   Color color) const;
  // Draws every active renderer, far ones first.
  void Draw(Renderer& renderer) const;

  // The enabled cameras, in the order they were enabled.
  static const std::vector<Camera3D*>& EnabledCameras();
  static void DrawAll(Renderer& renderer);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace platform
