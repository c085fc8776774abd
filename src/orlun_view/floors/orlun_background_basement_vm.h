#pragma once

#include "orlun_view/floors/orlun_background_vm.h"

namespace Quenfold {

// A storey of the rock and pipes around the basement's floors.
class OrlunBackgroundPieceBasementVM : public OrlunBackgroundPieceVM {
 public:
  static OrlunBackgroundPieceBasementVM* CreatePieceObject(platform::SceneObject* parent);
  void Build(int bottomFloor) override { myBottomFloor = bottomFloor; }
};

// The background of the basement: it rises as the player goes down, and the piece that left the
// top comes back at the bottom.
class OrlunBackgroundBasementVM : public OrlunBackgroundVM {
 public:
  static constexpr const char* kPieceTemplate = "BackgroundPieceBasement";
  static constexpr const char* kPieceSlot = "back_piece_basement";

  // `slots` piece positions, bottom first, the top one behind the current floor.
  static OrlunBackgroundBasementVM* CreateBackground(platform::SceneObject* parent, int slots = 3);

  OrlunType validOrlunType() const override { return OrlunType::Basement; }
  void Init() override;
  void AddListeners() override;
  void RecycleTopToBottom();
};

}  // namespace Quenfold
