#pragma once

#include "core/base/qf_behaviour.h"

namespace platform {
class Text;
}

namespace Quenfold {

class OrlunScoreQFModule;
class RuntimeFeatureBundle;
class PlayerStorageOrlunBase;

// Tells the player what the run becomes after giving up: floor, score and multiplier in the
// Orlun, or floor, score and generator parts in the basement. Fills itself once the Orlun
// storage is announced; without the score module or the storage the texts stay as they are.
class OrlunGiveUpInfo : public QFBehaviour {
 public:
  static constexpr const char* kScoreLabel = "SCORE_LABEL";
  static constexpr const char* kFloorValue = "FLOOR_VALUE";
  static constexpr const char* kMultiplierLabel = "MULTIPLIER_LABEL";
  static constexpr const char* kFeatureSlug = "ShopModals";
  static constexpr const char* kResourceSlug = "OrlunGiveUpInfo";
  static constexpr const char* kSlot = "give_up_info";

  // The panel's template, which the new-game shop puts into its slot, in the build's bundle from start-up.
  static void Register(RuntimeFeatureBundle& bundle);

  void SetGiveUpInfoText();

  platform::Text* floorAfterGiveUp = nullptr;
  platform::Text* scoreAfterGiveUp = nullptr;
  platform::Text* multiplierAfterGiveUp = nullptr;
  OrlunScoreQFModule* scoreModule = nullptr;
  PlayerStorageOrlunBase* storage = nullptr;

 protected:
  void Start() override;

 private:
  bool BasementRuns();
};

}  // namespace Quenfold
