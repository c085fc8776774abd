#include "orlun_view/floors/orlun_scenes.h"

#include <memory>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/modules/qf_module_channel.h"
#include "core/random/qf_random.h"
#include "orlun/floors/orlun_manager_office.h"
#include "navigation/core/slot_manager.h"
#include "orlun/orlun_channel.h"
#include "orlun/storage/player_storage_orlun_base.h"
#include "orlun_view/floors/orlun_background_basement_vm.h"
#include "orlun_view/floors/orlun_background_trick_or_treat_vm.h"
#include "orlun_view/floors/orlun_background_vm.h"
#include "orlun_view/floors/orlun_debug_collection_selector.h"
#include "orlun_view/floors/orlun_vm.h"
#include "orlun_view/floors/orlun_floor_art.h"
#include "orlun_view/floors/orlun_floor_vm.h"
#include "orlun_view/floors/orlun_unlocking_animations_manager.h"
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
  // Floors and their items are put into their slots by a slot manager, as on the game's screens.
  canvas->AddComponent<SlotManager>();
  auto* scaler = canvas->AddComponent<platform::CanvasScaler>();
  scaler->SetUiScaleMode(platform::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({kWidth, kHeight});
  scaler->SetMatchWidthOrHeight(0.0f);
  return canvas;
}

platform::SceneObject* Band(platform::SceneObject* parent, float y0, float y1, platform::Color color, float x0 = 0.0f,
                            float x1 = 1.0f) {
  return OrlunFloorArt::Patch(parent, "band", x0, y0, x1, y1, color);
}

}  // namespace

void OrlunScenes::DrawSky(platform::SceneObject* canvas) {
  platform::SceneObject* sky = platform::CreateUiObject("Sky", canvas);
  platform::RectTransform::Of(sky)->Stretch();
  constexpr int kBands = 8;
  for (int i = 0; i < kBands; ++i) {
    const float k = static_cast<float>(i) / kBands;
    Band(sky, k, k + 1.0f / kBands, {0.55f - 0.25f * k, 0.78f - 0.25f * k, 0.95f - 0.1f * k, 1.0f});
  }
  for (float x : {0.08f, 0.62f}) {
    Band(sky, 0.86f, 0.9f, {1.0f, 1.0f, 1.0f, 0.75f}, x, x + 0.22f);
    Band(sky, 0.885f, 0.915f, {1.0f, 1.0f, 1.0f, 0.75f}, x + 0.05f, x + 0.15f);
  }
}

OrlunScenes::Climb OrlunScenes::CreateClimb(platform::SceneObject* parent) {
  // The current floor stands just above the street.
  platform::SceneObject* frame = platform::CreateUiObject("Climb", parent);
  auto* rt = platform::RectTransform::Of(frame);
  rt->SetSizeDelta({OrlunFloorArt::kFloorWidth, OrlunFloorArt::kFloorHeight});
  rt->SetAnchoredPosition({0.0f, -kHeight / 2.0f + 0.13f * kHeight + OrlunFloorArt::kFloorHeight / 2.0f});
  Climb climb;
  // Each Orlun type has its background; the ones of other types switch themselves off.
  climb.background = OrlunBackgroundVM::CreateBackground(frame);
  OrlunBackgroundBasementVM::CreateBackground(frame);
  OrlunBackgroundTrickOrTreatVM::CreateBackground(frame);
  climb.view = OrlunVM::CreateView(frame);
  return climb;
}

namespace {

// Runs Ready once, a frame after the floor generator is announced, when the item storage and the
// unlock history made after it are in place too.
class WaitsForOffice : public QFBehaviour {
 public:
  OrlunManagerOffice* office = nullptr;

 protected:
  virtual void Ready() = 0;
  void Start() override {
    QFBehaviour::Start();
    EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<OrlunManagerOffice>>(
        this, [this](StickyChannel::ProviderRequestAsync<OrlunManagerOffice>& e) { office = e.Instance(); });
  }
  virtual bool CanStart() const { return true; }
  void Update() override {
    if (office == nullptr || ready_ || !CanStart()) return;
    ready_ = true;
    Ready();
  }

 private:
  bool ready_ = false;
};

// Stands the climb on the floor and seed asked for. The view and the backgrounds read the run's
// floor and seed from the run storage, so the scene writes them there first, and only then lets
// the climb start: a view that started earlier would read the run before its storage exists.
class OrlunSceneDriver : public WaitsForOffice {
 public:
  platform::SceneObject* climbFrame = nullptr;
  OrlunVM* view = nullptr;
  OrlunBackgroundVM* background = nullptr;
  int floor = 1;
  int seed = 1;
  float climbAfter = 0.0f;
  PlayerStorageOrlunBase* storage = nullptr;
  std::unique_ptr<OrlunUnlockingAnimationsManager> unlocking;

 protected:
  void Start() override {
    WaitsForOffice::Start();
    auto& bus = EventBus::Instance();
    bus.AddListener<StickyChannel::ProviderRequestAsync<PlayerStorageOrlunBase>>(
        this, [this](StickyChannel::ProviderRequestAsync<PlayerStorageOrlunBase>& e) { storage = e.Instance(); });
    bus.AddListener<QFModuleChannel::ModulesLoadFinished>(this, [this](QFModuleChannel::ModulesLoadFinished&) { loaded_ = true; });
  }
  // With modules loading, the run storage comes after the floor generator; a build without one
  // stands on the scene's own numbers once the modules are in.
  bool CanStart() const override { return storage != nullptr || loaded_ || !ModulesRun(); }

  void Ready() override {
    unlocking = std::make_unique<OrlunUnlockingAnimationsManager>();
    if (storage != nullptr) {
      storage->SetRoundCurrent(floor);
      storage->SetOrlunSeed(seed);
    }
    view->orlunManagerOffice = office;
    view->currentRound = floor;
    view->orlunSeed = seed;
    background->currentRound = floor;
    climbFrame->SetActive(true);
    view->Init();
    if (climbAfter > 0.0f) Climb();
  }

 private:
  static bool ModulesRun() {
    QFModuleChannel::GetModuleManager ask;
    EventBus::Instance().Publish(ask);
    return ask.ModuleManager() != nullptr;
  }

  // A won round as the game plays it: the run goes a floor up, the floor above is built, then the
  // elevator rides.
  void Climb() {
    DelayedCall(climbAfter, [this] {
      if (storage != nullptr) storage->SetRoundCurrent(storage->RoundCurrent() + 1);
      EventBus::Instance().Publish(std::make_shared<OrlunChannel::BuildLastFloor>(false));
      EventBus::Instance().Publish(std::make_shared<OrlunChannel::StartElevatorUp>(false));
      Climb();
    });
  }

  bool loaded_ = false;
};

}  // namespace

platform::SceneObject* OrlunScenes::CreateOrlunScene(int floor, int seed, float climbAfter) {
  platform::SceneObject* canvas = MakeCanvas("OrlunCanvas");
  DrawSky(canvas);
  const Climb climb = CreateClimb(canvas);
  platform::SceneObject* frame = climb.view->GetSceneObject()->Parent();
  frame->SetActive(false);
  auto* driver = canvas->AddComponent<OrlunSceneDriver>();
  driver->climbFrame = frame;
  driver->view = climb.view;
  driver->background = climb.background;
  driver->floor = floor;
  driver->seed = seed;
  driver->climbAfter = climbAfter;
  return canvas;
}

namespace {

class FloorGeneratorDriver : public WaitsForOffice {
 public:
  static constexpr float kBuildAfter = 3.5f;

  std::vector<OrlunFloorVM*> floors;
  OrlunDebugCollectionSelector* options = nullptr;
  int seed = 1;

 protected:
  void Ready() override {
    // The scene starts from the default generator and its own collections.
    OrlunManagerOfficeHOFAndEvents::isDebugBasement = false;
    OrlunManagerOfficeHOFAndEvents::isDebugXpromo = false;
    OrlunManagerOfficeHOFAndEvents::isDebugTrickOrTreat = false;
    DelayedCall(kBuildAfter, [this] {
      if (options != nullptr) options->ForceDefaultCollections();
      office->currentOrlunType = office->GetOrlunType();
      QFRandom random(seed);
      for (OrlunFloorVM* floor : floors) {
        if (!floor->GetSceneObject()->ActiveInHierarchy()) continue;
        const int number = random.Range(1, 149);
        floor->orlunManagerOffice = office;
        floor->Init(number, seed);
        floor->Build(number, seed);
      }
    });
  }
};

}  // namespace

platform::SceneObject* OrlunScenes::CreateFloorGeneratorScene(int seed) {
  platform::SceneObject* canvas = MakeCanvas("FloorGeneratorCanvas");
  OrlunScenes::DrawSky(canvas);
  auto* driver = canvas->AddComponent<FloorGeneratorDriver>();
  driver->seed = seed;
  driver->options = OrlunDebugCollectionSelector::Create(canvas);
  constexpr float kScale = 0.5f;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 2; ++column) {
      OrlunFloorVM* floor = OrlunFloorVM::CreateFloorObject(canvas);
      auto* rt = platform::RectTransform::Of(floor->GetSceneObject());
      rt->SetAnchoredPosition({(column - 0.5f) * OrlunFloorArt::kFloorWidth * kScale * 1.04f,
                               (1 - row) * OrlunFloorArt::kFloorHeight * kScale * 1.6f});
      floor->GetSceneObject()->GetTransform().SetLocalScale({kScale, kScale, 1.0f});
      driver->floors.push_back(floor);
    }
  }
  return canvas;
}

}  // namespace Quenfold
