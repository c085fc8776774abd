#pragma once

#include "orlun_view/game_screen/game_orlun_board_v2.h"

namespace Quenfold {

namespace BoardV2 {

// The round driver of the debug game screen: the same round on the debug board with the
// detective-magic behaviour forced on, started without the pre-game screens, the basement battery,
// the banner, the unboxing and the toasts.
class DebugGameOrlunBoardV2 : public GameOrlunBoardV2 {
 public:
  static constexpr const char* kDebugBoardTemplate = "DebugSolitaireBoard";

  void InitSolitaireBoard(Player* player) override;
  platform::SceneObject* GetBoardPrefabCopy() override;
  void CustomInAnimationFinished() override;
  void AtTournamentStartTransitionComplete() override;
};

}  // namespace BoardV2

}  // namespace Quenfold
