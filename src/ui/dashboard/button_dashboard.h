#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/input/move_direction.h"
#include "platform/maths/vector.h"
#include "platform/scene/handle.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_event.h"

namespace Quenfold {

class EventSystemDashboard;

// A button the focus dashboard can select. It registers under the first slot label of the modal
// that holds it (searched 0.1 s after it is enabled, then every 0.2 s until found) and finds its
// neighbours only among the buttons of that same modal. Selecting it goes through its dashboard,
// never the engine's own selection.
class ButtonDashboard : public platform::Button {
 public:
  using ButtonList = std::vector<platform::Handle<ButtonDashboard>>;
  using Containers = std::vector<std::pair<std::string, ButtonList>>;

  ButtonDashboard();
  ~ButtonDashboard() override;

  // The registered buttons of every container tag, in registration order.
  static Containers& selectableContainers();
  static ButtonList* ButtonsOf(const std::string& tag);
  static void ResetForTests();

  const std::optional<std::string>& containerTag() const { return containerTag_; }
  // The neighbour in that direction, when it is a dashboard button; none for Left..Down's others.
  ButtonDashboard* GetNextInDirection(platform::MoveDirection direction);
  bool IsSelectedInDashboard() const;

  platform::Selectable* FindSelectableOnLeft() override;
  platform::Selectable* FindSelectableOnRight() override;
  platform::Selectable* FindSelectableOnUp() override;
  platform::Selectable* FindSelectableOnDown() override;
  // Asks its dashboard to select it (unless that dashboard is busy selecting).
  void Select() override;
  void OnSelect(platform::BaseEventData& eventData) override;
  void OnDeselect(platform::BaseEventData& eventData) override;

  std::string eventSystemID = "mainDashboard";
  platform::Selectable::SelectionState lastState = platform::Selectable::SelectionState::Normal;
  platform::UIEvent<> OnSelectEvent;
  platform::UIEvent<> OnDeselectEvent;
  platform::UIEvent<> OnDisableEvent;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void DoStateTransition(SelectionState state, bool instant) override;

 private:
  platform::Routine FindContainer();
  bool TryRegister();
  // The neighbour search towards the button's own direction `local` (turned by its rotation).
  platform::Selectable* FindInDirection(platform::Vector2 local);
  platform::Vector2 StartPoint(platform::Vector2 localDirection) const;
  platform::Vector2 CenterPoint() const;

  std::optional<std::string> containerTag_;
  platform::RoutineId search_ = 0;
};

}  // namespace Quenfold
