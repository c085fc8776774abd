/*
 * Builds the basement's backdrop as a column of storey-high pieces and keeps it going with a fixed
 * number of them. CreateBackground lays out the slots, Init fills them with pieces made from the
 * registered template, and AddListeners makes each BuildLastFloor event play the pieces' upward
 * move. When the move is over, RecycleTopToBottom puts the top piece back into the lowest
 * position. Both slotPositions and pieces must run from bottom to top for this to hold.
 */
#include "orlun_view/floors/orlun_background_basement_vm.h"

#include <exception>
#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/util/logger.h"
#include "orlun/orlun_channel.h"
#include "orlun_view/floors/orlun_floor_art.h"
#include "orlun_view/floors/orlun_vm.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/insertable.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"

namespace Quenfold {

namespace {

constexpr float kBasementStorey = OrlunFloorArt::kFloorHeight;
constexpr float kBasementWidth = OrlunFloorArt::kFloorWidth;

constexpr auto BasementRect = &OrlunFloorArt::Patch;

// The bool is only a carrier: its initializer registers the piece template during static
// initialization, so that Init can ask for it by name later.
[[maybe_unused]] const bool orlunBackgroundBasementVmRegistered = [] {
  RuntimeFeatureBundle::InBuild()->AddTemplate(OrlunVM::kFloorFeature, "default", OrlunBackgroundBasementVM::kPieceTemplate,
                                               [](platform::SceneObject* parent) {
                                                 return OrlunBackgroundPieceBasementVM::CreatePieceObject(parent)->GetSceneObject();
                                               });
  return true;
}();

}  // namespace

OrlunBackgroundPieceBasementVM* OrlunBackgroundPieceBasementVM::CreatePieceObject(platform::SceneObject* parent) {
  platform::SceneObject* root = platform::CreateUiObject(OrlunBackgroundBasementVM::kPieceTemplate, parent);
  root->AddComponent<Insertable>(std::vector<std::string>{OrlunBackgroundBasementVM::kPieceSlot});
  platform::RectTransform::Of(root)->SetSizeDelta({kBasementWidth + 160.0f, kBasementStorey});
  auto* piece = root->AddComponent<OrlunBackgroundPieceBasementVM>();
  // Packed earth with stones, a pipe run along each storey and a caged lamp.
  platform::SceneObject* rock = BasementRect(root, "rock", 0.0f, 0.0f, 1.0f, 1.0f, platform::Color::FromBytes(58, 48, 44));
  // (i * 5) % 3 runs 0, 2, 1 over and over, so the nine stones sit at heights 0.12, 0.66 and 0.39
  // in turn while x steps evenly from 0.04 to 0.92.
  for (int i = 0; i < 9; ++i) {
    const float x = 0.04f + 0.11f * static_cast<float>(i);
    const float y = 0.12f + 0.27f * static_cast<float>((i * 5) % 3);
    BasementRect(rock, "stone", x, y, x + 0.05f, y + 0.07f, platform::Color::FromBytes(76, 64, 58));
  }
  BasementRect(rock, "pipe", 0.0f, 0.82f, 1.0f, 0.86f, platform::Color::FromBytes(120, 98, 70));
  for (float x : {0.08f, 0.5f, 0.92f}) BasementRect(rock, "joint", x - 0.012f, 0.81f, x + 0.012f, 0.87f, platform::Color::FromBytes(150, 124, 84));
  BasementRect(rock, "lamp", 0.02f, 0.6f, 0.05f, 0.68f, platform::Color::FromBytes(250, 210, 120));
  BasementRect(rock, "lamp", 0.95f, 0.6f, 0.98f, 0.68f, platform::Color::FromBytes(250, 210, 120));
  // The listener in AddListeners plays the move by this name; its length of one storey must match
  // the slot spacing, or a recycled piece would leave a gap or overlap.
  OrlunVM::AddMove(root, OrlunVM::kMoveFloorBasement, {0.0f, kBasementStorey, 0.0f});
  return piece;
}

OrlunBackgroundBasementVM* OrlunBackgroundBasementVM::CreateBackground(platform::SceneObject* parent, int slots) {
  platform::SceneObject* root = platform::CreateUiObject("OrlunBackgroundBasement", parent);
  platform::RectTransform::Of(root)->SetSizeDelta({kBasementWidth, kBasementStorey});
  auto* view = root->AddComponent<OrlunBackgroundBasementVM>();
  for (int i = 0; i < slots; ++i) {
    // Three slots give heights of -2, -1 and 0 storeys, so the last slot is level with the
    // background's own origin.
    view->slotPositions.push_back(AddSlotPosition(root, std::string(kPieceSlot) + "_" + std::to_string(i), kPieceSlot,
                                                  {kBasementWidth, kBasementStorey}, {0.0f, static_cast<float>(i - slots + 1) * kBasementStorey}));
  }
  return view;
}

void OrlunBackgroundBasementVM::Init() {
  if (!pieces.empty()) return;
  AttachPieces(kPieceTemplate, kPieceSlot, "BackgroundPieceBasement prefab does not have OrlunBackgroundPieceVM !",
               [this](OrlunBackgroundPieceVM* piece) { pieces.push_back(piece); });
  if (pieces.empty()) Logger::Error("No pieces were generated, abort");
}

void OrlunBackgroundBasementVM::AddListeners() {
  // A second subscription would play the move and recycle twice for one floor.
  if (listenersAdded_) return;
  listenersAdded_ = true;
  EventBus::Instance().AddListener<OrlunChannel::BuildLastFloor>(this, [this](OrlunChannel::BuildLastFloor&) {
    try {
      PlayMoves(OrlunVM::kMoveFloorBasement, [this] { RecycleTopToBottom(); });
    } catch (const std::exception& error) {
      Logger::Error(std::string("Orlun basement background: ") + error.what());
    }
  });
}

// With pieces A, B, C from the bottom, one move leaves C a storey above the top slot; the list
// becomes C, A, B, and C takes the first slot's x and y but keeps its own z.
void OrlunBackgroundBasementVM::RecycleTopToBottom() {
  if (pieces.empty() || slotPositions.empty()) return;
  OrlunBackgroundPieceVM* top = pieces.back();
  pieces.pop_back();
  pieces.insert(pieces.begin(), top);
  platform::Transform& transform = top->GetSceneObject()->GetTransform();
  const platform::Vector3 first = slotPositions.front()->GetTransform().Position();
  transform.SetPosition({first.x, first.y, transform.Position().z});
}

}  // namespace Quenfold
