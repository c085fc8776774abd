#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "navigation/core/imodal_event_listener.h"
#include "navigation/core/node.h"
#include "platform/scene/handle.h"
#include "platform/tween/tween.h"

namespace platform {
class SceneObject;
class Text;
}  // namespace platform

namespace Quenfold {

class BasementQFModule;
class RuntimeFeatureBundle;
namespace Modals {
class ModalViewModel;
}

// The generator's reward: opened by the tutorial once every part is found, by the debug command
// with true; the boolean argument decides, else the generator must be complete.
class BasementRewardNode : public Navigation::Node {
 public:
  static constexpr const char* kScreenName = "RewardScreen";
  static constexpr const char* kFeatureSlug = "BasementInventory";
  static constexpr const char* kResourceSlug = "RewardModal";

  bool IsValid(const std::any& args) override;
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  void Deattach(const std::shared_ptr<QFScreen>& /*screen*/, const std::any& /*args*/) override {}
  std::optional<NodeResources> GetResourcePaths() override;
  std::string GetFeatureSlug() override { return kFeatureSlug; }
};

// The finished generator (or costume) on the reward's first page, its pictures taking turns.
class BasementRewardItem : public QFBehaviour {
 public:
  static constexpr float kStepSeconds = 0.75f;

  void Animate();
  void StopAnimation();
  int CurrentImage() const { return currentGeneratorImage; }

  std::vector<platform::Handle<platform::SceneObject>> generatorImages;
  float generatorAnimationLoopDuration = 3.0f;

 protected:
  void OnDestroy() override;

 private:
  void ShowOnly(int index);

  platform::Sequence generatorAnimation;
  int currentGeneratorImage = 0;
};

// Pays the generator's reward when it opens; the claim flies the magic in, and once it has
// landed the second page explains the checkpoint and the modal may close.
class BasementRewardModal : public QFBehaviour, public Modals::IModalEventListener {
 public:
  static constexpr const char* kGeneratorItem = "RewardItemGenerator";
  static constexpr const char* kGeneratorSlot = "basement_reward_item_generator";
  static constexpr const char* kCostumeItem = "RewardItemCostume";
  static constexpr const char* kCostumeSlot = "basement_reward_item_costume";
  // The claim turns the page by then even when no balance on screen flies the magic in.
  static constexpr float kMagicLandingSeconds = 3.0f;

  static void Register(RuntimeFeatureBundle& bundle);

  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalClickOverlay(Events::ModalChannel::AtModalClickOverlay& e) override;
  void AtModalClickClose(Events::ModalChannel::AtModalTouchClose& e) override;
  void AtModalDetach(Events::ModalChannel::AtModalDetach& e) override;
  void ClaimReward();
  void Play();

  bool CanClose() const { return canClose; }
  BasementRewardItem* RewardItem() const { return rewardItem.Get(); }

  platform::Handle<platform::Text> titleText;
  platform::Handle<platform::SceneObject> firstPage;
  platform::Handle<platform::SceneObject> secondPage;
  platform::Handle<platform::Text> partsText;
  platform::Handle<platform::Text> rewardText;
  platform::Handle<platform::Text> checkpointText1;
  platform::Handle<platform::Text> checkpointText2;

 protected:
  void OnDestroy() override;

 private:
  void PayReward();
  void AttachRewardItem();
  void FillTexts();
  void ShowSecondPage();
  void Close();

  platform::Handle<BasementRewardItem> rewardItem;
  const BasementQFModule* module = nullptr;
  platform::Handle<Modals::ModalViewModel> myView;
  bool canClose = false;
  bool claimed = false;
  platform::Tween landingFallback;
};

// What scraps (or candies) are for, opened from the scraps balance.
class ScrapsInfoPopupNode : public Navigation::Node {
 public:
  static constexpr const char* kScreenName = "ScrapsInfoPopupScreen";
  static constexpr const char* kFeatureSlug = "BasementInventory";
  static constexpr const char* kResourceSlug = "ScrapsInfoPopup";

  bool IsValid(const std::any& /*args*/) override { return true; }
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  void Deattach(const std::shared_ptr<QFScreen>& /*screen*/, const std::any& /*args*/) override {}
  std::optional<NodeResources> GetResourcePaths() override;
  std::string GetFeatureSlug() override { return kFeatureSlug; }
};

class ScrapsInfoPopupModal : public QFBehaviour, public Modals::IModalEventListener {
 public:
  static void Register(RuntimeFeatureBundle& bundle);

  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalClickClose(Events::ModalChannel::AtModalTouchClose& e) override;
  void OnOKButtonClick();

  platform::Handle<platform::Text> modalTitle;
  platform::Handle<platform::Text> modalText;
  platform::Handle<platform::SceneObject> scrapsIconContainer;
  platform::Handle<platform::SceneObject> candyIconContainer;

 private:
  platform::Handle<Modals::ModalViewModel> modalViewModel;
};

}  // namespace Quenfold
