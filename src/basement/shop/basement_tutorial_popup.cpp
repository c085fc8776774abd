/*
 * Shows one step of the basement tutorial in a popup and closes it on a tap. The node checks the
 * argument and attaches the modal, whose template is built in the last part and registered during
 * static initialisation. On attach the modal reads the tutorial manager to pick its text and
 * position; after the in animation it flies a battery copy for a power step and then enables the
 * button. Close can be reached from the button or from an attach that finds nothing to explain,
 * and the closed flag stops the later steps.
 */
#include "basement/shop/basement_tutorial_popup.h"

#include <exception>
#include <vector>

#include "basement/board/basement_inventory_battery_maker.h"
#include "basement/board/basement_tutorial.h"
#include "basement/shop/battery_flight.h"
#include "basement/storage/basement_player_storage.h"
#include "basement/texts/basement_localizations.h"
#include "core/bus/event_bus.h"
#include "core/util/logger.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/modal_insertable.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/node_factory.h"
#include "navigation/screens/screen_art.h"
#include "orlun_view/game_screen/game_orlun_board_v2.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "round/game/game_klondike_base.h"

namespace Quenfold {

using platform::SceneObject;

namespace {

const Navigation::NodeRegistration<BasementTutorialPopupNode> basementTutorialPopupRegistration{
    BasementTutorialPopupNode::kScreenName};

}  // namespace

// Anything but the boolean false is let through.
bool BasementTutorialPopupNode::IsValid(const std::any& args) {
  // std::any_cast matches the exact type: an int 0 gives a null pointer here and is accepted, as
  // is an empty argument, while a stored bool false is refused.
  if (!args.has_value()) return true;
  const bool* flag = std::any_cast<bool>(&args);
  return flag == nullptr || *flag;
}

void BasementTutorialPopupNode::Attach(const std::shared_ptr<QFScreen>& screen, const std::any& /*args*/) {
  // The name comes from kResourceSlug here, in GetResourcePaths and in Register, so the three have
  // to change together.
  AttachModalWithCallback(GetResourceSlug(kResourceSlug), screen);
}

std::optional<NodeResources> BasementTutorialPopupNode::GetResourcePaths() {
  return NodeResources({ResourceOptions(GetResourceSlug(kResourceSlug), ResourceType::Required, 1, true)});
}

// The power flag is tested first, so the card type is not looked at during the power tutorial.
// Step 2 gives the low-power text; a step outside 1 to 3, such as 0 or 4, gives none. A card type
// without a case of its own leaves the second switch and also ends with none.
std::optional<LocalizedString> BasementTutorialPopupModal::TextFor(const BasementTutorial& tutorial) {
  using Kind = BoardV2::LightCard::LightType;
  if (tutorial.isPowerTutorial) {
    switch (tutorial.GetPowerFTUEStep()) {
      case 1: return LocalizedString::Get(kPowerFullKey);
      case 2: return LocalizedString::Get(kPowerLowKey);
      case 3: return BasementLocalizations::GetEmptyPowerFTUEInfo();
      default: return std::nullopt;
    }
  }
  switch (tutorial.tutorialCardType) {
    case Kind::Battery: return LocalizedString::Get(kBatteryKey);
    case Kind::Lamp: return BasementLocalizations::GetLampFTUEInfo();
    case Kind::Charger: return LocalizedString::Get(kChargerKey);
    case Kind::Generator: return BasementLocalizations::GetGeneratorFTUEInfo();
  }
  return std::nullopt;
}

void BasementTutorialPopupModal::AtModalAttach(Events::ModalChannel::AtModalAttach& e) {
  myView = e.modalViewModel;
  // Off from the start, so that a tap during the in animation does not reach ButtonClicked.
  if (platform::Button* button = popupButton.Get()) button->SetInteractable(false);
  // The cast gives null both when there is no manager and when it is of another class; the check
  // below treats the two alike.
  tutorialManager = dynamic_cast<BasementTutorial*>(BasementTutorialManager::Instance());
  GameKlondikeBase* game = GameKlondikeBase::Instance();
  const bool running = BasementPlayerStorage::HasInstance() && BasementPlayerStorage::Instance().IsActive();
  if (SceneObject* overlay = popupOverlay.Get()) overlay->SetActive(false);
  if (tutorialManager == nullptr || game == nullptr || !running) {
    Close();
    return;
  }
  // Kept for the animation callback, so the battery and overlay match the text chosen here even if
  // the manager moves on to another step meanwhile.
  powerTutorial = tutorialManager->isPowerTutorial;
  // A text that cannot be built leaves the template's; the popup still explains and closes.
  try {
    if (std::optional<LocalizedString> text = TextFor(*tutorialManager); text && popupText.Get() != nullptr) {
      popupText->SetText(text->ToString());
    }
  } catch (const std::exception& error) {
    Logger::Error(error.what());
  }
  // With the default fields the box sits at y -282 for a power step and lower, at -535, for a
  // light card.
  if (SceneObject* box = contentHolder.Get()) box->GetTransform().SetLocalPosition(powerTutorial ? powerPosition : lightCardPosition);
}

void BasementTutorialPopupModal::AtModalInAnimationFinished(Events::ModalChannel::AtModalInAnimationFinished&) {
  // After Close the battery must not fly and the button must stay off.
  if (closed) return;
  if (powerTutorial) {
    if (SceneObject* overlay = popupOverlay.Get()) overlay->SetActive(true);
    AnimateBattery();
  }
  // The delayed call may run after the popup is gone, so it keeps a Handle and looks the modal up
  // again when it fires.
  platform::Handle<BasementTutorialPopupModal> self(this);
  DelayedCall(0.5f, [self] {
    BasementTutorialPopupModal* modal = self.Get();
    if (modal != nullptr && modal->popupButton.Get() != nullptr) modal->popupButton->SetInteractable(true);
  });
}

void BasementTutorialPopupModal::AnimateBattery() {
  SceneObject* copy = BatteryFlight::CopyBoardBattery(kNoBatteryError);
  // CopyBoardBattery has already logged the miss; the text and the button work without a flight.
  if (copy == nullptr) return;
  if (SceneObject* holder = batteryHolder.Get()) copy->SetParent(holder, true);
  auto* battery = copy->GetComponentInChildren<BasementInventoryBatteryMaker>();
  if (battery == nullptr) return;
  battery->SetBatteryForTutorial();
  if (platform::Image* background = battery->GetBatteryBackground()) background->SetColor(batteryBackgroundColor);
  SceneObject* moving = battery->GetBatteryObjectToAnimate();
  if (moving == nullptr) return;
  // The destination is local to the moving object's parent, hence false. With the default timings
  // the flight lasts from 0.1 to 0.6 seconds after this call, but the button is usable from 0.5,
  // so the player can close the popup before the battery lands.
  batteryAnimation = BatteryFlight::Fly(moving, {1.0f, 1.0f, 1.0f}, batteryDestination, false, smallDelay, animationDuration);
}

void BasementTutorialPopupModal::ButtonClicked() { Close(); }

void BasementTutorialPopupModal::Close() {
  if (closed) return;
  // Set before Finish, so that a second tap or a call made from inside Finish returns at the check
  // above. If Finish throws, the flag stays set and closing is not tried again.
  closed = true;
  EventBus::Instance().RemoveAllListeners(this);
  if (SceneObject* overlay = popupOverlay.Get()) overlay->SetActive(false);
  try {
    if (Modals::ModalViewModel* view = myView.Get()) view->Finish();
  } catch (const std::exception& exception) {
    Logger::Exception(exception);
  }
}

void BasementTutorialPopupModal::AtModalOutAnimationFinished(Events::ModalChannel::AtModalOutAnimationFinished&) {
  // Stopped here and not in Close, so a flight still under way is not cut off at the tap.
  // OnDestroy repeats the stop for a popup destroyed without an out animation.
  batteryAnimation.Kill();
}

void BasementTutorialPopupModal::OnDestroy() {
  batteryAnimation.Kill();
  QFBehaviour::OnDestroy();
}

// --- Template ---

namespace {

constexpr LocalizationKey kTutorialPopupOk = "EVENT_CARD_OK";

SceneObject* BuildTutorialPopup(SceneObject* parent) {
  using Self = BasementTutorialPopupModal;
  SceneObject* content = platform::Stretched(BasementTutorialPopupNode::kResourceSlug, parent);
  auto* insertable = content->AddComponent<Modals::ModalInsertable>();
  insertable->labels = std::vector<std::string>{BasementTutorialPopupNode::kResourceSlug};
  Modals::Options& options = insertable->modalOptions;
  options.overlayType = Modals::OverlayType::FullScreen;
  options.overlayColor = platform::Color{0.0f, 0.0f, 0.0f, 0.45f};
  options.inAnimation.type = Modals::AnimationType::FadeIn;
  // Together with the half-second delay after the animation, this makes the button usable about
  // 0.7 seconds after the fade begins.
  options.inAnimation.duration = 0.2f;
  options.outAnimation.type = Modals::AnimationType::FadeOut;
  options.outAnimation.duration = 0.2f;
  auto* modal = content->AddComponent<Self>();
  // Darker over the board while the battery is explained; the battery sits on it.
  SceneObject* overlay = ScreenArt::Box("PopupOverlay", content, {1080.0f, 1920.0f}, platform::Color{0.0f, 0.0f, 0.0f, 0.35f});
  modal->popupOverlay = overlay;
  SceneObject* box = ScreenArt::Framed("ContentHolder", content, {860.0f, 340.0f}, ScreenArt::kGold, ScreenArt::kCream);
  modal->contentHolder = box;
  // Over the box: the copy starts where the board's battery is and comes to rest above the box.
  modal->batteryHolder = ScreenArt::Box("BatteryHolder", content, {10.0f, 10.0f}, platform::Color::Clear());
  // Replaces the class default of (-152, -345, 0) for popups built from this template.
  modal->batteryDestination = {-436.0f, 70.0f, 0.0f};
  SceneObject* textBox = ScreenArt::Box("PopupTextBox", box, {780.0f, 200.0f}, platform::Color::Clear(), {0.0f, 50.0f});
  modal->popupText = ScreenArt::Label("PopupText", textBox, "", 40, ScreenArt::kInk, true);
  platform::Handle<Self> self(modal);
  platform::Button* button = ScreenArt::MakeButton("PopupButton", box, {300.0f, 100.0f}, ScreenArt::kGo,
                                                   LocalizedString::Get(kTutorialPopupOk).ToString(), {0.0f, -100.0f});
  modal->popupButton = button;
  button->OnClick().AddListener([self] {
    if (Self* m = self.Get()) m->ButtonClicked();
  });
  return content;
}

// Initialising this constant registers the template without any explicit call. InBuild is
// dereferenced at that moment, so it has to return a bundle already during static initialisation.
[[maybe_unused]] const bool basementTutorialPopupRegistered = [] {
  BasementTutorialPopupModal::Register(*RuntimeFeatureBundle::InBuild());
  return true;
}();

}  // namespace

void BasementTutorialPopupModal::Register(RuntimeFeatureBundle& bundle) {
  bundle.AddTemplate(BasementTutorialPopupNode::kFeatureSlug, "default", BasementTutorialPopupNode::kResourceSlug, BuildTutorialPopup);
}

}  // namespace Quenfold
