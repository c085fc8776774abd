/*
 * Builds a night street whose sky, trees, moon and clouds can slide sideways by different amounts
 * while the ground stays put. Each piece is created whole, with its layers as named children; Init
 * attaches the pieces, and ParseLayers then takes those children out and gathers them under one
 * holder per layer. From then on StartElevatorUp moves the parts listed in customLayers by their
 * layer's share of pieceWidth, and RecycleLayers sends a part that has left on the left to the end
 * of its row. The same event may also start one extra animation chosen by the player's round.
 */
#include "orlun_view/floors/orlun_background_trick_or_treat_vm.h"

#include <cmath>
#include <string>
#include <vector>

#include "basement/storage/basement_player_storage.h"
#include "core/bus/event_bus.h"
#include "core/util/logger.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/insertable.h"
#include "orlun/orlun_channel.h"
#include "orlun_view/floors/orlun_floor_art.h"
#include "orlun_view/floors/orlun_vm.h"
#include "platform/animation/transform_tweens.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/rect_transform.h"
#include "ui/widgets/animation_helper.h"

namespace Quenfold {

namespace {

constexpr float kTreatStorey = OrlunFloorArt::kFloorHeight;
constexpr float kTreatWidth = OrlunFloorArt::kFloorWidth;
// ParseLayers creates the holders in this order and puts each new one after the earlier ones, so
// this is also their stacking order from back to front.
constexpr OrlunBackgroundTrickOrTreatVM::LayerName kLayers[] = {
    OrlunBackgroundTrickOrTreatVM::LayerName::SkyAndStars, OrlunBackgroundTrickOrTreatVM::LayerName::Trees,
    OrlunBackgroundTrickOrTreatVM::LayerName::Moon, OrlunBackgroundTrickOrTreatVM::LayerName::Clouds};

constexpr auto TreatRect = &OrlunFloorArt::Patch;

// Makes an invisible full-size container named after the layer, the name ParseLayers later
// searches for.
platform::SceneObject* Layer(platform::SceneObject* piece, OrlunBackgroundTrickOrTreatVM::LayerName layer) {
  platform::SceneObject* object =
      TreatRect(piece, OrlunBackgroundTrickOrTreatVM::LayerNameOf(layer), 0.0f, 0.0f, 1.0f, 1.0f, platform::Color::Clear());
  return object;
}

// A round shape from stacked bars, centred at (x, y) with radius r (fractions of the parent).
void Disc(platform::SceneObject* parent, float x, float y, float r, float aspect, platform::Color color) {
  constexpr int kBars = 9;
  for (int i = 0; i < kBars; ++i) {
    // t is the middle of bar i on a scale of -1 to 1: -8/9 for the first, 0 for the fifth, 8/9 for
    // the last. It stays inside that range, so the root is real, and the half width peaks at r in
    // the middle bar.
    const float t = -1.0f + (2.0f * static_cast<float>(i) + 1.0f) / kBars;
    const float half = r * std::sqrt(1.0f - t * t);
    // A bar is 2/9 high on that scale, so nine fill the disc without gaps; aspect turns the radius
    // from a fraction of the width into one of the height.
    const float y0 = y + r * aspect * (t - 1.0f / kBars);
    TreatRect(parent, "disc", x - half, y0, x + half, y0 + 2.0f * r * aspect / kBars, color);
  }
}

[[maybe_unused]] const bool orlunBackgroundTrickOrTreatVmRegistered = [] {
  RuntimeFeatureBundle::InBuild()->AddTemplate(OrlunVM::kFloorFeature, "default", OrlunBackgroundTrickOrTreatVM::kPieceTemplate,
                                               [](platform::SceneObject* parent) {
                                                 return OrlunBackgroundPieceTrickOrTreatVM::CreatePieceObject(parent, kTreatWidth)
                                                     ->GetSceneObject();
                                               });
  return true;
}();

}  // namespace

const char* OrlunBackgroundTrickOrTreatVM::LayerNameOf(LayerName layer) {
  switch (layer) {
    case LayerName::SkyAndStars: return "SkyAndStars";
    case LayerName::Trees: return "Trees";
    case LayerName::Moon: return "Moon";
    case LayerName::Clouds: return "Clouds";
  }
  return "";
}

OrlunBackgroundPieceTrickOrTreatVM* OrlunBackgroundPieceTrickOrTreatVM::CreatePieceObject(platform::SceneObject* parent,
                                                                                          float width) {
  platform::SceneObject* root = platform::CreateUiObject(OrlunBackgroundTrickOrTreatVM::kPieceTemplate, parent);
  root->AddComponent<Insertable>(std::vector<std::string>{OrlunBackgroundTrickOrTreatVM::kPieceSlot});
  auto* rt = platform::RectTransform::Of(root);
  // Three storeys tall with the street in the lowest: the middle of that storey is half a storey
  // out of three, the 1/6 used as the pivot.
  rt->SetSizeDelta({width, 3.0f * kTreatStorey});
  // The piece's street level stands behind the house of its slot.
  rt->SetPivot({0.5f, 1.0f / 6.0f});
  auto* piece = root->AddComponent<OrlunBackgroundPieceTrickOrTreatVM>();
  using L = OrlunBackgroundTrickOrTreatVM::LayerName;
  platform::SceneObject* sky = Layer(root, L::SkyAndStars);
  TreatRect(sky, "night", 0.0f, 0.0f, 1.0f, 1.0f, platform::Color::FromBytes(28, 24, 62));
  TreatRect(sky, "dusk", 0.0f, 0.0f, 1.0f, 0.25f, platform::Color::FromBytes(70, 40, 86));
  for (int i = 0; i < 14; ++i) {
    const float x = 0.03f + 0.07f * static_cast<float>(i);
    // The multiplier 7 shares no factor with 13, so the first thirteen stars get thirteen
    // different heights from 0.45 to 0.87, starting 0.45, 0.695, 0.485, and the last returns to
    // 0.45.
    const float y = 0.45f + 0.035f * static_cast<float>((i * 7) % 13);
    TreatRect(sky, "star", x, y, x + 0.006f, y + 0.004f, platform::Color::FromBytes(255, 250, 210));
  }
  platform::SceneObject* moon = Layer(root, L::Moon);
  Disc(moon, 0.78f, 0.82f, 0.07f, static_cast<float>(width) / (3.0f * kTreatStorey), platform::Color::FromBytes(250, 236, 180));
  platform::SceneObject* trees = Layer(root, L::Trees);
  for (float x : {0.02f, 0.3f, 0.62f, 0.88f}) {
    TreatRect(trees, "trunk", x + 0.035f, 0.12f, x + 0.05f, 0.2f, platform::Color::FromBytes(22, 18, 30));
    for (int k = 0; k < 4; ++k) {
      const float w = 0.05f - 0.011f * static_cast<float>(k);
      TreatRect(trees, "crown", x + 0.042f - w, 0.18f + 0.03f * static_cast<float>(k), x + 0.042f + w,
           0.215f + 0.03f * static_cast<float>(k), platform::Color::FromBytes(16, 30, 34));
    }
  }
  platform::SceneObject* clouds = Layer(root, L::Clouds);
  for (float x : {0.1f, 0.55f}) {
    TreatRect(clouds, "cloud", x, 0.7f, x + 0.22f, 0.72f, platform::Color{0.55f, 0.52f, 0.7f, 0.6f});
    TreatRect(clouds, "cloud", x + 0.05f, 0.715f, x + 0.16f, 0.735f, platform::Color{0.55f, 0.52f, 0.7f, 0.6f});
  }
  // The street itself does not slide.
  TreatRect(root, "pavement", -0.02f, 0.1f, 1.02f, 0.14f, platform::Color::FromBytes(64, 58, 70));
  TreatRect(root, "road", -0.02f, 0.0f, 1.02f, 0.1f, platform::Color::FromBytes(40, 36, 46));
  return piece;
}

OrlunBackgroundTrickOrTreatVM* OrlunBackgroundTrickOrTreatVM::CreateBackground(platform::SceneObject* parent, int slots) {
  platform::SceneObject* root = platform::CreateUiObject("OrlunBackgroundTrickOrTreat", parent);
  platform::RectTransform::Of(root)->SetSizeDelta({kTreatWidth, kTreatStorey});
  auto* view = root->AddComponent<OrlunBackgroundTrickOrTreatVM>();
  for (int i = 0; i < slots; ++i) {
    view->slotPositions.push_back(AddSlotPosition(root, std::string(kPieceSlot) + "_" + std::to_string(i), kPieceSlot,
                                                  {kTreatWidth, kTreatStorey}, {static_cast<float>(i) * kTreatWidth, 0.0f}));
  }
  return view;
}

void OrlunBackgroundTrickOrTreatVM::Init() {
  if (!pieces.empty()) return;
  AttachPieces(kPieceTemplate, kPieceSlot, "BackgroundPieceTrickOrTreat prefab does not have OrlunBackgroundPieceVM !",
               [this](OrlunBackgroundPieceVM* piece) {
                 // The first piece sets the width that sliding and recycling use for all of them,
                 // so the pieces must be equally wide.
                 if (pieces.empty()) pieceWidth = platform::RectTransform::Of(piece->GetSceneObject())->Size().x;
                 pieces.push_back(piece);
               });
  if (pieces.empty()) {
    Logger::Error("No pieces were generated, abort");
    return;
  }
  ParseLayers();
}

void OrlunBackgroundTrickOrTreatVM::ParseLayers() {
  platform::SceneObject* self = GetSceneObject();
  for (LayerName layer : kLayers) {
    // The new holder is counted too: with three slots the first holder makes four children and
    // goes to index 2, ahead of the last slot.
    platform::SceneObject* holder = platform::CreateUiObject(LayerNameOf(layer), self);
    // Drawn behind the background's last child, as the layers are in the street's pictures.
    holder->SetSiblingIndex(static_cast<int>(self->ChildCount()) - 2);
    // With the holder at the background's origin, RecycleLayers can compare the parts' local x
    // with pieceWidth directly.
    holder->GetTransform().ResetLocal();
    for (OrlunBackgroundPieceVM* piece : pieces) {
      platform::SceneObject* part = piece->GetSceneObject()->Find(LayerNameOf(layer));
      if (part == nullptr) continue;
      part->SetParent(holder, true);
      // Filled in the order of pieces, so with those running left to right the front of the list
      // is the leftmost part, as RecycleLayers expects.
      customLayers[layer].push_back(&part->GetTransform());
    }
  }
}

void OrlunBackgroundTrickOrTreatVM::AddListeners() {
  if (listenersAdded_) return;
  listenersAdded_ = true;
  EventBus::Instance().AddListener<OrlunChannel::StartElevatorUp>(this, [this](OrlunChannel::StartElevatorUp&) {
    AnimateLayers();
    AnimateExtras();
  });
}

void OrlunBackgroundTrickOrTreatVM::AnimateLayers() {
  platform::Sequence sequence = platform::TweenSystem::Current().CreateSequence();
  for (auto& [layer, transforms] : customLayers) {
    const float share = parallaxPercentages[layer];
    if (share == 0.0f) continue;
    for (platform::Transform* transform : transforms) {
      // Inserting at time 0 makes the layers move together rather than one after another; the
      // target is relative, so each ride continues from where the last one ended.
      sequence.Insert(0.0f, platform::LocalMoveX(*transform, -share * pieceWidth, animationDuration)
                                .SetRelative()
                                .SetEase(platform::Ease::Linear));
    }
  }
  sequence.AppendCallback([this] { RecycleLayers(); });
  sequence.SetTarget(this);
  sequence.Play();
}

void OrlunBackgroundTrickOrTreatVM::RecycleLayers() {
  for (auto& [layer, transforms] : customLayers) {
    if (transforms.empty()) continue;
    platform::Transform* first = transforms.front();
    platform::Vector3 at = first->LocalPosition();
    // At a share of 0.5 the front part gets to -pieceWidth after two rides. With three pieces it
    // then jumps 3 widths to 2, right behind the parts at 0 and 1. One part per layer is moved per
    // call, so a share above 1 would outrun it.
    if (at.x > -pieceWidth) continue;
    transforms.erase(transforms.begin());
    transforms.push_back(first);
    at.x += pieceWidth * static_cast<float>(pieces.size());
    first->SetLocalPosition(at);
  }
}

void OrlunBackgroundTrickOrTreatVM::AnimateExtras() {
  if (extraAnimatedObjects.empty() || !BasementPlayerStorage::HasInstance()) return;
  const int floor = BasementPlayerStorage::Instance().round;
  // The first entry whose divisor fits ends the search, so the list order is the priority: on
  // floor 12 with divisors 5, 4, 3 the entry for 4 plays and the one for 3 is not reached. Floor 0
  // fits the first positive divisor.
  for (const ExtraAnimatedObject& extra : extraAnimatedObjects) {
    // A divisor of 0 or less divides nothing.
    if (extra.appearsOnFloorDivisibleBy <= 0 || floor % extra.appearsOnFloorDivisibleBy != 0) continue;
    if (extra.go != nullptr) AnimationHelper::StartAllAnimationsInChildren(extra.go, kSpooky);
    return;
  }
}

}  // namespace Quenfold
