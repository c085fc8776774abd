#include "platform/scene/camera3d.h"

#include <algorithm>

#include "platform/render/renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace platform {

namespace {

std::vector<MeshRenderer*>& Renderers() {
  static std::vector<MeshRenderer*> list;
  return list;
}

std::vector<Camera3D*>& Cameras() {
  static std::vector<Camera3D*> list;
  return list;
}

struct Batch {
  float depth;
  std::size_t first;  // into the shared corner list
  const Mesh* mesh;
  const Texture* texture;
};

}  // namespace

const std::vector<MeshRenderer*>& MeshRenderer::Registered() { return Renderers(); }

void MeshRenderer::OnEnable() { Renderers().push_back(this); }

void MeshRenderer::OnDisable() { std::erase(Renderers(), this); }

const std::vector<Camera3D*>& Camera3D::EnabledCameras() { return Cameras(); }

void Camera3D::OnEnable() { Cameras().push_back(this); }

void Camera3D::OnDisable() { std::erase(Cameras(), this); }

bool Camera3D::Project(Vector3 world, Vector2& screen) const {
  const Vector3 c = GetTransform().Position();
  const float depth = world.z - c.z;
  if (depth < kNearDepth) return false;
  const float k = focalLength * GetTransform().LocalScale().x / depth;
  screen = {c.x + (world.x - c.x) * k, c.y + (world.y - c.y) * k};
  return true;
}

bool Camera3D::ProjectMesh(const Mesh& mesh, const Affine3& localToWorld, int height, std::vector<Vertex>& out,
                           Color color) const {
  const std::size_t start = out.size();
  for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
    Vector2 at;
    if (!Project(localToWorld.Apply(mesh.vertices[i]), at)) {
      out.resize(start);
      return false;
    }
    const Vector2 uv = i < mesh.uv.size() ? mesh.uv[i] : Vector2{};
    out.push_back(Vertex{{at.x, static_cast<float>(height) - at.y}, color, {uv.x, 1.0f - uv.y}});
  }
  return true;
}

void Camera3D::Draw(Renderer& renderer) const {
  // Reused from frame to frame, so a posed figure allocates nothing once it has been drawn.
  static std::vector<Vertex> corners;
  static std::vector<Batch> batches;
  static std::vector<int> indices;
  corners.clear();
  batches.clear();
  const Vector3 c = GetTransform().Position();
  for (MeshRenderer* r : Renderers()) {
    if (!r->mesh || !r->GetSceneObject()->ActiveInHierarchy()) continue;
    const Affine3 world = r->GetTransform().LocalToWorldMatrix();
    const std::size_t first = corners.size();
    if (!ProjectMesh(*r->mesh, world, renderer.Height(), corners, r->color)) continue;
    float depth = 0.0f;
    if (SceneObject* origin = r->depthOrigin.Get()) {
      depth = origin->GetTransform().Position().z - c.z;
    } else {
      for (const Vector3& v : r->mesh->vertices) depth += world.Apply(v).z - c.z;
      if (!r->mesh->vertices.empty()) depth /= static_cast<float>(r->mesh->vertices.size());
    }
    batches.push_back(Batch{depth, first, r->mesh.get(), r->texture.get()});
  }
  // Far first; equal depths keep their order, so a card's number lies over its face.
  std::stable_sort(batches.begin(), batches.end(), [](const Batch& a, const Batch& b) { return a.depth > b.depth; });
  for (const Batch& b : batches) {
    indices.clear();
    const std::vector<int>& tris = b.mesh->triangles;
    const int n = static_cast<int>(b.mesh->vertices.size());
    for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
      const int i0 = tris[t], i1 = tris[t + 1], i2 = tris[t + 2];
      if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= n || i1 >= n || i2 >= n) continue;
      const Vector2 a = corners[b.first + static_cast<std::size_t>(i0)].position;
      const Vector2 p1 = corners[b.first + static_cast<std::size_t>(i1)].position;
      const Vector2 p2 = corners[b.first + static_cast<std::size_t>(i2)].position;
      // Clockwise on a screen whose rows run down: the side that faces the camera.
      const float cross = (p1.x - a.x) * (p2.y - a.y) - (p1.y - a.y) * (p2.x - a.x);
      if (cross <= 0.0f) continue;
      indices.push_back(i0);
      indices.push_back(i1);
      indices.push_back(i2);
    }
    if (indices.empty()) continue;
    renderer.DrawTriangles(std::span<const Vertex>(corners.data() + b.first, static_cast<std::size_t>(n)), indices,
                           b.texture);
  }
}

void Camera3D::DrawAll(Renderer& renderer) {
  for (Camera3D* camera : Cameras()) camera->Draw(renderer);
}

}  // namespace platform
