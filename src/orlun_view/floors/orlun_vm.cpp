/*
 * Runs a small ring of floor views through build, ride and rotation. Start collects the managers
 * from the event bus, and once an Orlun tournament model is known Init attaches one floor view per
 * position and builds the first floors. BuildLastFloor then fills the next view, StartElevatorUp
 * brings the ride to its end, and the rotation moves the passed view to the back of `floors` and
 * puts the views back on their positions. The index of a view in `floors` is also the index of its
 * position, and defaultVisibleFloorIndex marks the player's floor, so building, moving and
 * rotating must keep that order.
 */
#include "orlun_view/floors/orlun_vm.h"

#include <exception>
#include <memory>
#include <string>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "events/dashboard_events_manager.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/insertable.h"
#include "navigation/core/slot_channel.h"
#include "orlun/base/orlun_type_names.h"
#include "orlun/floors/orlun_manager_office.h"
#include "orlun/history/orlun_item_unlock_history_channel.h"
#include "orlun/items/collectible_item_channel.h"
#include "orlun/items/orlun_item_storage.h"
#include "orlun/level/orlun_level_data.h"
#include "orlun/level/orlun_level_qf_module_master.h"
#include "orlun/orlun_channel.h"
#include "orlun/run/orlun_tournament_manager.h"
#include "orlun/run/orlun_tournament_model.h"
#include "orlun_view/floors/module_or_null.h"
#include "orlun_view/floors/orlun_floor_art.h"
#include "orlun_view/floors/orlun_floor_channel.h"
#include "orlun_view/floors/orlun_floor_vm.h"
#include "orlun_view/floors/orlun_item_container.h"
#include "platform/animation/tween_animation.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/rect_transform.h"
#include "round/game_channel.h"
#include "tournaments/base_tournament_manager.h"

namespace Quenfold {

namespace {

constexpr float kFloorH = OrlunFloorArt::kFloorHeight;
constexpr float kFloorW = OrlunFloorArt::kFloorWidth;

[[noreturn]] void NotImplemented(OrlunType type) {
  // Reports the arrangement by name; being noreturn, it lets callers end on it without returning a
  // value.
  throw NotImplementedException(std::string(OrlunTypeName(type)) + " not implemented!");
}

// A floor position with the slot its floor view is attached into.
platform::SceneObject* Position(platform::SceneObject* parent, const std::string& name, platform::Vector2 at, const char* slotName) {
  platform::SceneObject* position = platform::CreateUiObject(name, parent);
  auto* rt = platform::RectTransform::Of(position);
  rt->SetSizeDelta({kFloorW, kFloorH});
  rt->SetAnchoredPosition(at);
  platform::SceneObject* slot = platform::CreateUiObject(slotName, position);
  platform::RectTransform::Of(slot)->Stretch();
  slot->AddComponent<Slot>(std::vector<std::string>{slotName});
  return position;
}

const char* SlotNameOf(OrlunType type) {
  switch (type) {
    case OrlunType::Default: return OrlunVM::kFloorSlot;
    case OrlunType::Basement: return OrlunVM::kFloorSlotBasement;
    case OrlunType::TrickOrTreat: return OrlunVM::kFloorSlotTrickOrTreat;
  }
  throw NotImplementedException();
}

// The floor view's template: a floor that fits any of the three arrangements' slots.
platform::SceneObject* BuildFloor(platform::SceneObject* parent) {
  OrlunFloorVM* floor = OrlunFloorVM::CreateFloorObject(parent);
  platform::SceneObject* object = floor->GetSceneObject();
  object->AddComponent<Insertable>(
      std::vector<std::string>{OrlunVM::kFloorSlot, OrlunVM::kFloorSlotBasement, OrlunVM::kFloorSlotTrickOrTreat});
  OrlunVM::AddMovesTo(object);
  return object;
}

[[maybe_unused]] const bool orlunVmRegistered = [] {
  // Feature, skin and template name registered here have to spell kFloorTemplatePath when joined
  // by slashes, since Init looks the prototype up by that path.
  RuntimeFeatureBundle::InBuild()->AddTemplate(OrlunVM::kFloorFeature, "default", OrlunVM::kFloorTemplate, BuildFloor);
  return true;
}();

// Runs one step and logs a standard exception instead of passing it on, so that the step after it
// still runs.
void Guarded(const char* what, const std::function<void()>& step) {
  try {
    step();
  } catch (const std::exception& error) {
    Logger::Error(std::string(what) + ": " + error.what());
  }
}

}  // namespace

void OrlunVM::AddMovesTo(platform::SceneObject* floor) {
  // Each offset is the opposite of where the arriving floor stands: a floor at +kFloorH moved by
  // -kFloorH lands on the origin, and in the basement one at -kFloorH moves up by kFloorH.
  AddMove(floor, kMoveFloorElevator, {0.0f, -kFloorH, 0.0f});
  AddMove(floor, kMoveTwoFloorsElevator, {0.0f, -2.0f * kFloorH, 0.0f});
  AddMove(floor, kMoveFloorSideways, {-kFloorW, 0.0f, 0.0f});
  AddMove(floor, kMoveFloorBasement, {0.0f, kFloorH, 0.0f});
}

void OrlunVM::AddMove(platform::SceneObject* object, const char* id, platform::Vector3 by) {
  auto* move = object->AddComponent<platform::TweenAnimation>();
  move->id = id;
  move->kind = platform::TweenAnimation::Kind::LocalMove;
  // Relative, so the same move suits a floor on whichever position it stands. With autoGenerate
  // and autoPlay off nothing happens until PlayMoves creates the tween.
  move->isRelative = true;
  move->endValue = by;
  move->duration = kMoveSeconds;
  move->ease = platform::Ease::InOutCubic;
  move->autoGenerate = false;
  move->autoPlay = false;
}

OrlunVM* OrlunVM::CreateView(platform::SceneObject* parent) {
  platform::SceneObject* root = platform::CreateUiObject("OrlunView", parent);
  platform::RectTransform::Of(root)->Stretch();
  auto* view = root->AddComponent<OrlunVM>();
  // The current floor sits at the origin; the others stack one floor height apart.
  for (int i = 0; i < 4; ++i) {
    // Index 0 lies at -kFloorH, index 1 at the origin, and indices 2 and 3 at one and two heights
    // above, enough for a two-floor ride.
    view->slotPositions.push_back(Position(root, "floor_" + std::to_string(i), {0.0f, (i - 1) * kFloorH}, kFloorSlot));
  }
  for (int i = 0; i < 3; ++i) {
    // The three positions lie at 0, -kFloorH and -2 * kFloorH, so the current floor is index 0
    // here, not 1.
    view->basementSlotPositions.push_back(Position(root, "basement_" + std::to_string(i), {0.0f, -i * kFloorH}, kFloorSlotBasement));
  }
  for (int i = 0; i < 3; ++i) {
    view->sidewaysSlotPositions.push_back(Position(root, "house_" + std::to_string(i), {i * kFloorW, 0.0f}, kFloorSlotTrickOrTreat));
  }
  return view;
}

void OrlunVM::Start() {
  QFBehaviour::Start();
  // With a fake round no manager is looked up and Init is not called from here; only the round is
  // taken over and the listeners are added.
  if (debugFakeRound > 0) {
    currentRound = debugFakeRound;
    AddListeners();
    return;
  }
  // Fetched before AddListeners, which reads it to decide whether to follow item unlocks.
  levelModuleMaster = ModuleOrNull<OrlunLevelQFModuleMaster>();
  auto& bus = EventBus::Instance();
  // Subscribed ahead of the tournament manager, whose handler calls Init: without the office Init
  // logs an error and builds no floors.
  bus.AddListener<StickyChannel::ProviderRequestAsync<OrlunManagerOffice>>(
      this, [this](StickyChannel::ProviderRequestAsync<OrlunManagerOffice>& e) { orlunManagerOffice = e.Instance(); });
  bus.AddListener<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<BaseTournamentManager>& e) {
        // A tournament manager of another kind casts to null, and the view then keeps its own
        // round and seed.
        turneyChief = dynamic_cast<OrlunTournamentManager*>(e.Instance());
        if (turneyChief == nullptr || turneyChief->modelAsOrlun() == nullptr) return;
        currentRound = turneyChief->modelAsOrlun()->GetRoundNumber();
        orlunSeed = turneyChief->modelAsOrlun()->GetOrlunSeed();
        Init();
      });
  bus.AddListener<OrlunChannel::FloorNumberChangedAfterHOFReset>(this, [this](OrlunChannel::FloorNumberChangedAfterHOFReset& e) {
    // Keeps each floor's distance from the player's: with old floor 10 and new floor 1, a view
    // showing 12 becomes 1 + 12 - 10 = 3.
    for (OrlunFloorVM* floor : floors) floor->UpdateOrlunFloor(e.newFloorNumber + floor->floorNumber - e.oldFloorNumber);
  });
  bus.AddListener<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<DashboardEventsManager>& e) { dashboardEventsManager = e.Instance(); });
  AddListeners();
}

void OrlunVM::AddListeners() {
  // Start may run after someone has called this directly; a second subscription would build and
  // ride twice for one event.
  if (listenersAdded_) return;
  listenersAdded_ = true;
  auto& bus = EventBus::Instance();
  bus.AddListener<OrlunChannel::StartElevatorUp>(this, [this](OrlunChannel::StartElevatorUp& e) { DoAnimation(e.isDebug); });
  bus.AddListener<OrlunChannel::BuildLastFloor>(this, [this](OrlunChannel::BuildLastFloor& e) { BuildNextFloor(e.isDebug); });
  // Unlocks during a round are followed only when the level module switches them on. Otherwise, or
  // with no module, the two ride listeners above are the only ones added here.
  if (levelModuleMaster == nullptr || !levelModuleMaster->unlock_items_during_round.AsBool()) return;
  bus.AddListener<CollectibleItemChannel::ItemUnlocked>(this, [this](CollectibleItemChannel::ItemUnlocked& e) { AtItemUnlocked(e.itemId); });
  bus.AddListener<GameChannel::BeforeStopGame>(this, [this](GameChannel::BeforeStopGame&) { gameRunning = false; });
  bus.AddListener<GameChannel::StartGame>(this, [this](GameChannel::StartGame&) { gameRunning = true; });
}

bool OrlunVM::ElevatorEventActive() const {
  return dashboardEventsManager != nullptr && dashboardEventsManager->IsEventActive(kElevatorEvent);
}

OrlunType OrlunVM::CurrentType() const {
  return orlunManagerOffice ? orlunManagerOffice->currentOrlunType : OrlunType::Default;
}

int OrlunVM::ModelRound() const {
  if (turneyChief != nullptr && turneyChief->modelAsOrlun() != nullptr) return turneyChief->modelAsOrlun()->GetRoundNumber();
  // The step mirrors the one StartLevelUpAnimation adds to currentRound, two floors with the
  // elevator event and one without, so the floor built is the floor the ride reaches. It therefore
  // has to be asked before the ride advances currentRound.
  return FloorAbove(currentRound, CurrentType() == OrlunType::Default && ElevatorEventActive() ? 2 : 1);
}

int OrlunVM::ModelSeed() const {
  if (turneyChief != nullptr && turneyChief->modelAsOrlun() != nullptr) return turneyChief->modelAsOrlun()->GetOrlunSeed();
  return orlunSeed;
}

const std::vector<platform::SceneObject*>& OrlunVM::Positions(OrlunType type, int& currentIndex) const {
  switch (type) {
    // The default stack keeps one floor below the player, so its current floor is index 1; the
    // other two arrangements begin with the current floor at index 0.
    case OrlunType::Default: currentIndex = 1; return slotPositions;
    case OrlunType::Basement: currentIndex = 0; return basementSlotPositions;
    case OrlunType::TrickOrTreat: currentIndex = 0; return sidewaysSlotPositions;
  }
  NotImplemented(type);
}

void OrlunVM::Init() {
  // Existing views mean the work is done. A return before any view was attached leaves the list
  // empty, so a later call can try again.
  if (!floors.empty()) return;
  try {
    if (orlunManagerOffice == nullptr) {
      Logger::Error("No floor generator, no floors");
      return;
    }
    orlunManagerOffice->currentOrlunType = orlunManagerOffice->GetOrlunType();
    orlunManagerOffice->orlunPositionOnScreen = orlunOnTheTopPartOfScreen ? OrlunManagerOffice::OrlunPositionOnScreen::Top
                                                                          : OrlunManagerOffice::OrlunPositionOnScreen::Bottom;
    const OrlunType type = orlunManagerOffice->currentOrlunType;
    // Also sets defaultVisibleFloorIndex for this arrangement, which the build methods below and
    // GetCurrentFloor rely on.
    const std::vector<platform::SceneObject*>& positions = Positions(type, defaultVisibleFloorIndex);
    maxVisibleFloors = static_cast<int>(positions.size());
    orlunManagerOffice->ShuffleNewItems(currentRound, orlunSeed);
    const char* slotName = SlotNameOf(type);
    platform::SceneObject* floorTemplate = platform::TemplateRegistry::Prototype(kFloorTemplatePath);
    for (std::size_t i = 0; i < positions.size(); ++i) {
      // The callback fills `floors`, and the code after the loop reads it straight away, so this
      // relies on the attachment being finished when Publish returns.
      EventBus::Instance().Publish(SlotChannel::AttachPrefab(
          floorTemplate, slotName,
          [this, i](platform::SceneObject* attached) {
            attached->SetName(std::to_string(i) + " " + attached->Name());
            auto* floor = attached->GetComponent<OrlunFloorVM>();
            if (floor == nullptr) {
              Logger::Error("OrlunFloor prefab does not have OrlunFloorVM !");
              return;
            }
            // Handed over before the first Init or Build of the floor view.
            floor->orlunManagerOffice = orlunManagerOffice;
            floors.push_back(floor);
          },
          positions[i], false));
    }
    if (floors.empty()) {
      Logger::Error("No floors were generated, abort");
      return;
    }
    if (type == OrlunType::Default) BuildInitialFloorsDefault();
    if (type == OrlunType::Basement) BuildInitialFloorsBasement();
    if (type == OrlunType::TrickOrTreat) BuildInitialFloorsSideways();
    // Comes after the initial builds and leaves only the player's floor active.
    MoveFloorsToTheirSlot();
    // Added once the floors exist, and not again, because a later Init returns at its first check.
    EventBus::Instance().AddListener<OrlunChannel::StartUnboxingAnimation>(this, [this](OrlunChannel::StartUnboxingAnimation&) {
      if (OrlunFloorVM* current = GetCurrentFloor()) current->DoNewItemUnlock(true);
    });
    SaveHistory();
  } catch (const std::exception& error) {
    Logger::Error(std::string("Orlun view: ") + error.what());
  }
}

void OrlunVM::LockedItemsShownWhenBoxes(OrlunFloorVM* floor) {
  if (floor->HasBoxes()) EventBus::Instance().Publish(std::make_shared<OrlunFloorChannel::LockedItemsShown>());
}

void OrlunVM::SaveHistory() {
  EventBus::Instance().Publish(std::make_shared<OrlunItemUnlockHistoryChannel::SaveItemUnlockHistory>(true));
}

void OrlunVM::BuildInitialFloorsDefault() {
  for (std::size_t i = 0; i < floors.size(); ++i) {
    // Indices 0 to 3 stand for the floor below, the current one and the next two. A number of 0 or
    // less means there is no such floor, so that view is initialised but not built.
    const int n = FloorAbove(currentRound, static_cast<int>(i) - 1);
    OrlunFloorVM* floor = floors[i];
    floor->Init(n, orlunSeed);
    if (n > 0) {
      floor->Build(n, orlunSeed);
      if (i == 1) floor->MarkSpecialItemsAsShown();
    }
    if (n == currentRound) LockedItemsShownWhenBoxes(floor);
    // The current floor takes the ladder from the floor below it. Both are built by the time the
    // loop reaches this index.
    if (static_cast<int>(i) == defaultVisibleFloorIndex && i > 0) MoveLadders(floors[i - 1], floor);
  }
}

void OrlunVM::BuildInitialFloorsBasement() {
  for (std::size_t i = 0; i < floors.size(); ++i) {
    floors[i]->Init(FloorAbove(currentRound, static_cast<int>(i)), orlunSeed);
    // The floors underneath get just a ladder for now, so that the nearest one has a ladder to
    // hand to the current floor after the loop.
    if (i > 0) floors[i]->BuildLadder(FloorAbove(currentRound, static_cast<int>(i)), orlunSeed);
  }
  OrlunFloorVM* current = floors[defaultVisibleFloorIndex];
  current->Build(currentRound, orlunSeed);
  if (floors.size() > 1) MoveLadders(floors[1], current);
  LockedItemsShownWhenBoxes(current);
}

void OrlunVM::BuildInitialFloorsSideways() {
  // Only the current floor is built; its neighbours know their number and are filled by
  // BuildNextSidewaysFloor when their turn comes.
  for (std::size_t i = 0; i < floors.size(); ++i) floors[i]->Init(FloorAbove(currentRound, static_cast<int>(i)), orlunSeed);
  OrlunFloorVM* current = floors[defaultVisibleFloorIndex];
  current->Build(currentRound, orlunSeed);
  current->StartCustomAnimations();
  LockedItemsShownWhenBoxes(current);
}

void OrlunVM::MoveFloorsToTheirSlot() {
  int current = 1;
  const std::vector<platform::SceneObject*>& positions = Positions(CurrentType(), current);
  for (std::size_t i = 0; i < floors.size() && i < positions.size(); ++i) {
    platform::SceneObject* floor = floors[i]->GetSceneObject();
    floor->SetParent(positions[i], true);
    // Clears the offset a ride left behind, so the next relative move starts from the position
    // itself.
    floor->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    // Views other than the player's are hidden until a build method activates them. PlayMoves
    // skips inactive floors, so a view has to be activated before it can take part in a ride.
    floor->SetActive(static_cast<int>(i) == defaultVisibleFloorIndex);
  }
}

void OrlunVM::MoveLadders(OrlunFloorVM* from, OrlunFloorVM* to) {
  if (!moveLadderToAboveFloor || from == nullptr || to == nullptr) return;
  for (platform::SceneObject* ladder : from->FindOrlunItemsInFloor(Container::Ladder)) {
    // It keeps the size of its slot: stretched over the floor above it would fill that floor.
    if (auto* rt = platform::RectTransform::Of(ladder)) {
      // Size and world position are read before the anchors change, because both depend on the
      // anchors; they are put back right afterwards.
      const platform::Vector2 size = rt->Size();
      const platform::Vector3 at = ladder->GetTransform().Position();
      rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
      rt->SetSizeDelta(size);
      ladder->GetTransform().SetPosition(at);
    }
    ladder->SetParent(to->GetSceneObject(), true);
    // Behind the floor's frame, so only the part inside the room shows.
    ladder->SetAsFirstSibling();
  }
}

void OrlunVM::BuildNextFloor(bool isDebug) {
  switch (CurrentType()) {
    case OrlunType::TrickOrTreat: BuildNextSidewaysFloor(); return;
    case OrlunType::Basement:
      BuildBottomFloor();
      // The ride down starts as soon as the floor is ready, and the later StartElevatorUp only
      // waits and rotates. Building comes first because ModelRound may depend on currentRound,
      // which the ride advances.
      StartLevelDownAnimation(false);
      return;
    case OrlunType::Default:
      if (ElevatorEventActive()) {
        BuildTopFloors();
      } else {
        BuildTopFloor();
      }
      // With the Orlun on the top part of the screen the ride also starts here; otherwise it waits
      // for StartElevatorUp.
      if (orlunOnTheTopPartOfScreen) StartLevelUpAnimation(isDebug);
      return;
  }
  NotImplemented(CurrentType());
}

void OrlunVM::BuildTopFloor() {
  if (floors.size() < 2) return;
  const int r = ModelRound();
  const int seed = ModelSeed();
  const std::size_t n = floors.size();
  orlunManagerOffice->ShuffleNewItems(r, orlunSeed);
  // With four views this is index 2, directly above the current floor at index 1; index 3 stays in
  // reserve. The ladder comes from index 1.
  OrlunFloorVM* built = floors[n - 2];
  built->Build(r, seed);
  built->GetSceneObject()->SetActive(r > 0);
  if (n > 2) MoveLadders(floors[n - 3], built);
  LockedItemsShownWhenBoxes(built);
  built->MarkSpecialItemsAsShown();
  SaveHistory();
}

void OrlunVM::BuildTopFloors() {
  if (floors.size() < 2) return;
  const int r = ModelRound();
  const int seed = ModelSeed();
  const std::size_t n = floors.size();
  // A two-floor ride passes one floor and stops at the next: with r = 7, index 2 becomes floor 6
  // and index 3 floor 7.
  floors[n - 2]->Build(r - 1, seed);
  floors[n - 2]->GetSceneObject()->SetActive(r > 0);
  orlunManagerOffice->ShuffleNewItems(r, orlunSeed);
  OrlunFloorVM* top = floors[n - 1];
  top->Build(r, seed);
  top->GetSceneObject()->SetActive(r > 0);
  // The upper pair goes first. In the reverse order the middle floor would already hold the ladder
  // from below, which could then be found and carried on to the top as well.
  MoveLadders(floors[n - 2], top);
  if (n > 2) MoveLadders(floors[n - 3], floors[n - 2]);
  LockedItemsShownWhenBoxes(top);
  top->MarkSpecialItemsAsShown();
  SaveHistory();
}

void OrlunVM::BuildBottomFloor() {
  const std::size_t c = static_cast<std::size_t>(defaultVisibleFloorIndex);
  // Needs the current floor and two below it: with c = 0, index 1 is built and index 2 supplies
  // its ladder. With fewer views nothing is built.
  if (floors.size() < c + 3) return;
  const int r = ModelRound();
  const int seed = ModelSeed();
  orlunManagerOffice->ShuffleNewItems(r, orlunSeed);
  OrlunFloorVM* built = floors[c + 1];
  built->Build(r, seed);
  built->GetSceneObject()->SetActive(true);
  // This view gets only a ladder, for the floor one further on, and the ladder is moved at once
  // into the floor just built.
  floors[c + 2]->BuildLadder(r + 1, seed);
  MoveLadders(floors[c + 2], built);
  LockedItemsShownWhenBoxes(built);
  built->MarkSpecialItemsAsShown();
  SaveHistory();
}

void OrlunVM::BuildNextSidewaysFloor() {
  if (floors.size() < 2) return;
  const int r = ModelRound();
  const int seed = ModelSeed();
  orlunManagerOffice->ShuffleNewItems(r, orlunSeed);
  // The current floor is index 0 in this arrangement, so index 1 is the neighbour that slides in
  // next.
  OrlunFloorVM* built = floors[1];
  built->Build(r, seed);
  built->GetSceneObject()->SetActive(r > 0);
  built->StartCustomAnimations();
  LockedItemsShownWhenBoxes(built);
  built->MarkSpecialItemsAsShown();
  SaveHistory();
}

void OrlunVM::DoAnimation(bool isDebug) {
  switch (CurrentType()) {
    case OrlunType::TrickOrTreat: StartLevelUpAnimation(isDebug); return;
    // The floors were already set moving by BuildNextFloor, so only the wait, the finish event and
    // the rotation are left. The same holds for the default stack on the top part of the screen.
    case OrlunType::Basement: FakeLevelAnimation(isDebug, true); return;
    case OrlunType::Default:
      if (orlunOnTheTopPartOfScreen) {
        FakeLevelAnimation(isDebug, false);
      } else {
        StartLevelUpAnimation(isDebug);
      }
      return;
  }
  NotImplemented(CurrentType());
}

void OrlunVM::PlayMoves(const std::string& id, bool withFinish, bool isDebug) {
  platform::Sequence sequence = platform::TweenSystem::Current().CreateSequence();
  for (OrlunFloorVM* floor : floors) {
    for (auto* move : floor->GetSceneObject()->GetComponents<platform::TweenAnimation>()) {
      // Each floor carries all four moves; the id selects the one for this ride, and hidden floors
      // stay where they are.
      if (move->id != id || !move->GetSceneObject()->ActiveInHierarchy() || !move->Enabled()) continue;
      // A tween still running from an earlier ride is killed first, so that two tweens do not
      // drive the same floor.
      if (platform::Tween running = move->GetTween()) running.Kill(false);
      // Inserting at 0 makes the floors move together rather than one after another; the callback
      // appended below comes after them.
      sequence.Insert(0.0f, move->CreateTween());
    }
  }
  if (withFinish) {
    sequence.AppendCallback([this, isDebug] {
      EventBus::Instance().Publish(std::make_shared<OrlunChannel::OrlunFloorUpAnimationFinished>());
      // On the top part of the screen FakeLevelAnimation does the rotation, so doing it here too
      // would turn the ring twice for one ride.
      if (!orlunOnTheTopPartOfScreen) RecycleBottomToTop(isDebug);
    });
  }
  sequence.SetTarget(this);
  sequence.Play();
}

void OrlunVM::StartLevelUpAnimation(bool isDebug) {
  try {
    EventBus::Instance().Publish(std::make_shared<OrlunChannel::OrlunFloorUpAnimationStart>());
    std::string id;
    if (CurrentType() == OrlunType::TrickOrTreat) {
      id = kMoveFloorSideways;
    } else if (ElevatorEventActive()) {
      id = kMoveTwoFloorsElevator;
      // The round advances when the ride begins, not when it ends, so code running during the ride
      // already sees the floor being approached.
      currentRound = FloorAbove(currentRound, 2);
    } else {
      id = kMoveFloorElevator;
      currentRound = FloorAbove(currentRound, 1);
    }
    PlayMoves(id, true, isDebug);
  } catch (const std::exception& error) {
    Logger::Error(std::string("Floor move: ") + error.what());
  }
}

void OrlunVM::StartLevelDownAnimation(bool isDebug) {
  try {
    EventBus::Instance().Publish(std::make_shared<OrlunChannel::OrlunFloorUpAnimationStart>());
    currentRound = FloorAbove(currentRound, 1);
    // Plays without a finish step: the finish event and the rotation come from FakeLevelAnimation
    // once StartElevatorUp arrives.
    PlayMoves(kMoveFloorBasement, false, isDebug);
  } catch (const std::exception& error) {
    Logger::Error(std::string("Floor move: ") + error.what());
  }
}

void OrlunVM::FakeLevelAnimation(bool isDebug, bool down) {
  platform::Sequence sequence = platform::TweenSystem::Current().CreateSequence();
  // No floor is moved here; the interval stands in for the ride before its end is announced.
  sequence.AppendInterval(kFakeMoveSeconds);
  sequence.AppendCallback([this, isDebug, down] {
    EventBus::Instance().Publish(std::make_shared<OrlunChannel::OrlunFloorUpAnimationFinished>());
    if (down) {
      RecycleTopToBottom(isDebug);
    } else {
      RecycleBottomToTop(isDebug);
    }
  });
  sequence.SetTarget(this);
  sequence.Play();
}

void OrlunVM::Rotate() {
  // Needs at least one floor, which the callers check. The order 0, 1, 2, 3 becomes 1, 2, 3, 0, so
  // the floor built next to the current one takes over the current index and the passed one can be
  // reused.
  OrlunFloorVM* first = floors.front();
  first->StopCustomAnimations();
  floors.erase(floors.begin());
  floors.push_back(first);
}

void OrlunVM::RecycleBottomToTop(bool isDebug) {
  Guarded("Floor rotation", [&] {
    if (floors.empty()) return;
    Rotate();
    // One rotation per floor travelled: a two-floor ride needs a second one to bring its
    // destination to the current index.
    if (ElevatorEventActive()) Rotate();
    MoveFloorsToTheirSlot();
  });
  // Guarded separately, so listeners waiting for the end of the ride hear of it even when the
  // rotation threw or there were no floors.
  Guarded("Floor rotation", [&] { EventBus::Instance().Publish(std::make_shared<OrlunChannel::ElevatorUpFinished>(isDebug)); });
}

void OrlunVM::RecycleTopToBottom(bool isDebug) {
  Guarded("Floor rotation", [&] {
    if (floors.empty()) return;
    // One rotation is enough, because the ride down covers a single floor whether or not the
    // elevator event is active.
    Rotate();
    MoveFloorsToTheirSlot();
  });
  Guarded("Floor rotation", [&] { EventBus::Instance().Publish(std::make_shared<OrlunChannel::ElevatorUpFinished>(isDebug)); });
}

void OrlunVM::AtItemUnlocked(const std::string& itemId) {
  if (!gameRunning) return;
  OrlunFloorVM* current = GetCurrentFloor();
  // Items outside the current floor's blueprint are ignored, as are unlocks that arrive before the
  // layout or the item storage is there.
  if (current == nullptr || current->blueprintCollection == nullptr || current->blueprintCollection->GetItem(itemId) == nullptr ||
      current->SlotsInLayout().empty() || orlunManagerOffice == nullptr || orlunManagerOffice->itemStorage == nullptr) {
    return;
  }
  const OrlunItemTemplate* item = orlunManagerOffice->itemStorage->GetItemPrefab(itemId);
  if (item == nullptr) return;
  for (const OrlunFloorVM::SlotInLayout& slot : current->SlotsInLayout()) {
    if (!slot.slot->Fits(item->insertable)) continue;
    for (OrlunItemContainer* container : current->CurrentItemContainers()) {
      // The slot must fit the item and directly hold a container that is an unboxing one; other
      // matches are passed over.
      if (container->GetSceneObject()->Parent() != slot.object || !container->IsUnboxingContainer()) continue;
      // The history entry is published before the animation request, which reaches the listener
      // added in Init and starts the unlock on the current floor. Returning after the first match
      // keeps it to one box per unlocked item.
      EventBus::Instance().Publish(std::make_shared<OrlunItemUnlockHistoryChannel::AddItemToHistory>(currentRound, itemId));
      EventBus::Instance().Publish(std::make_shared<OrlunChannel::StartUnboxingAnimation>());
      return;
    }
  }
}

void OrlunVM::RecycleAll() {
  for (OrlunFloorVM* floor : floors) floor->RecycleLayout();
}

OrlunFloorVM* OrlunVM::GetCurrentFloor() const {
  // Before Init has attached the floors the index points past the list, so callers get null and
  // have to check for it.
  if (defaultVisibleFloorIndex < 0 || defaultVisibleFloorIndex >= static_cast<int>(floors.size())) return nullptr;
  return floors[static_cast<std::size_t>(defaultVisibleFloorIndex)];
}

}  // namespace Quenfold
