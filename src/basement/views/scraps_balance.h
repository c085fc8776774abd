#pragma once

#include <string>

#include "core/base/qf_behaviour.h"
#include "platform/input/event_handlers.h"
#include "platform/scene/handle.h"

namespace platform {
class SceneObject;
class Text;
}  // namespace platform

namespace Quenfold {

class BasementOrlunScores;
class BasementPlayerStorage;

// The scraps balance of the basement and, when asked, the scraps the current score would earn.
// A tap opens the scraps info popup.
class ScrapsBalance : public QFBehaviour, public platform::IPointerClickHandler {
 public:
  static constexpr const char* kUpdateAnimation = "UpdateScraps";
  static constexpr const char* kPayoutAnimation = "Payout";

  void Init(bool shouldDisplayScrapsFromScore);
  void SetUI(bool animated);
  // The scraps icon in the basement skin, the candy icon in the trick-or-treat skin.
  void UpdateScrapsIcon();
  // The scraps of the basement score, or of the running score when it differs.
  int GetScrapsToGet() const;
  void PlayScrapsPayoutAnimation();
  void AnimationPayoutComplete();
  void ReleaseObject();
  void OnPointerClick(platform::PointerEventData& eventData) override;

  platform::Handle<platform::Text> balanceText;
  platform::Handle<platform::Text> balanceTextAnimated;
  platform::Handle<platform::Text> currentBalanceText;
  platform::Handle<platform::Text> currentBalanceTextAnimated;
  platform::Handle<platform::Text> toGetText;
  platform::Handle<platform::Text> toGetTextAnimated;
  platform::Handle<platform::SceneObject> scrapsIcon;
  platform::Handle<platform::SceneObject> candyIcon;

  bool readyToPlayScrapsPayoutAnimation = false;
  bool canPlayPayoutAnimation = false;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void StartAnimations(const char* id);

  BasementPlayerStorage* storage = nullptr;
  BasementOrlunScores* orlunScores = nullptr;
  bool shouldDisplayScrapsFromScore = false;
};

}  // namespace Quenfold
