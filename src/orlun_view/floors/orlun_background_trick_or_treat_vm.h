#pragma once

#include <map>
#include <vector>

#include "orlun_view/floors/orlun_background_vm.h"

namespace platform {
class Transform;
}

namespace Quenfold {

// A stretch of the night street behind one house; its layers slide at their own pace.
class OrlunBackgroundPieceTrickOrTreatVM : public OrlunBackgroundPieceVM {
 public:
  static OrlunBackgroundPieceTrickOrTreatVM* CreatePieceObject(platform::SceneObject* parent, float width);
  void Build(int bottomFloor) override { myBottomFloor = bottomFloor; }
};

// The trick-or-treat street: when the player moves on to the next house, sky, moon, trees and
// clouds slide by different shares of a piece's width, and a layer piece that left on the left
// comes back on the right. Some spooky extras play on the floors their divisor divides.
class OrlunBackgroundTrickOrTreatVM : public OrlunBackgroundVM {
 public:
  enum class LayerName { SkyAndStars = 0, Trees = 1, Moon = 2, Clouds = 3 };
  struct ExtraAnimatedObject {
    platform::SceneObject* go = nullptr;
    int appearsOnFloorDivisibleBy = 1;
  };
  static constexpr const char* kPieceTemplate = "BackgroundPieceTrickOrTreat";
  static constexpr const char* kPieceSlot = "back_piece_trick_or_treat";
  static constexpr const char* kSpooky = "SPOOKY";

  static const char* LayerNameOf(LayerName layer);
  // `slots` piece positions side by side, the first behind the current house.
  static OrlunBackgroundTrickOrTreatVM* CreateBackground(platform::SceneObject* parent, int slots = 3);

  OrlunType validOrlunType() const override { return OrlunType::TrickOrTreat; }
  void Init() override;
  void AddListeners() override;
  // Moves the first transform of each layer that has left the street to its far end.
  void RecycleLayers();
  // Plays "SPOOKY" on the first extra whose divisor divides the basement's floor.
  void AnimateExtras();

  float animationDuration = 4.0f;
  std::vector<ExtraAnimatedObject> extraAnimatedObjects;
  std::map<LayerName, float> parallaxPercentages{
      {LayerName::SkyAndStars, 0.03f}, {LayerName::Trees, 0.3f}, {LayerName::Moon, 0.05f}, {LayerName::Clouds, 0.5f}};
  float pieceWidth = 0.0f;
  std::map<LayerName, std::vector<platform::Transform*>> customLayers;

 private:
  void ParseLayers();
  void AnimateLayers();
};

}  // namespace Quenfold
