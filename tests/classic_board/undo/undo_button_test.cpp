/*
 * Drives the two undo inputs, a button and a pointer-click control, by publishing board and game
 * events and reading back the button's interactable state, the sprite and the requests that come
 * out. State changes and undo requests share one private board bus, while round start and round
 * end go through the global EventBus::Instance(). Both tests attach the input to the board bus
 * before checking how it reacts.
 */
#include "classic_board/undo/undo_button.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "board/model/board_channel.h"
#include "core/bus/event_bus.h"
#include "platform/input/pointer_event_data.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "round/game_channel.h"
#include "support/core_fixture.h"

namespace Quenfold::UndoPowerUp {
namespace {

class UndoButtonTest : public CoreTest {
 protected:
  UndoButtonTest() {
    bus = EventBus::BusFactory();
    bus->AddListener<BoardChannel::UndoActionEvent>(&listener, [this](BoardChannel::UndoActionEvent& e) {
      requests.push_back(e.payIfLimited);
    });
  }
  // The lambda captures this, so it is taken off while the members still exist; the bus is shared
  // and may be held elsewhere after the fixture is gone.
  ~UndoButtonTest() override { bus->RemoveAllListeners(&listener); }
  template <class T>
  T& Make(platform::Button*& control) {
    // The platform button is added first, so it is already on the object when T arrives.
    platform::SceneObject* object = platform::SceneObject::Create("Undo");
    control = object->AddComponent<platform::Button>();
    T* made = object->AddComponent<T>();
    Step();
    return *made;
  }
  void State(bool active) { bus->Publish(BoardChannel::UndoButtonChangeState(active)); }

  std::shared_ptr<IEventBus> bus;
  ListenerOwner listener;
  // One entry per UndoActionEvent in order of arrival, so the size counts accepted clicks and a
  // refused click leaves no trace.
  std::vector<bool> requests;
};

TEST_F(UndoButtonTest, TheButtonWaitsForTheRoundThenFollowsTheUndoState) {
  platform::Button* control = nullptr;
  UndoButton& undo = Make<UndoButton>(control);
  undo.AttachToBoardBus(bus);
  EXPECT_FALSE(control->Interactable());
  // Before the round only the last asked state is kept.
  State(true);
  EXPECT_FALSE(control->Interactable());
  // No State() call follows, so the button coming on shows that the state kept from before is
  // applied here.
  EventBus::Instance().Publish(GameChannel::StartGame({}, nullptr, nullptr));
  EXPECT_TRUE(control->Interactable());
  State(false);
  EXPECT_FALSE(control->Interactable());
  State(true);
  // Clicks are throttled to one per 0.15 s and paid when undos are capped.
  control->Press();
  control->Press();
  EXPECT_EQ(requests, std::vector<bool>{true});
  Step(10);
  control->Press();
  EXPECT_EQ(requests.size(), 2u);
  // The tutorial's lock holds both clicks and state changes.
  undo.SetInteractable(false);
  // Waiting out the throttle means the count staying at 2 is due to the lock, not to a click that
  // came too soon.
  Step(10);
  // Calls the handler directly, past the disabled platform button, so the component's own check
  // has to refuse.
  undo.OnClick();
  State(true);
  EXPECT_FALSE(control->Interactable());
  EXPECT_EQ(requests.size(), 2u);
  undo.SetInteractable(true);
  // Auto-win turns it off for the rest of the round.
  bus->Publish(BoardChannel::AutoWin());
  EXPECT_FALSE(control->Interactable());
  State(true);
  Step(10);
  undo.OnClick();
  EXPECT_FALSE(control->Interactable());
  EXPECT_EQ(requests.size(), 2u);
}

TEST_F(UndoButtonTest, TheTouchInputShowsItsStateOnTheArrow) {
  platform::SceneObject* object = platform::SceneObject::Create("UndoTouch");
  platform::Button* control = object->AddComponent<platform::Button>();
  // The image is never handed to the component; it is a child with this name that exists before
  // the component is added.
  platform::SceneObject* arrow = platform::SceneObject::Create("ArrowImage", object);
  auto* image = arrow->AddComponent<platform::Image>();
  UndoTouchInput* undo = object->AddComponent<UndoTouchInput>();
  undo->undoActive = platform::Sprite::Solid("undo_on", {10.0f, 10.0f}, {});
  undo->undoInactive = platform::Sprite::Solid("undo_off", {10.0f, 10.0f}, {});
  undo->AttachToBoardBus(bus);
  EXPECT_EQ(image->GetSprite(), undo->undoInactive);
  EXPECT_FALSE(control->Interactable());
  // No StartGame was published here: this input follows the state as soon as it is attached.
  State(true);
  EXPECT_EQ(image->GetSprite(), undo->undoActive);
  EXPECT_TRUE(control->Interactable());
  platform::PointerEventData click;
  undo->OnPointerClick(click);
  EXPECT_EQ(requests, std::vector<bool>{true});
  // The round's end forgets the bus: no more requests, no more state.
  EventBus::Instance().Publish(GameChannel::BeforeStopGame());
  Step(10);
  undo->OnPointerClick(click);
  // The last state received was true, so a button still on proves that this event did not arrive.
  State(false);
  EXPECT_EQ(requests.size(), 1u);
  EXPECT_TRUE(control->Interactable());
}

}  // namespace
}  // namespace Quenfold::UndoPowerUp
