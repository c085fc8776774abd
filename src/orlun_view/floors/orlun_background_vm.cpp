/*
 * Scrolls a stack of tall background pieces down as the player climbs and reuses the lowest one on
 * top. Start asks the bus for the office; StartWhenTyped waits for it and, if the type matches,
 * runs Init, which attaches and builds the pieces, and then AddListeners. From then on bus events
 * advance currentRound, PlayMoves scrolls the pieces and RecycleBottomToTop lifts the bottom one.
 * The pieces list stays ordered bottom first, and currentRound must be advanced before recycling,
 * because that step derives both its decision and the new floor numbers from it.
 */
#include "orlun_view/floors/orlun_background_vm.h"

#include <cmath>
#include <exception>
#include <memory>
#include <string>

#include "core/base/game_object_helper.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/time/throttle_callback.h"
#include "core/util/logger.h"
#include "events/dashboard_events_manager.h"
#include "orlun/floors/orlun_manager_office.h"
#include "orlun/orlun_channel.h"
#include "orlun/orlun_types.h"
#include "orlun/run/orlun_tournament_manager.h"
#include "orlun/run/orlun_tournament_model.h"
#include "orlun_view/floors/orlun_vm.h"
#include "orlun_view/floors/orlun_floor_art.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/insertable.h"
#include "navigation/core/slot_channel.h"
#include "platform/animation/tween_animation.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "tournaments/base_tournament_manager.h"

namespace Quenfold {

namespace {

// Registers the piece builder while the program's globals are initialised; the bool exists only to
// run this lambda. AttachPieces looks the template up by the same feature, "default" and template
// name, so the two places must agree.
[[maybe_unused]] const bool orlunBackgroundVmRegistered = [] {
  RuntimeFeatureBundle::InBuild()->AddTemplate(OrlunVM::kFloorFeature, "default", OrlunBackgroundVM::kPieceTemplate,
                                               [](platform::SceneObject* parent) {
                                                 return OrlunBackgroundPieceVM::CreatePieceObject(parent)->GetSceneObject();
                                               });
  return true;
}();

constexpr float kStorey = OrlunFloorArt::kFloorHeight;
constexpr float kWidth = OrlunFloorArt::kFloorWidth;

// The four numbers after the name are left, bottom, right and top as fractions of the parent, so
// values below 0 or above 1 reach outside it.
constexpr auto SkyPatch = &OrlunFloorArt::Patch;

// Piece widths the street runs on beside the building, each way: the floors are scaled to the
// window's height, so a wide window shows many widths of street.
constexpr float kStreetReach = 12.0f;

}  // namespace

// Draws the piece from flat patches and returns it without an office or a floor; Init and Build
// supply those. The three storeys are written out in the size, the pivot, the facade loop and the
// slot spacing of CreateBackground, so these have to change together with floorsHeight.
OrlunBackgroundPieceVM* OrlunBackgroundPieceVM::CreatePieceObject(platform::SceneObject* parent) {
  platform::SceneObject* root = platform::CreateUiObject(OrlunBackgroundVM::kPieceTemplate, parent);
  root->AddComponent<Insertable>(std::vector<std::string>{OrlunBackgroundVM::kPieceSlot});
  auto* rt = platform::RectTransform::Of(root);
  rt->SetSizeDelta({kWidth + 40.0f, 3 * kStorey});
  // The piece's bottom storey stands behind the floor of its slot.
  rt->SetPivot({0.5f, 1.0f / 6.0f});
  // The pivot is the middle of the bottom storey, since half of one third is 1/6, so this position
  // places that storey and not the centre of the piece.
  rt->SetAnchoredPosition({0.0f, 0.0f});
  auto* piece = root->AddComponent<OrlunBackgroundPieceVM>();
  // Sky decorations beside the building, one shown per piece.
  platform::SceneObject* clouds = SkyPatch(root, "sky_clouds", -0.02f, 0.0f, 1.02f, 1.0f, platform::Color::Clear());
  for (float y : {0.2f, 0.62f}) {
    SkyPatch(clouds, "cloud", -0.02f, y, 0.03f, y + 0.03f, {1.0f, 1.0f, 1.0f, 0.8f});
    SkyPatch(clouds, "cloud", 0.97f, y + 0.15f, 1.02f, y + 0.18f, {1.0f, 1.0f, 1.0f, 0.8f});
  }
  platform::SceneObject* birds = SkyPatch(root, "sky_birds", -0.02f, 0.0f, 1.02f, 1.0f, platform::Color::Clear());
  for (float y : {0.3f, 0.34f, 0.72f}) SkyPatch(birds, "bird", 0.0f, y, 0.02f, y + 0.006f, platform::Color::FromBytes(50, 60, 80));
  platform::SceneObject* balloon = SkyPatch(root, "sky_balloon", -0.02f, 0.0f, 1.02f, 1.0f, platform::Color::Clear());
  SkyPatch(balloon, "balloon", 0.975f, 0.55f, 1.02f, 0.6f, platform::Color::FromBytes(230, 90, 80));
  SkyPatch(balloon, "basket", 0.99f, 0.53f, 1.005f, 0.545f, platform::Color::FromBytes(120, 80, 50));
  // Build picks from this array by index, so the order matters. Each decoration hangs under one
  // clear parent, which lets a single SetActive switch all of its patches.
  piece->skyObjectsInOrder = {clouds, birds, balloon};
  // The street under the ground floor.
  platform::SceneObject* ground =
      SkyPatch(root, "ground", -kStreetReach, -0.2f, 1.0f + kStreetReach, 0.0f, platform::Color::FromBytes(96, 150, 72));
  SkyPatch(ground, "road", 0.0f, 0.35f, 1.0f, 0.7f, platform::Color::FromBytes(120, 118, 112));
  SkyPatch(ground, "line", 0.0f, 0.5f, 1.0f, 0.55f, platform::Color::FromBytes(230, 226, 200));
  piece->groundObjects = ground;
  // The facade: a storey a floor high, with a lintel and lit windows.
  platform::SceneObject* facade = SkyPatch(root, "facade", 0.0f, 0.0f, 1.0f, 1.0f, platform::Color::FromBytes(122, 92, 78));
  // Heights are fractions of the whole piece, so a storey takes one third. Storey 1 starts at
  // 0.333, with its windows from 0.433 to 0.603 and its lintel from 0.633 to 0.648.
  for (int storey = 0; storey < 3; ++storey) {
    const float y = storey / 3.0f;
    SkyPatch(facade, "lintel", 0.0f, y + 0.3f, 1.0f, y + 0.315f, platform::Color::FromBytes(92, 66, 56));
    for (float x : {0.1f, 0.35f, 0.6f, 0.85f}) {
      SkyPatch(facade, "window", x - 0.05f, y + 0.1f, x + 0.05f, y + 0.27f, platform::Color::FromBytes(250, 226, 150));
    }
  }
  // Each piece carries its own two scroll moves, downwards by one or by two storeys. PlayMoves
  // chooses between them by id, so a piece without them would stay behind while the others scroll.
  OrlunVM::AddMove(root, OrlunVM::kMoveFloorElevator, {0.0f, -kStorey, 0.0f});
  OrlunVM::AddMove(root, OrlunVM::kMoveTwoFloorsElevator, {0.0f, -2.0f * kStorey, 0.0f});
  return piece;
}

OrlunBackgroundPieceVM::OrlunBackgroundPieceVM() = default;
OrlunBackgroundPieceVM::~OrlunBackgroundPieceVM() = default;

void OrlunBackgroundPieceVM::Init(OrlunManagerOffice* office) {
  orlunManagerOffice = office;
  backgroundTap = std::make_unique<ThrottleCallback>(
      [] { EventBus::Instance().Publish(std::make_shared<OrlunChannel::BackgroundTapped>()); }, "BackgroundTapped");
  backgroundTap->throttleTime = 1.0f;
}

// A click that comes before Init finds no throttle and does nothing.
void OrlunBackgroundPieceVM::OnPointerClick(platform::PointerEventData&) {
  if (backgroundTap) backgroundTap->Trigger();
}

// Gives the piece its floor numbers and switches its parts to suit. It doesn't move the piece, so
// it can be run again when a piece is reused; the caller does the positioning.
void OrlunBackgroundPieceVM::Build(int b) {
  myBottomFloor = b;
  GetSceneObject()->SetName("BackPiece_" + std::to_string(b) + "-" + std::to_string(FloorAbove(b, floorsHeight - 1)) + "_");
  if (groundObjects != nullptr) groundObjects->SetActive(b <= floorsHeight);
  // The decoration changes with every three floors: bottom floor 4 gives k = 1 and clouds, 7 gives
  // 2 and birds, 10 gives 0 and the balloon. A piece starting at floor 3 or lower shows the street
  // and no decoration.
  const int k = (b / 3) % 3;
  const int shown = k == 1 ? 0 : k == 2 ? 1 : 2;
  for (int i = 0; i < 3; ++i) {
    if (skyObjectsInOrder[i] != nullptr) skyObjectsInOrder[i]->SetActive(b > floorsHeight && i == shown);
  }
}

// With three storeys and no floors kept below, a piece starting at floor 1 ends at 3 and becomes
// recyclable once the current floor is 4.
bool OrlunBackgroundPieceVM::CanBeRecycled(int currentFloor) const {
  return FloorAbove(myBottomFloor, floorsHeight - 1) < FloorAbove(currentFloor, -floosVisibleBelowCurrent);
}

OrlunBackgroundVM* OrlunBackgroundVM::CreateBackground(platform::SceneObject* parent, int slots) {
  platform::SceneObject* root = platform::CreateUiObject("OrlunBackground", parent);
  platform::RectTransform::Of(root)->SetSizeDelta({kWidth, kStorey});
  auto* view = root->AddComponent<OrlunBackgroundVM>();
  // Slots stand one full piece apart, so neighbouring pieces meet without a gap: slot 0 at height
  // 0, slot 1 three storeys up.
  for (int i = 0; i < slots; ++i) {
    view->slotPositions.push_back(
        AddSlotPosition(root, "back_piece_" + std::to_string(i), kPieceSlot, {kWidth, kStorey}, {0.0f, i * 3 * kStorey}));
  }
  return view;
}

// The outer object holds the place and the stretched child holds the Slot. RecycleBottomToTop
// reads the outer object's position, which stays put while the pieces scroll.
platform::SceneObject* OrlunBackgroundVM::AddSlotPosition(platform::SceneObject* background, const std::string& name,
                                                          const char* slotName, platform::Vector2 size, platform::Vector2 at) {
  platform::SceneObject* position = platform::CreateUiObject(name, background);
  auto* rt = platform::RectTransform::Of(position);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(at);
  platform::SceneObject* slot = platform::CreateUiObject(slotName, position);
  platform::RectTransform::Of(slot)->Stretch();
  slot->AddComponent<Slot>(std::vector<std::string>{slotName});
  return position;
}

// Publishes one attach request per slot position. The callback holds onPiece by reference, which
// relies on it running before Publish returns. A prefab without the piece component is logged and
// passed over, so there may be fewer pieces than slot positions.
void OrlunBackgroundVM::AttachPieces(const char* pieceTemplate, const char* slotName, const char* missingMessage,
                                     const std::function<void(OrlunBackgroundPieceVM*)>& onPiece) {
  const std::string path = std::string(OrlunVM::kFloorFeature) + "/default/" + pieceTemplate;
  platform::SceneObject* prototype = platform::TemplateRegistry::Prototype(path);
  for (platform::SceneObject* position : slotPositions) {
    EventBus::Instance().Publish(SlotChannel::AttachPrefab(
        prototype, slotName,
        [&onPiece, missingMessage](platform::SceneObject* attached) {
          auto* piece = attached->GetComponent<OrlunBackgroundPieceVM>();
          if (piece == nullptr) {
            Logger::Error(missingMessage);
            return;
          }
          GameObjectHelper::ResetLocalPositionScaleRotation(attached, false);
          onPiece(piece);
        },
        position, false));
  }
}

void OrlunBackgroundVM::Start() {
  QFBehaviour::Start();
  auto& bus = EventBus::Instance();
  bus.AddListener<StickyChannel::ProviderRequestAsync<OrlunManagerOffice>>(
      this, [this](StickyChannel::ProviderRequestAsync<OrlunManagerOffice>& e) { orlunManagerOffice = e.Instance(); });
  bus.AddListener<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<DashboardEventsManager>& e) { dashboardEventsManager = e.Instance(); });
  StartRoutine(StartWhenTyped());
}

platform::Routine OrlunBackgroundVM::StartWhenTyped() {
  // The Orlun view sets the type as it starts, so the type is read a frame later.
  co_await platform::NextFrame();
  co_await platform::Until([this] { return orlunManagerOffice != nullptr; });
  // Only the variant of the Orlun's type runs; the others switch themselves off.
  if (orlunManagerOffice->currentOrlunType != validOrlunType()) {
    GetSceneObject()->SetActive(false);
    co_return;
  }
  // The pieces are built before the listeners exist, so an elevator event can't scroll a
  // half-built stack.
  Init();
  AddListeners();
}

void OrlunBackgroundVM::OnDestroy() { pieces.clear(); }

std::vector<platform::TweenAnimation*> OrlunBackgroundVM::Moves(std::string_view id) const {
  std::vector<platform::TweenAnimation*> moves;
  for (OrlunBackgroundPieceVM* piece : pieces) {
    for (auto* move : piece->GetSceneObject()->GetComponentsInChildren<platform::TweenAnimation>()) {
      if (move->id == id && move->Enabled()) moves.push_back(move);
    }
  }
  return moves;
}

// Inserting every move at time 0 makes the pieces scroll as one, and the appended callback runs
// only after the longest move has ended.
void OrlunBackgroundVM::PlayMoves(std::string_view id, std::function<void()> after) {
  platform::Sequence sequence = platform::TweenSystem::Current().CreateSequence();
  for (platform::TweenAnimation* move : Moves(id)) {
    // A move still running from the previous climb is stopped first, so that two tweens don't pull
    // the same piece.
    if (platform::Tween running = move->GetTween()) running.Kill(false);
    sequence.Insert(0.0f, move->CreateTween());
  }
  if (after) sequence.AppendCallback(std::move(after));
  sequence.SetTarget(this);
  sequence.Play();
}

// Runs once: with pieces present it returns at once. The layout uses the round known when the
// pieces are built; until a tournament model supplies one, currentRound keeps its initial 1.
void OrlunBackgroundVM::Init() {
  if (!pieces.empty()) return;
  EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<BaseTournamentManager>& e) {
        auto* manager = dynamic_cast<OrlunTournamentManager*>(e.Instance());
        if (manager != nullptr && manager->modelAsOrlun() != nullptr) currentRound = manager->modelAsOrlun()->GetRoundNumber();
      });
  try {
    AttachPieces(kPieceTemplate, kPieceSlot, "BackgroundPiece prefab does not have OrlunBackgroundPieceVM !",
                 [this](OrlunBackgroundPieceVM* piece) { pieces.push_back(piece); });
    if (pieces.empty()) {
      Logger::Error("No pieces were generated, abort");
      return;
    }
    const int h = pieces.front()->floorsHeight;
    // Number of floors the current one lies above the bottom of its piece. Round 5 gives 1, so the
    // first piece starts at floor 4 and the second at 7. Adding h before the second remainder
    // keeps the result within 0 to h - 1 for rounds below 1 too.
    scrollsDownNeeded = ((currentRound - 1) % h + h) % h;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      pieces[i]->Init(orlunManagerOffice);
      pieces[i]->Build(FloorAbove(currentRound - scrollsDownNeeded, static_cast<int>(i) * h));
    }
    // Jumps the one-floor move to its end once per surplus floor, so the stack starts where
    // scrolling would have brought it. For round 5 one jump puts floor 5 behind the first slot.
    for (int s = 0; s < scrollsDownNeeded; ++s) {
      for (platform::TweenAnimation* move : Moves(OrlunVM::kMoveFloorElevator)) {
        if (platform::Tween running = move->GetTween()) running.Kill(false);
        move->CreateTween().Complete();
      }
    }
  } catch (const std::exception& error) {
    Logger::Error(std::string("Orlun background: ") + error.what());
  }
}

// At the top position the work is split: BuildLastFloor scrolls without recycling, and
// StartElevatorUp only recycles after a matching wait. At other positions StartElevatorUp does
// both, so currentRound isn't advanced twice for one climb.
void OrlunBackgroundVM::AddListeners() {
  if (listenersAdded_) return;
  listenersAdded_ = true;
  auto& bus = EventBus::Instance();
  auto top = [this] {
    return orlunManagerOffice != nullptr &&
           orlunManagerOffice->orlunPositionOnScreen == OrlunManagerOffice::OrlunPositionOnScreen::Top;
  };
  bus.AddListener<OrlunChannel::BuildLastFloor>(this, [this, top](OrlunChannel::BuildLastFloor&) {
    if (top()) StartLevelUpAnimation(false);
  });
  bus.AddListener<OrlunChannel::StartElevatorUp>(this, [this, top](OrlunChannel::StartElevatorUp&) {
    if (top()) {
      FakeLevelUpAnimation(true);
    } else {
      StartLevelUpAnimation(true);
    }
  });
}

void OrlunBackgroundVM::StartLevelUpAnimation(bool recycle) {
  try {
    // The round changes before the scroll starts, because the recycling at its end reads it. With
    // the elevator event active it rises by two, from 3 to 5, and the two-storey move is played to
    // match.
    currentRound = FloorAbove(currentRound, 1);
    std::string id = OrlunVM::kMoveFloorElevator;
    if (dashboardEventsManager != nullptr && dashboardEventsManager->IsEventActive(OrlunVM::kElevatorEvent)) {
      currentRound = FloorAbove(currentRound, 1);
      id = OrlunVM::kMoveTwoFloorsElevator;
    }
    PlayMoves(id, recycle ? std::function<void()>([this] { RecycleBottomToTop(); }) : nullptr);
  } catch (const std::exception& error) {
    Logger::Error(std::string("Orlun background: ") + error.what());
  }
}

// Moves nothing and leaves currentRound alone. It waits as long as the front piece's one-floor
// move lasts, or not at all if there is none, and then recycles.
void OrlunBackgroundVM::FakeLevelUpAnimation(bool recycle) {
  if (pieces.empty()) return;
  float wait = 0.0f;
  for (auto* move : pieces.front()->GetSceneObject()->GetComponentsInChildren<platform::TweenAnimation>()) {
    if (move->id == OrlunVM::kMoveFloorElevator && move->Enabled()) {
      wait = move->duration;
      break;
    }
  }
  DelayedCall(wait, [this, recycle] {
    if (recycle) RecycleBottomToTop();
  });
}

// Takes the front piece if its top floor lies below the limit, and otherwise changes nothing. One
// call moves at most one piece.
void OrlunBackgroundVM::RecycleBottomToTop() {
  try {
    if (pieces.empty() || slotPositions.empty()) return;
    OrlunBackgroundPieceVM* bottom = pieces.front();
    // Near the highest floor the numbers stop there: no piece goes above it.
    const int top = FloorAbove(bottom->myBottomFloor, bottom->floorsHeight - 1);
    const int limit = FloorAbove(currentRound, -bottom->floosVisibleBelowCurrent);
    if (top >= limit) return;
    // Rotating the list keeps the lowest remaining piece in front, where the next call looks for
    // it.
    pieces.erase(pieces.begin());
    pieces.push_back(bottom);
    // Zero when the piece was left behind by exactly one floor, negative when the climb went
    // further. Leaving floors 1 to 3 for round 4 gives 0 and a new bottom floor of 4 + 0 + 3 = 7;
    // a jump to round 5 gives -1 and again 7.
    const int a = top + 1 - limit;
    bottom->Build(FloorAbove(currentRound, a + bottom->floorsHeight));
    platform::SceneObject* object = bottom->GetSceneObject();
    const platform::Vector3 last = slotPositions.back()->GetTransform().Position();
    object->GetTransform().SetPosition({last.x, last.y, object->GetTransform().Position().z});
    // The last slot fits only when a is 0. After the jump to round 5 the other pieces stand one
    // storey lower, so this one is lowered by one storey too, or a gap would open between them.
    if (a != 0) {
      const float height = platform::RectTransform::Of(object)->Size().y;
      platform::Vector3 local = object->GetTransform().LocalPosition();
      local.y += static_cast<float>(a) * std::nearbyint(height / static_cast<float>(bottom->floorsHeight));
      object->GetTransform().SetLocalPosition(local);
    }
  } catch (const std::exception& error) {
    Logger::Error(std::string("Orlun background: ") + error.what());
  }
}

}  // namespace Quenfold
