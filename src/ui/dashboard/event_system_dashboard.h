#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "platform/input/move_direction.h"
#include "platform/input/pointer_event_data.h"
#include "platform/scene/handle.h"
#include "platform/tween/tween.h"
#include "ui/main_player_input_channel.h"

namespace Quenfold {

class IEventBus;
namespace Modals {
class ModalInsertable;
class ModalViewModel;
}  // namespace Modals

// The focus of a remote or controller, beside the engine's event system: one selected object
// among the dashboard buttons of the modal at the front. It listens to the controller on its own
// object (its dashboard bus), moves the selection, taps the selected button on a submit, closes
// the front modal on a cancel and hands swipes and named buttons to the selected object.
class EventSystemDashboard : public QFBehaviour {
 public:
  static constexpr const char* kDefaultId = "mainDashboard";
  static constexpr const char* kSelectedSuffix = "_SELECTED";

  // The event data of select and deselect, carrying the selected object.
  struct DashboardEventData : platform::BaseEventData {
    platform::Handle<platform::SceneObject> selectedObject;
  };

  EventSystemDashboard();
  ~EventSystemDashboard() override;

  static EventSystemDashboard* Find(const std::string& id);
  static void ResetForTests();

  // The one way to change the selection.
  void SetSelectedGameObject(platform::SceneObject* selected);
  void DeselectCurrentObject(bool autoSelectNext);
  // The first eligible button of the front modal (not a random one); retried every 0.1 s while
  // none is, and, while the front modal has no button registered at all, 0.1 s after one is.
  void SelectRandomSelectable();
  // A dashboard button has registered with the modal of this tag.
  static void AtButtonRegistered(const std::string& tag);

  // A press, a click and, after the press time, a release on the object, as a touch would give.
  platform::Routine SimulateTouch(platform::Handle<platform::SceneObject> target);

  platform::SceneObject* currentSelectedGameObject() const { return m_CurrentSelected.Get(); }
  bool alreadySelecting() const { return m_SelectionGuard; }
  IEventBus* GetInputBus() const { return playerInputBus; }
  Modals::ModalInsertable* currentSelectedContainer() const { return currentContainer_.Get(); }

  float pressedDuration = 0.1f;
  std::string eventSystemID = kDefaultId;
  bool enableLogging = false;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void AtCurrentModalChanged(Modals::ModalViewModel* view);
  void AtMove(platform::MoveDirection direction);
  void AtSwipe(platform::MoveDirection direction);
  void AtSubmit(MainPlayerInputChannel::Submit& e);
  void AtCancel();
  void AtButton(MainPlayerInputChannel::Button& e);
  // False when the front modal has no button registered.
  bool SelectFirstEligible();
  void RetrySoon();
  std::string ContainerLabel() const;

  DashboardEventData dummybaseEvent;
  IEventBus* playerInputBus = nullptr;
  platform::Handle<Modals::ModalInsertable> currentContainer_;
  platform::Handle<platform::SceneObject> m_CurrentSelected;
  bool m_SelectionGuard = false;
  bool reportedEmpty_ = false;
  bool waitingForButtons_ = false;  // no retry until a button of the front modal registers
  platform::Tween retry_;
};

}  // namespace Quenfold
