/*
 * Closes the modal in front when the back key is released, by publishing a close event on that
 * modal's own bus. Start subscribes to the events that keep the shared state current: the front
 * modal, the lost-connection flag and the canUse switch. Update and the debug event both trigger
 * the throttle, whose callback is ExecuteBack, and that is where the state is read. canUse begins
 * false, so a press does nothing until the splash-finished or the enable event has arrived.
 */
#include "navigation/screens/back_button_manager.h"

#include <exception>

#include "core/bus/application_channel.h"
#include "core/bus/event_bus.h"
#include "core/modules/module_registry.h"
#include "core/modules/qf_module_channel.h"
#include "core/time/throttle_callback.h"
#include "core/util/logger.h"
#include "navigation/core/modal.h"
#include "navigation/core/modal_channel.h"
#include "navigation/core/modal_insertable.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/slot_channel.h"
#include "navigation/quit_screen_channel.h"
#include "navigation/screens/back_button_qf_module.h"
#include "navigation/screens/splash_screen_loader_channel.h"
#include "net/persistent_connection_channel.h"
#include "platform/input/input.h"
#include "platform/input/key.h"
#include "platform/scene/scene_object.h"

namespace Quenfold {

namespace {
const ModuleRegistration<BackButtonQFModule> backButtonManagerRegistration;
}  // namespace

BackButtonManager::BackButtonManager() = default;
BackButtonManager::~BackButtonManager() = default;

bool BackButtonManager::BackButtonPressed() { return platform::Input::GetKeyUp(platform::Key::Escape); }

void BackButtonManager::Start() {
  QFBehaviour::Start();
  // Must exist before the debug listener below is added, because that listener calls Trigger
  // without testing for null.
  throttleCallback = std::make_unique<ThrottleCallback>([this] { ExecuteBack(); }, kThrottleName);
  throttleCallback->throttleTime = kThrottleSeconds;
  // In the start scene the modules are not loaded yet when this starts: the switch is read once
  // they are.
  try {
    CheckModule();
  } catch (const std::exception&) {
    eventBus->AddListener<QFModuleChannel::ModulesLoadFinished>(this, [this](auto&) { CheckModule(); });
  }
  // An event without a view model, or whose content is missing or has no child, leaves
  // currentModal as it was. Otherwise only the first child of the content is asked for its
  // ModalInsertable.
  eventBus->AddListener<SlotChannel::CurrentModalChanged>(this, [this](SlotChannel::CurrentModalChanged& e) {
    if (e.modalVM == nullptr) return;
    platform::SceneObject* content = e.modalVM->myContentGO.Get();
    if (content == nullptr || content->ChildCount() == 0) return;
    currentModal = content->Children().front()->GetComponent<Modals::ModalInsertable>();
  });
  eventBus->AddListener<PersistentConnectionChannel::LostConnectionModalAction>(
      this, [this](PersistentConnectionChannel::LostConnectionModalAction& e) { lostConnectionModalOpen = e.popupOpened; });
  eventBus->AddListener<QuitScreenChannel::EnableBackButton>(this, [this](auto&) { canUse = true; });
  eventBus->AddListener<QuitScreenChannel::DisableBackButton>(this, [this](auto&) { canUse = false; });
  eventBus->AddListener<ApplicationChannel::DebugBackButtonPressed>(this,
                                                                    [this](auto&) { throttleCallback->Trigger(); });
  eventBus->AddListener<SplashScreenLoaderChannel::SplashScreenLoaderFinished>(this, [this](auto&) { canUse = true; });
}

// A module that is not found counts as disabled. Switching off the scene object affects everything
// on it, whereas canUse only makes ExecuteBack return early.
void BackButtonManager::CheckModule() {
  BackButtonQFModule* module = nullptr;
  if (!TryGetQFModule(module) || !module->enabled.AsBool()) GetSceneObject()->SetActive(false);
}

// Only a release of the key does anything: until input comes, there is nothing to look at.
void BackButtonManager::Update() {
  if (!BackButtonPressed()) {
    PauseUntilInput();
    return;
  }
  if (throttleCallback != nullptr) throttleCallback->Trigger();
}

void BackButtonManager::ExecuteBack() {
  if (!canUse) return;
  Modals::ModalInsertable* front = currentModal.Get();
  Modals::ModalViewModel* view = front ? front->modalView() : nullptr;
  if (view == nullptr || view->GetModel() == nullptr) {
    Logger::Info("Back button pressed but no current modal");
    return;
  }
  // Tested after the modal check, so with no usable modal in front the native back event is not
  // published either. While the lost-connection popup is open the press is handed over and the
  // modal gets no close event.
  if (lostConnectionModalOpen) {
    eventBus->Publish(PersistentConnectionChannel::NativeBackButtonPressedAction());
    return;
  }
  Logger::Info("Back button pressed. Sending close event to " + view->GetSceneObject()->Name());
  if (playClickSound) playClickSound();
  view->GetModel()->myBus().Publish(Events::ModalChannel::AtModalTouchClose(true));
}

}  // namespace Quenfold
