/*
 * Closes the settings modal and then carries out the tap that closed it. Start wires each button
 * to a throttled callback that sets that button's flag and calls FinishModal. On the detach
 * message CheckDummyButtonClicks reads the flags and either opens the feedback screen or forwards
 * the tap to the main menu. canClose gates the closing: the wiring sets it and the first close
 * clears it.
 */
#include "navigation/menus/settings_menu_view_model.h"

#include <functional>
#include <memory>

#include "core/bus/event_bus.h"
#include "core/time/throttle_callback.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/imanager_starter.h"
#include "navigation/flows/orlun_navigation_channel.h"
#include "navigation/menus/main_menu_view_model.h"
#include "navigation/menus/menu_buttons.h"
#include "platform/input/execute_events.h"
#include "platform/input/pointer_event_data.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"

namespace Quenfold::SDR1 {

namespace {

// A tap delivered as the player's own: the handlers decide whether the button takes it.
template <class Handler = platform::IPointerClickHandler>
void Click(platform::SceneObject* target) {
  platform::PointerEventData data;
  platform::ExecuteEvents::Execute<Handler>(target, [&data](Handler& handler) { handler.OnPointerClick(data); });
}

// Runs after the settings have gone, so it holds nothing of them.
void Later(std::function<void()> action) {
  platform::CreateSequence().AppendInterval(SettingsMenuViewModel::kForwardDelay).AppendCallback(std::move(action));
}

// Climbs from the given object, itself included, to the first one holding a manager starter, then
// searches that starter's object downwards for the menu. The first starter ends the climb, even
// when no menu is found under it.
RAVazuruzud::MainMenuViewModel* FindMainMenu(platform::SceneObject* from) {
  for (platform::SceneObject* object = from; object != nullptr; object = object->Parent()) {
    for (const auto& component : object->Components()) {
      auto* starter = dynamic_cast<Navigation::IManagerStarter*>(component.get());
      if (starter == nullptr) continue;
      platform::SceneObject* root = starter->GetGameObject();
      return root != nullptr ? root->GetComponentInChildren<RAVazuruzud::MainMenuViewModel>() : nullptr;
    }
  }
  return nullptr;
}

}  // namespace

// Defined here, with the destructor, because the header only forward-declares ThrottleCallback and
// unique_ptr needs the full type to delete it.
SettingsMenuViewModel::SettingsMenuViewModel() = default;
SettingsMenuViewModel::~SettingsMenuViewModel() = default;

void SettingsMenuViewModel::Start() {
  QFBehaviour::Start();
  SetupDummyButtons();
}

void SettingsMenuViewModel::SetupDummyButtons() {
  const auto make = [this](std::unique_ptr<ThrottleCallback>& throttle, const char* name, bool SettingsMenuViewModel::*flag) {
    throttle = std::make_unique<ThrottleCallback>(
        [this, flag] {
          this->*flag = true;
          FinishModal();
        },
        name);
    throttle->throttleTime = kThrottle;
  };
  make(playCallback, "SettingsMenu_DummyPlay", &SettingsMenuViewModel::playButtonClicked);
  make(extrasCallback, "SettingsMenu_DummyExtras", &SettingsMenuViewModel::extrasButtonClicked);
  make(feedbackCallback, "SettingsMenu_SendFeedback", &SettingsMenuViewModel::sendFeedbackClicked);
  // The throttles belong to this object, but a button's listener may outlive it. The listener
  // checks the handle first, so the raw throttle pointer is used only while its owner exists.
  const platform::Handle<SettingsMenuViewModel> live = this;
  const auto wire = [&live](platform::Button* button, ThrottleCallback* throttle) {
    if (button == nullptr) return;
    button->OnClick().AddListener([live, throttle] {
      SettingsMenuViewModel* menu = live.Get();
      if (menu != nullptr && menu->canClose) throttle->Trigger();
    });
  };
  wire(dummyPlayButton.Get(), playCallback.get());
  wire(dummyExtrasButton.Get(), extrasCallback.get());
  wire(sendFeedbackButton.Get(), feedbackCallback.get());
  // Until this is set FinishModal returns at once, so a close request arriving before Start has no
  // effect.
  canClose = true;
}

void SettingsMenuViewModel::AtModalAttach(Events::ModalChannel::AtModalAttach& e) { myModalView = e.modalViewModel; }

void SettingsMenuViewModel::AtModalClickClose(Events::ModalChannel::AtModalTouchClose&) { FinishModal(); }

void SettingsMenuViewModel::FinishModal() {
  if (!canClose) return;
  // Cleared before Finish, so a close request raised while the view is finishing stops at the
  // check above.
  canClose = false;
  if (Modals::ModalViewModel* view = myModalView.Get()) view->Finish();
  EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this));
}

void SettingsMenuViewModel::AtModalDetach(Events::ModalChannel::AtModalDetach&) { CheckDummyButtonClicks(); }

void SettingsMenuViewModel::CheckDummyButtonClicks() {
  // Feedback is tested first, then play, then extras, so one close leads to at most one action. A
  // close without a tapped button sets no flag and forwards nothing.
  if (sendFeedbackClicked) {
    Later([] {
      EventBus::Instance().Publish(
          NavigationChannel::Open(std::make_shared<Orlun::SinglePlayerNavigationChannel::SendUsFeedbackScreen>()));
    });
    return;
  }
  if (!playButtonClicked && !extrasButtonClicked) return;
  // Found now rather than in the delayed callback, because the climb starts from this object,
  // which may be gone by then.
  RAVazuruzud::MainMenuViewModel* menu = FindMainMenu(GetSceneObject());
  if (menu == nullptr) return;
  if (playButtonClicked) {
    if (platform::Button* play = menu->playButton.Get()) Click(play->GetSceneObject());
    return;
  }
  platform::Button* extras = menu->extrasButton.Get();
  if (extras == nullptr) return;
  // The button may disappear during the delay, so the callback holds a handle and does nothing if
  // it comes back null.
  const platform::Handle<ExtrasButton> target = extras->GetSceneObject()->GetComponent<ExtrasButton>();
  Later([target] {
    if (ExtrasButton* button = target.Get()) {
      platform::PointerEventData data;
      button->OnPointerClick(data);
    }
  });
}

}  // namespace Quenfold::SDR1
