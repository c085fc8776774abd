#pragma once

#include <memory>

#include "core/base/qf_behaviour.h"
#include "platform/maths/vector.h"
#include "platform/scene/handle.h"

namespace platform {
class Button;
class SceneObject;
}  // namespace platform

namespace Quenfold {

class FtueStorageDefaultMobile;
class RuntimeFeatureBundle;
class ThrottleCallback;

// The tutorial button of a player's first rounds on the game screen: a tap opens the intro slides
// over the round; the button goes when the round stops, and sits above the in-round banner.
class FTUEInGameManager : public QFBehaviour {
 public:
  static constexpr const char* kBannerName = "XPromoBannerInRoundPrefab";
  static constexpr float kBannerLift = 250.0f;

  FTUEInGameManager();
  ~FTUEInGameManager() override;

  // The button's template, "FtueButton" of the tutorial's feature.
  static void RegisterTemplates(RuntimeFeatureBundle& bundle);
  // The manager with its "ftue_button_slot" under `parent`, its centre `at` from the parent's
  // bottom centre.
  static FTUEInGameManager* BuildCorner(platform::SceneObject* parent, platform::Vector2 at);

  // Called by the round driver during its start-up.
  void Init();
  bool ShouldShowFtueButton();
  // Placement, not addition: the original height plus the lift, however often the banner attaches.
  void MoveSlotAboveBanner();

  bool attachedButton = false;
  platform::Handle<platform::Button> ftueButton;
  FtueStorageDefaultMobile* ftueManager = nullptr;
  std::unique_ptr<ThrottleCallback> buttonClick;

 protected:
  void Awake() override;

 private:
  float originalY_ = 0.0f;
};

}  // namespace Quenfold
