/*
 * Builds two UI scenes that show floors of the climb outside the normal game flow. Each function
 * lays out its canvas at once and attaches a driver holding the views to fill. The driver
 * subscribes to the floor generator's announcement in Start, and the first Update that finds it
 * fills the views, once. One scene shows a single climb that can keep riding upwards by itself;
 * the other shows six floors whose numbers are drawn from a seed.
 */
#include "orlun_view/debug/orlun_scenes.h"

#include <memory>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/random/qf_random.h"
#include "orlun/floors/orlun_manager_office.h"
#include "orlun/orlun_channel.h"
#include "orlun_view/climb/orlun_vm.h"
#include "orlun_view/floors/orlun_floor_art.h"
#include "orlun_view/floors/orlun_floor_vm.h"
#include "platform/maths/color.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace Quenfold {

namespace {

constexpr float kWidth = 1080.0f;
constexpr float kHeight = 1920.0f;

platform::SceneObject* MakeCanvas(const char* name) {
  platform::SceneObject* canvas = platform::CreateUiObject(name);
  canvas->AddComponent<platform::Canvas>();
  auto* scaler = canvas->AddComponent<platform::CanvasScaler>();
  scaler->SetUiScaleMode(platform::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({kWidth, kHeight});
  scaler->SetMatchWidthOrHeight(0.0f);
  return canvas;
}

// The corners are fractions of the parent, and zero offsets put the edges exactly on them. Values
// above 1 reach outside the parent, which the facade uses. Bands take no raycasts, so they don't
// block input to what lies behind them.
platform::SceneObject* Band(platform::SceneObject* parent, float y0, float y1, platform::Color color, float x0 = 0.0f,
                            float x1 = 1.0f) {
  platform::SceneObject* band = platform::CreateUiObject("band", parent);
  auto* rt = platform::RectTransform::Of(band);
  rt->SetAnchors({x0, y0}, {x1, y1});
  rt->SetOffsetMin({0.0f, 0.0f});
  rt->SetOffsetMax({0.0f, 0.0f});
  auto* image = band->AddComponent<platform::Image>();
  image->SetColor(color);
  image->SetRaycastTarget(false);
  return band;
}

// The sky behind the climb, and the street under the building near the ground.
void DrawSky(platform::SceneObject* canvas, bool nearGround) {
  platform::SceneObject* sky = platform::CreateUiObject("Sky", canvas);
  platform::RectTransform::Of(sky)->Stretch();
  constexpr int kBands = 8;
  for (int i = 0; i < kBands; ++i) {
    // k runs from 0 at the bottom band to 0.875 at the top one, which ends at 1. The colour goes
    // from (0.55, 0.78, 0.95) to about (0.33, 0.56, 0.86), darker with height.
    const float k = static_cast<float>(i) / kBands;
    Band(sky, k, k + 1.0f / kBands, {0.55f - 0.25f * k, 0.78f - 0.25f * k, 0.95f - 0.1f * k, 1.0f});
  }
  // Each cloud is a wide strip with a narrower one overlapping its upper edge: for x = 0.08 they
  // span 0.08 to 0.30 and 0.13 to 0.23.
  for (float x : {0.08f, 0.62f}) {
    Band(sky, 0.86f, 0.9f, {1.0f, 1.0f, 1.0f, 0.75f}, x, x + 0.22f);
    Band(sky, 0.885f, 0.915f, {1.0f, 1.0f, 1.0f, 0.75f}, x + 0.05f, x + 0.15f);
  }
  if (!nearGround) return;
  // The strips nest, 0.068 to 0.074 within 0.05 to 0.09 within 0 to 0.13, so they are made from
  // the widest to the narrowest.
  Band(sky, 0.0f, 0.13f, platform::Color::FromBytes(96, 150, 72));
  Band(sky, 0.05f, 0.09f, platform::Color::FromBytes(120, 118, 112));
  Band(sky, 0.068f, 0.074f, platform::Color::FromBytes(230, 226, 200));
}

// Waits for the floor generator, then builds the view on the floor and seed asked for.
class OrlunSceneDriver : public QFBehaviour {
 public:
  OrlunVM* view = nullptr;
  int floor = 1;
  int seed = 1;
  float climbAfter = 0.0f;
  OrlunManagerOffice* office = nullptr;
  bool built = false;

 protected:
  void Start() override {
    QFBehaviour::Start();
    EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<OrlunManagerOffice>>(
        this, [this](StickyChannel::ProviderRequestAsync<OrlunManagerOffice>& e) { office = e.Instance(); });
  }

  // A frame after the announcement, when the item storage and the unlock history made after the
  // floor generator are in place too.
  void Update() override {
    // built latches the first office: a later announcement changes the pointer here but doesn't
    // build the view again.
    if (office == nullptr || built) return;
    built = true;
    // Init takes no arguments, so the office, round and seed are set on the view before it.
    view->orlunManagerOffice = office;
    view->currentRound = floor;
    view->orlunSeed = seed;
    view->Init();
    if (climbAfter > 0.0f) Climb();
  }

 private:
  // A won round as the menu bar plays it: the floor above is built, then the elevator rides.
  void Climb() {
    // Each ride schedules the next, so the climb repeats every climbAfter for as long as the
    // delayed calls run. Update starts it only for a positive delay, as zero would leave no pause
    // between rides.
    DelayedCall(climbAfter, [this] {
      EventBus::Instance().Publish(std::make_shared<OrlunChannel::BuildLastFloor>(false));
      EventBus::Instance().Publish(std::make_shared<OrlunChannel::StartElevatorUp>(false));
      Climb();
    });
  }
};

}  // namespace

platform::SceneObject* OrlunScenes::CreateOrlunScene(int floor, int seed, float climbAfter) {
  platform::SceneObject* canvas = MakeCanvas("OrlunCanvas");
  DrawSky(canvas, floor <= 1);
  // The climb stands in the lower part of the screen, the current floor just above the street.
  platform::SceneObject* frame = platform::CreateUiObject("Climb", canvas);
  auto* rt = platform::RectTransform::Of(frame);
  rt->SetSizeDelta({OrlunFloorArt::kFloorWidth, OrlunFloorArt::kFloorHeight});
  // The frame's bottom edge lands at -960 + 249.6 = -710.4 from the centre, 13% up the reference
  // height. That is the top of the ground strip in DrawSky, so the two 0.13 values must change
  // together.
  rt->SetAnchoredPosition({0.0f, -kHeight / 2.0f + 0.13f * kHeight + OrlunFloorArt::kFloorHeight / 2.0f});
  // The building goes on above the floor on screen: a facade with a row of windows per storey.
  platform::SceneObject* facade = Band(frame, 1.0f, 1.0f + kHeight / OrlunFloorArt::kFloorHeight, platform::Color::FromBytes(122, 92, 78));
  for (int storey = 0; storey < 3; ++storey) {
    // The facade is kHeight units tall, so dividing by kHeight turns units into its fractions.
    // Storeys are one floor height apart, the first starting 0.22 of a floor height up, and each
    // window is 0.32 of a floor height tall.
    const float y = 0.22f * OrlunFloorArt::kFloorHeight / kHeight + storey * OrlunFloorArt::kFloorHeight / kHeight;
    Band(facade, y, y + 0.03f, platform::Color::FromBytes(92, 66, 56));
    for (float x : {0.08f, 0.33f, 0.58f, 0.83f}) {
      Band(facade, y + 0.05f, y + 0.05f + 0.16f * OrlunFloorArt::kFloorHeight / kHeight * 2.0f,
           platform::Color::FromBytes(250, 226, 150), x, x + 0.1f);
    }
  }
  OrlunVM* view = OrlunVM::CreateView(frame);
  auto* driver = canvas->AddComponent<OrlunSceneDriver>();
  driver->view = view;
  driver->floor = floor;
  driver->seed = seed;
  driver->climbAfter = climbAfter;
  return canvas;
}

namespace {

// Fills floors made beforehand by CreateFloorGeneratorScene, all from one seed.
class FloorGeneratorDriver : public QFBehaviour {
 public:
  std::vector<OrlunFloorVM*> floors;
  int seed = 1;
  OrlunManagerOffice* office = nullptr;
  bool built = false;

 protected:
  void Start() override {
    QFBehaviour::Start();
    EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<OrlunManagerOffice>>(
        this, [this](StickyChannel::ProviderRequestAsync<OrlunManagerOffice>& e) { office = e.Instance(); });
  }

  void Update() override {
    if (office == nullptr || built) return;
    built = true;
    // The type is set on the office before any floor is built from it.
    office->currentOrlunType = office->GetOrlunType();
    // One generator serves the whole loop, so the floors get successive draws, which may repeat a
    // number, and the same seed gives the same set again.
    QFRandom random(seed);
    for (OrlunFloorVM* floor : floors) {
      const int number = random.Range(1, 149);
      floor->orlunManagerOffice = office;
      floor->Init(number, seed);
      floor->Build(number, seed);
    }
  }
};

}  // namespace

platform::SceneObject* OrlunScenes::CreateFloorGeneratorScene(int seed) {
  platform::SceneObject* canvas = MakeCanvas("FloorGeneratorCanvas");
  DrawSky(canvas, false);
  auto* driver = canvas->AddComponent<FloorGeneratorDriver>();
  driver->seed = seed;
  constexpr float kScale = 0.5f;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 2; ++column) {
      OrlunFloorVM* floor = OrlunFloorVM::CreateFloorObject(canvas);
      auto* rt = platform::RectTransform::Of(floor->GetSceneObject());
      // Positions are not affected by the floor's own scale, so kScale is multiplied in. Columns
      // sit at -0.26 and +0.26 floor widths, leaving a gap of 0.02 between half-size floors; rows
      // sit at +0.8, 0 and -0.8 floor heights.
      rt->SetAnchoredPosition({(column - 0.5f) * OrlunFloorArt::kFloorWidth * kScale * 1.04f,
                               (1 - row) * OrlunFloorArt::kFloorHeight * kScale * 1.6f});
      floor->GetSceneObject()->GetTransform().SetLocalScale({kScale, kScale, 1.0f});
      // The order here, row by row from the top left, decides which floor gets which drawn number.
      driver->floors.push_back(floor);
    }
  }
  return canvas;
}

}  // namespace Quenfold
