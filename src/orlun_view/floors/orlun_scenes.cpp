#include "orlun_view/floors/orlun_scenes.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "basement/storage/basement_player_storage.h"
#include "core/app/launch.h"
#include "core/base/qf_behaviour.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/modules/qf_module_channel.h"
#include "navigation/core/slot_manager.h"
#include "navigation/flows/navigation_scene.h"
#include "orlun/floors/orlun_manager_office.h"
#include "orlun/level/orlun_level_qf_module_master.h"
#include "orlun/orlun_channel.h"
#include "orlun/orlun_types.h"
#include "orlun/run/orlun_climb_report.h"
#include "orlun/run/orlun_tournament_manager_qf_module.h"
#include "orlun/storage/player_storage_orlun_base.h"
#include "orlun_view/floors/orlun_background_basement_vm.h"
#include "orlun_view/floors/orlun_background_trick_or_treat_vm.h"
#include "orlun_view/floors/orlun_background_vm.h"
#include "orlun_view/floors/orlun_debug_collection_selector.h"
#include "orlun_view/floors/orlun_debug_floor_click_handler.h"
#include "orlun_view/floors/orlun_debug_orlun_big.h"
#include "orlun_view/floors/orlun_floor_art.h"
#include "orlun_view/floors/orlun_floor_vm.h"
#include "orlun_view/floors/orlun_unlocking_animations_manager.h"
#include "orlun_view/floors/orlun_vm.h"
#include "platform/maths/color.h"
#include "platform/maths/random.h"
#include "platform/scene/component.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace Quenfold {

namespace {

constexpr float kWidth = 1080.0f;
constexpr float kHeight = 1920.0f;
// The street and the ground below the current floor.
constexpr float kStreetHeight = 0.13f * kHeight;

platform::SceneObject* MakeCanvas(const char* name) {
  platform::SceneObject* canvas = platform::CreateUiObject(name);
  canvas->AddComponent<platform::Canvas>();
  auto* scaler = canvas->AddComponent<platform::CanvasScaler>();
  scaler->SetUiScaleMode(platform::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({kWidth, kHeight});
  scaler->SetMatchWidthOrHeight(0.0f);
  // Floors and their items are put into their slots by a slot manager, as on the game's screens,
  // and the game-wide overlays (the toasts, the volume button) go on the navigation's popup layer.
  // Opened on its own, the scene has no navigation: it brings a slot manager and the navigation's
  // empty layers, drawn over it. Opened over the game, it uses the game's.
  if (platform::Engine::Current().FindObject(SlotManager::kNavManagerName) == nullptr) {
    canvas->AddComponent<SlotManager>();
    Navigation::NavigationScene::BuildRoot();
  }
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
  // The current floor stands just above the street, which keeps to the bottom of the screen on
  // every screen shape.
  platform::SceneObject* frame = platform::CreateUiObject("Climb", parent);
  auto* rt = platform::RectTransform::Of(frame);
  rt->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
  rt->SetSizeDelta({OrlunFloorArt::kFloorWidth, OrlunFloorArt::kFloorHeight});
  rt->SetAnchoredPosition({0.0f, kStreetHeight + OrlunFloorArt::kFloorHeight / 2.0f});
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
      if (storage != nullptr) storage->SetRoundCurrent(FloorAbove(storage->RoundCurrent(), 1));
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

platform::Text* Caption(platform::SceneObject* parent, int size, platform::Color color = platform::Color::White()) {
  platform::SceneObject* object = OrlunFloorArt::Patch(parent, "Text", 0.0f, 0.0f, 1.0f, 1.0f, platform::Color::Clear());
  auto* text = object->AddComponent<platform::Text>();
  text->SetFontSize(size);
  text->SetAlignment(platform::TextAnchor::MiddleCenter);
  text->SetColor(color);
  text->SetRaycastTarget(false);
  return text;
}

// A control of the scene's bar over the fractions (x0, y0) to (x1, y1) of the bar. Its face takes
// the pointer (the floor art's patches let it through).
platform::SceneObject* Control(platform::SceneObject* bar, const char* name, float x0, float y0, float x1, float y1) {
  platform::SceneObject* control = OrlunFloorArt::Patch(bar, name, x0, y0, x1, y1, platform::Color::FromBytes(50, 60, 92));
  control->GetComponent<platform::Image>()->SetRaycastTarget(true);
  return control;
}

// The control's face shows it pressed, and greyed while it cannot be used.
template <class C>
C* AddControl(platform::SceneObject* control) {
  auto* selectable = control->AddComponent<C>();
  selectable->SetTargetGraphic(control->GetComponent<platform::Image>());
  return selectable;
}

platform::Button* ActionButton(platform::SceneObject* bar, const char* label, float x0, float y0, float x1, float y1,
                               std::function<void()> action) {
  platform::SceneObject* object = Control(bar, label, x0, y0, x1, y1);
  Caption(object, 30)->SetText(label);
  auto* button = AddControl<platform::Button>(object);
  button->OnClick().AddListener(std::move(action));
  return button;
}

// A debug floor of the scene: its moves along the street, a label naming what it shows, and a
// catcher on top that hands taps to the item under them.
OrlunFloorVM* DebugFloor(platform::SceneObject* parent, platform::Vector2 at, float scale, OrlunDebugCollectionSelector* options,
                         int seed) {
  OrlunFloorVM* floor = OrlunFloorVM::CreateFloorObject(parent);
  platform::SceneObject* object = floor->GetSceneObject();
  platform::RectTransform::Of(object)->SetAnchoredPosition(at);
  object->GetTransform().SetLocalScale({scale, scale, 1.0f});
  OrlunVM::AddMove(object, OrlunVM::kMoveFloorSideways, {-OrlunFloorArt::kFloorWidth, 0.0f, 0.0f});
  floor->orlunSeed = seed;
  platform::SceneObject* debug = OrlunFloorArt::Patch(object, "debug", 0.02f, 0.01f, 0.98f, 0.09f, {0.0f, 0.0f, 0.0f, 0.45f});
  Caption(debug, 26, platform::Color::FromBytes(255, 244, 210));
  platform::SceneObject* catcher = platform::CreateUiObject("click", object);
  platform::RectTransform::Of(catcher)->Stretch();
  catcher->AddComponent<platform::Image>()->SetColor(platform::Color::Clear());
  catcher->AddComponent<OrlunDebugFloorClickHandler>()->selector = options;
  return floor;
}

// A player outside the basement, for a build without the basement mode; it stands for the
// basement's storage as long as the scene lives.
class OutsideTheBasement : public platform::Component, public BasementPlayerStorage {
 public:
  bool IsActive() const override { return false; }
};

}  // namespace

platform::SceneObject* OrlunScenes::CreateFloorGeneratorScene(int seed) {
  // The scene's random floors follow the seed, so a run can be seen again.
  platform::Random::InitState(seed);
  platform::SceneObject* canvas = MakeCanvas("FloorGeneratorCanvas");
  // The generator of every variant reads the basement's storage, which the basement mode makes;
  // until that is built, the scene gives it a player outside the basement.
  if (!BasementPlayerStorage::HasInstance()) BasementPlayerStorage::SetInstance(canvas->AddComponent<OutsideTheBasement>());
  OrlunScenes::DrawSky(canvas);
  auto* big = canvas->AddComponent<OrlunDebugOrlunBig>();
  big->pieceWidth = OrlunFloorArt::kFloorWidth;
  OrlunDebugCollectionSelector* options = OrlunDebugCollectionSelector::Create(canvas);
  big->debugCollectionSelector = options;

  // The default street: two columns of three floors, each above the one below it.
  constexpr float kScale = 0.5f;
  platform::SceneObject* street = platform::CreateUiObject("DefaultOrlun", canvas);
  platform::RectTransform::Of(street)->Stretch();
  big->defaultOrlunContainer = street;
  for (int column = 0; column < 2; ++column) {
    std::vector<OrlunFloorVM*>& floors = column == 0 ? big->orlun1 : big->orlun2;
    // Made from the top, so each floor is drawn over the glimpse of it that the floor above shows;
    // listed from the bottom, so each is built after the floor it stands on.
    for (int row = 2; row >= 0; --row) {
      OrlunFloorVM* floor = DebugFloor(street,
                                       {(column - 0.5f) * OrlunFloorArt::kFloorWidth * kScale * 1.04f,
                                        (row - 1) * OrlunFloorArt::kFloorHeight * kScale * 1.6f},
                                       kScale, options, seed);
      floors.insert(floors.begin(), floor);
    }
    for (std::size_t i = 1; i < floors.size(); ++i) floors[i]->previousFloor = floors[i - 1];
  }

  // The trick-or-treat street: three houses side by side before their background pieces.
  platform::SceneObject* houses = platform::CreateUiObject("TrickOrTreatOrlun", canvas);
  auto* housesRect = platform::RectTransform::Of(houses);
  housesRect->SetSizeDelta({OrlunFloorArt::kFloorWidth, OrlunFloorArt::kFloorHeight});
  housesRect->SetAnchoredPosition({-OrlunFloorArt::kFloorWidth * kScale * 0.5f, -80.0f});
  houses->GetTransform().SetLocalScale({kScale, kScale, 1.0f});
  for (int i = 0; i < 3; ++i) {
    OrlunBackgroundPieceVM* piece = OrlunBackgroundPieceTrickOrTreatVM::CreatePieceObject(houses, OrlunFloorArt::kFloorWidth);
    platform::RectTransform::Of(piece->GetSceneObject())->SetAnchoredPosition({i * OrlunFloorArt::kFloorWidth, 0.0f});
    OrlunVM::AddMove(piece->GetSceneObject(), OrlunVM::kMoveFloorSideways, {-OrlunFloorArt::kFloorWidth, 0.0f, 0.0f});
  }
  OrlunFloorVM* previous = nullptr;
  for (int i = 0; i < 3; ++i) {
    OrlunFloorVM* house = DebugFloor(houses, {i * OrlunFloorArt::kFloorWidth, 0.0f}, 1.0f, options, seed);
    house->previousFloor = previous;
    previous = house;
  }
  houses->SetActive(false);
  big->trickOrTreatOrlunContainer = houses;
  big->trickOrTreatOrlunContainer_editor = platform::CreateUiObject("TrickOrTreatOrlun_editor", canvas);
  big->trickOrTreatOrlunContainer_editor->SetActive(false);

  options->GetSceneObject()->SetAsLastSibling();
  platform::SceneObject* dark = OrlunFloorArt::Patch(canvas, "Darkness", 0.0f, 0.14f, 1.0f, 0.86f, platform::Color::Clear());
  big->darknessOverlay = dark->AddComponent<platform::Image>();
  big->darknessOverlay->SetRaycastTarget(false);
  dark->SetActive(false);

  // The bar of controls across the top.
  platform::SceneObject* bar = OrlunFloorArt::Patch(canvas, "Controls", 0.0f, 0.86f, 1.0f, 1.0f, {0.08f, 0.1f, 0.16f, 0.9f});
  platform::SceneObject* hof = Control(bar, "HOF", 0.02f, 0.55f, 0.24f, 0.95f);
  big->isHofText = Caption(hof, 32);
  big->isHofSwitchButton = AddControl<platform::Button>(hof);
  platform::SceneObject* type = Control(bar, "Type", 0.26f, 0.55f, 0.6f, 0.95f);
  big->typeDropdown = AddControl<platform::Dropdown>(type);
  big->typeDropdown->SetOptions({"Default", "Basement", "Cross-promotion", "Trick or treat"});
  big->typeDropdown->SetCaption(Caption(type, 32));
  platform::SceneObject* replace = Control(bar, "ReplaceAnimation", 0.62f, 0.55f, 0.98f, 0.95f);
  OrlunFloorArt::Patch(replace, "Box", 0.03f, 0.2f, 0.15f, 0.8f, platform::Color::FromBytes(230, 230, 230));
  platform::SceneObject* check = OrlunFloorArt::Patch(replace, "Check", 0.05f, 0.3f, 0.13f, 0.7f, platform::Color::FromBytes(60, 160, 90));
  Caption(OrlunFloorArt::Patch(replace, "Label", 0.16f, 0.0f, 1.0f, 1.0f, platform::Color::Clear()), 28)->SetText("Unlock animation");
  big->replaceAnimationToggle = AddControl<platform::Toggle>(replace);
  big->replaceAnimationToggle->SetCheckGraphic(check->GetComponent<platform::Image>());
  ActionButton(bar, "Layouts", 0.02f, 0.3f, 0.2f, 0.5f, [big] { big->LayoutsAll(); });
  ActionButton(bar, "Items", 0.215f, 0.3f, 0.395f, 0.5f, [big] { big->CollectionAll(); });
  ActionButton(bar, "Colours", 0.41f, 0.3f, 0.59f, 0.5f, [big] { big->ColorsAll(); });
  big->slideButton = ActionButton(bar, "Slide", 0.605f, 0.3f, 0.785f, 0.5f, [big] { big->DoSideWaysAnimation(); });
  ActionButton(bar, "Screenshot", 0.8f, 0.3f, 0.98f, 0.5f, [] { OrlunDebugOrlunBig::ScreenIt(); });
  // Full, the scene is as bright as drawn; towards the left the overlay dims it.
  Caption(OrlunFloorArt::Patch(bar, "BrightnessLabel", 0.02f, 0.04f, 0.22f, 0.24f, platform::Color::Clear()), 28)
      ->SetText("Brightness");
  platform::SceneObject* track = Control(bar, "Darkness", 0.24f, 0.08f, 0.98f, 0.2f);
  track->GetComponent<platform::Image>()->SetColor(platform::Color::FromBytes(30, 30, 40));
  platform::SceneObject* fill = OrlunFloorArt::Patch(track, "Fill", 0.0f, 0.0f, 1.0f, 1.0f, platform::Color::FromBytes(200, 170, 90));
  big->darknessSlider = AddControl<platform::Slider>(track);
  big->darknessSlider->SetRange(0.0f, 100.0f);
  big->darknessSlider->SetFillRect(platform::RectTransform::Of(fill));
  big->darknessSlider->SetValueWithoutNotify(100.0f);
  return canvas;
}

namespace {

// Opened from the command line. The floors come from the floor generator's module; the climb's
// run storage, which the scene stands on, from the run's manager.
const SceneRegistration orlunScene{
    OrlunScenes::kOrlunScene,
    [](Launch& launch) {
      OrlunClimbReport::Install(launch);
      OrlunScenes::CreateOrlunScene(launch.options.floor, launch.options.seed, launch.options.climbEvery);
    },
    {ModuleClassOf<OrlunLevelQFModuleMaster>(), ModuleClassOf<OrlunTournamentManagerQFModule>()}};

const SceneRegistration floorGeneratorScene{
    OrlunScenes::kFloorGeneratorScene,
    [](Launch& launch) { OrlunScenes::CreateFloorGeneratorScene(launch.options.seed); },
    {ModuleClassOf<OrlunLevelQFModuleMaster>()}};

}  // namespace

}  // namespace Quenfold
