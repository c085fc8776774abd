// A frame of the four-kings 3D celebration with all 52 cards posed in the sphere figure, drawn by
// the software renderer at 1080x1920 (the cards' textured quads through the 3D camera), and the
// projection alone: every card's front, back and number quads carried to the screen.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board_view/card_animations/card_3d.h"
#include "board_view/card_animations/card_3d_assets.h"
#include "board_view/card_animations/four_kings_templates.h"
#include "classic_board/card_debug.h"
#include "platform/render/renderer.h"
#include "platform/render/sdl_renderer.h"
#include "platform/scene/camera3d.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace {

using namespace Quenfold::CardAnimations;

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

// The camera and the figure as the celebration stands them for this screen, 52 cards posed.
struct PosedFigure {
  platform::Camera3D* camera = nullptr;
  std::vector<std::shared_ptr<const platform::Mesh>> meshes;

  // Needs a live Engine, which both benchmarks create first. The scene objects are not owned here,
  // so camera is valid only as long as its scene object.
  PosedFigure() {
    const FourKingsContent& content = FourKingsContent::Shipped();
    platform::SceneObject* cameraObject = platform::SceneObject::Create("Camera3D");
    camera = cameraObject->AddComponent<platform::Camera3D>();
    // With the focal length equal to the camera's distance from the plane z = 0, a unit on that
    // plane covers one pixel: 1920 / 1920 = 1.
    camera->focalLength = static_cast<float>(kHeight);
    cameraObject->GetTransform().SetPosition({kWidth * 0.5f, kHeight * 0.5f, -static_cast<float>(kHeight)});
    platform::SceneObject* container = platform::SceneObject::Create("ScaleContainer");
    // The container stands 672 behind that plane, so its depth is 1920 + 672 = 2592 and the figure
    // is drawn at about 1920 / 2592 = 0.74 of its size.
    container->GetTransform().SetPosition({kWidth * 0.5f, kHeight * 0.55f, kHeight * 0.35f});
    // One unit inside the container is 1920 * 0.075 = 144 world units, for the cards' offsets as
    // well as their sizes.
    const float card = kHeight * 0.075f;
    container->GetTransform().SetLocalScale({card, card, card});
    container->GetTransform().SetLocalEulerAngles({340.0f, 30.0f, 0.0f});
    std::map<std::string, std::shared_ptr<const platform::Mesh>> byName;
    for (const auto& [name, v] : content.meshBuilder->meshData()) {
      // One mesh is built per name and shared by the cards that use it; the shared pointers
      // outlive this local map.
      byName[name] = std::make_shared<const platform::Mesh>(Card3DMeshBuilder::GenerateQuadMesh(name, {v[0], v[1]}, v[2], v[3]));
    }
    for (const CardData& data : content.figures.front()->cards) {
      platform::SceneObject* object = Card3D::Build(container);
      Card3D* c = object->GetComponent<Card3D>();
      c->suit = data.GetCardSuit();
      c->value = data.GetCardValue();
      // Looking up an unknown name in byName yields a null mesh rather than an error, and the
      // projection loop below passes over null meshes.
      c->SetBack(byName["backcover"]);
      c->SetFront(byName[Card3DMeshBuilder::GetMeshNameForCard(c->suit, c->value)]);
      c->ApplyNumberMesh(byName[Quenfold::RAVazuruzud::CardDebug::CardValueText(c->value)]);
      c->numberValue->GetTransform().SetLocalScale(content.meshBuilder->cardNumberRelativeSize);
      // Position, rotation and scale are relative to the container, so its tilt and scale apply to
      // the whole figure at once.
      object->GetTransform().SetLocalPosition(data.position);
      object->GetTransform().SetLocalEulerAngles(data.rotation);
      object->GetTransform().SetLocalScale(data.scale);
    }
  }
};

void BM_CelebrationFrame3D(benchmark::State& state) {
  platform::Engine engine;
  std::string why;
  auto renderer = platform::SdlRenderer::CreateOffscreen(kWidth, kHeight, &why);
  if (!renderer) {
    state.SkipWithError(why.c_str());
    return;
  }
  PosedFigure figure;
  int triangles = 0;
  for (auto _ : state) {
    renderer->BeginFrame(platform::Color::FromBytes(24, 96, 64));
    // DrawAll takes no figure: it reaches the posed cards through the camera that PosedFigure
    // created in the scene.
    platform::Camera3D::DrawAll(*renderer);
    renderer->EndFrame();
    // Overwritten every frame, so the counter shows the last frame's triangles and not a sum.
    triangles = renderer->FrameStats().triangles;
  }
  state.counters["triangles"] = triangles;
}
BENCHMARK(BM_CelebrationFrame3D)->Unit(benchmark::kMillisecond);

void BM_CelebrationProjection(benchmark::State& state) {
  platform::Engine engine;
  PosedFigure figure;
  std::vector<platform::Vertex> corners;
  // Room for 52 cards of 3 quads with 4 corners, 624 vertices. clear() keeps the capacity, so the
  // timed loop does not pay for growing the vector.
  corners.reserve(52 * 12);
  int quads = 0;
  for (auto _ : state) {
    corners.clear();
    quads = 0;
    for (platform::MeshRenderer* r : platform::MeshRenderer::Registered()) {
      if (!r->mesh) continue;
      figure.camera->ProjectMesh(*r->mesh, r->GetTransform().LocalToWorldMatrix(), kHeight, corners, r->color);
      // Counts the meshes handed to the camera in one pass, starting again from 0 each iteration.
      ++quads;
    }
    benchmark::DoNotOptimize(corners.data());
  }
  state.counters["quads"] = quads;
}
BENCHMARK(BM_CelebrationProjection)->Unit(benchmark::kMicrosecond);

}  // namespace
