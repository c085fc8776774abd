#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "core/base/qf_behaviour.h"
#include "navigation/core/imodal_event_listener.h"
#include "navigation/core/node.h"
#include "platform/maths/color.h"
#include "platform/maths/vector.h"
#include "platform/scene/handle.h"
#include "platform/tween/tween.h"
#include "services/localization/localized_string.h"

namespace platform {
class Button;
class SceneObject;
class Text;
}  // namespace platform

namespace Quenfold {

class BasementTutorial;
class RuntimeFeatureBundle;
namespace Modals {
class ModalViewModel;
}

// The basement tutorial's popup; the tutorial opens it with its "screen pending" flag, and a false
// flag is refused.
class BasementTutorialPopupNode : public Navigation::Node {
 public:
  static constexpr const char* kScreenName = "TutorialPopup";
  static constexpr const char* kFeatureSlug = "BasementInventory";
  static constexpr const char* kResourceSlug = "TutorialPopup";

  bool IsValid(const std::any& args) override;
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  void Deattach(const std::shared_ptr<QFScreen>& /*screen*/, const std::any& /*args*/) override {}
  std::optional<NodeResources> GetResourcePaths() override;
  std::string GetFeatureSlug() override { return kFeatureSlug; }
};

// One explanation: a light card found for the first time, or a step of the power tutorial (full,
// low, empty) with a still copy of the board's battery. Its button is usable half a second after
// it came in; the tutorial goes on when it closes.
class BasementTutorialPopupModal : public QFBehaviour, public Modals::IModalEventListener {
 public:
  static constexpr LocalizationKey kPowerFullKey = "BASEMENT_FTUE_POWER_FULL";
  static constexpr LocalizationKey kPowerLowKey = "BASEMENT_FTUE_POWER_LOW";
  static constexpr LocalizationKey kBatteryKey = "BASEMENT_FTUE_BATTERY";
  static constexpr LocalizationKey kChargerKey = "BASEMENT_FTUE_CHARGER";
  static constexpr const char* kNoBatteryError = "Did not find battery in scene to animate at power FTUE!";

  static void Register(RuntimeFeatureBundle& bundle);
  // The popup's text, or none where the template's text stays.
  static std::optional<LocalizedString> TextFor(const BasementTutorial& tutorial);

  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalInAnimationFinished(Events::ModalChannel::AtModalInAnimationFinished& e) override;
  void AtModalOutAnimationFinished(Events::ModalChannel::AtModalOutAnimationFinished& e) override;
  void ButtonClicked();

  float smallDelay = 0.1f;
  float animationDuration = 0.5f;
  platform::Vector3 lightCardPosition{10.0f, -535.0f, 0.0f};
  platform::Vector3 powerPosition{10.0f, -282.0f, 0.0f};
  platform::Vector3 batteryDestination{-152.0f, -345.0f, 0.0f};
  platform::Color batteryBackgroundColor = platform::Color::FromBytes(255, 255, 255, 80);

  platform::Handle<platform::Button> popupButton;
  platform::Handle<platform::SceneObject> contentHolder;
  platform::Handle<platform::Text> popupText;
  platform::Handle<platform::SceneObject> popupOverlay;
  platform::Handle<platform::SceneObject> batteryHolder;

 protected:
  void OnDestroy() override;

 private:
  void AnimateBattery();
  void Close();

  platform::Handle<Modals::ModalViewModel> myView;
  BasementTutorial* tutorialManager = nullptr;
  bool powerTutorial = false;
  bool closed = false;
  platform::Sequence batteryAnimation;
};

}  // namespace Quenfold
