/*
 * Ties the settings modal to its view through handles and the shared event bus. When the modal is
 * attached it subscribes to identity switches and calls Init on the view, which adds the view's
 * own listeners. A close request from the channel travels from the view to the modal's Finish,
 * which passes it on to the ModalViewModel. Detaching removes the listeners of both objects.
 */
#pragma once

#include "account/dxl_event_channel.h"
#include "core/base/qf_behaviour.h"
#include "core/bus/event_bus.h"
#include "navigation/core/imodal_event_listener.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/extended_settings_channel.h"
#include "platform/scene/handle.h"
#include "platform/scene/scene_object.h"

namespace Quenfold {

class ExtendedSettingsModal;

// The settings modal's view: its two input blockers, which settings controls raise through the
// settings channel, and the close request they may send.
class ExtendedSettingsViewModel : public QFBehaviour {
 public:
  // Defined below the modal class, because its body calls Finish on the modal and so needs the
  // complete type.
  inline void Init(ExtendedSettingsModal* modal);
  void RemoveListeners() { EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this)); }
  void OnInputBlockerClicked() { EventBus::Instance().Publish(ExtendedSettingsChannel::SettingsInputBlockerClicked()); }

  platform::Handle<platform::SceneObject> inputBlockerWithLoading;
  platform::Handle<platform::SceneObject> inputBlocker;
  platform::Handle<ExtendedSettingsModal> settingsModal;
};

// The settings modal of the extended menu, under whose transform the language drop-down unfolds.
// It closes when the player switches to a non-local identity.
class ExtendedSettingsModal : public QFBehaviour, public Modals::IModalEventListener {
 public:
  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override {
    viewModel = e.modalViewModel;
    EventBus::Instance().AddListener<DxlEventChannel::IdentitySwitchFinished>(
        this, [this](DxlEventChannel::IdentitySwitchFinished& s) {
          // A switch to a local identity leaves the modal open.
          if (!s.localIdentitySelected) Finish();
        });
    if (ExtendedSettingsViewModel* settings = settingsViewModel.Get()) settings->Init(this);
  }
  void AtModalClickClose(Events::ModalChannel::AtModalTouchClose& /*e*/) override { Finish(); }
  // The bus is shared and the listeners capture this, so both owners must be unsubscribed here.
  // Finish removes none of them itself; it only asks the view to close.
  void AtModalDetach(Events::ModalChannel::AtModalDetach& /*e*/) override {
    if (ExtendedSettingsViewModel* settings = settingsViewModel.Get()) settings->RemoveListeners();
    EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this));
  }
  void Finish() {
    if (Modals::ModalViewModel* view = viewModel.Get()) view->Finish();
  }

  platform::Handle<ExtendedSettingsViewModel> settingsViewModel;
  platform::Handle<Modals::ModalViewModel> viewModel;
};

// Both blockers start hidden, whatever state the objects were left in. Either handle may be empty,
// and the null checks then skip it.
void ExtendedSettingsViewModel::Init(ExtendedSettingsModal* modal) {
  settingsModal = modal;
  for (platform::SceneObject* blocker : {inputBlocker.Get(), inputBlockerWithLoading.Get()}) {
    if (blocker != nullptr) blocker->SetActive(false);
  }
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<ExtendedSettingsChannel::SetSettingsInputBlocker>(
      this, [this](ExtendedSettingsChannel::SetSettingsInputBlocker& e) {
        // One event changes one blocker only: raising the one with the loading animation does not
        // lower the plain one. A blocker must therefore be lowered with the same
        // withLoadingAnimation value it was raised with.
        platform::SceneObject* blocker = e.withLoadingAnimation ? inputBlockerWithLoading.Get() : inputBlocker.Get();
        if (blocker != nullptr) blocker->SetActive(e.blockerEnabled);
      });
  bus.AddListener<ExtendedSettingsChannel::CloseSettingsModal>(this, [this](auto&) {
    if (ExtendedSettingsModal* m = settingsModal.Get()) m->Finish();
  });
}

}  // namespace Quenfold
