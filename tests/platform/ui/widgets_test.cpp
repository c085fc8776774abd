/*
 * Drives buttons, toggles, sliders, dropdowns and canvas groups with pointer events and frames,
 * then reads back their states, tints, values and callbacks. The tests build their objects under a
 * canvas made by the fixture before the test body runs. Pointer events go in through the fixture's
 * event member, and Step runs frames where a change has to settle first, such as a new canvas
 * group or a deferred destroy. The canvas group tests also ask the group queries directly, and
 * compare kept answers with fresh ones after the tree has changed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/input/pointer_event_data.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_group_ways.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "support/ui_fixture.h"

namespace {

using platform::Color;
using platform::PointerEventData;
using platform::SceneObject;

constexpr int kMouse = PointerEventData::kMousePointerId;

class WidgetTest : public UiTest {
 public:
  // The canvas is made here so that a test body can parent its first object to it at once.
  WidgetTest() { canvas = MakeCanvas(); }

  // Press and release use the same pointer id and the same point, so the pair counts as a click.
  // No frame runs inside, so a test calls Step itself where it needs one before or after.
  void Tap(platform::Vector2 at) {
    events.PointerDown(kMouse, at);
    events.PointerUp(kMouse, at);
  }

  SceneObject* canvas;
};

// One row of the button test. The setup gets the button and its parent, and runs after the click
// listener is added but before the first frame. The stream operator lets gtest print the case name
// in a failure instead of raw bytes.
struct ButtonCase {
  std::string name;
  std::function<void(SceneObject* button, SceneObject* holder)> setup;
  int clicks;
  platform::Selectable::SelectionState state;
  friend std::ostream& operator<<(std::ostream& os, const ButtonCase& c) { return os << c.name; }
};

class ButtonTest : public WidgetTest, public ::testing::WithParamInterface<ButtonCase> {};

// The setup's change gets a frame to reach the button before the tap, and the tap gets another
// before the state is read. Both the click count and the final state must match the row, since a
// button could refuse the click and still show the wrong state.
TEST_P(ButtonTest, ClickRaisesOnClickOnlyWhenInteractable) {
  const ButtonCase& c = GetParam();
  SceneObject* holder = platform::CreateUiObject("holder", canvas);
  SceneObject* object = MakeBox("button", holder, {0, 0}, {200, 80});
  auto* button = object->AddComponent<platform::Button>();
  int clicks = 0;
  button->OnClick().AddListener([&] { ++clicks; });
  c.setup(object, holder);
  Step();
  Tap(At(0, 0));
  Step();
  EXPECT_EQ(clicks, c.clicks);
  EXPECT_EQ(button->CurrentSelectionState(), c.state);
  // Just the rows that end in Disabled check the tint; the others may end in a state with
  // different colours.
  if (c.state == platform::Selectable::SelectionState::Disabled) {
    // The tint shows on the target graphic; its own colour stays.
    auto* image = object->GetComponent<platform::Image>();
    EXPECT_EQ(image->StateTint(), button->Colors().disabledColor);
    EXPECT_EQ(image->GetColor(), Color::White());
  }
}

using State = platform::Selectable::SelectionState;
// A tapped button ends as Selected, not Normal, because the press also selects it. Switching the
// component off gives no click either, but leaves the state Normal, so it differs from being not
// interactable. The case names become part of the test names, where gtest accepts no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonTest,
    ::testing::Values(
        ButtonCase{"Interactable", [](SceneObject*, SceneObject*) {}, 1, State::Selected},
        ButtonCase{"NotInteractable",
                   [](SceneObject* b, SceneObject*) { b->GetComponent<platform::Button>()->SetInteractable(false); }, 0,
                   State::Disabled},
        ButtonCase{"GroupNotInteractable",
                   [](SceneObject*, SceneObject* h) {
                     // The group sits on the parent, so the button has to find it by looking
                     // upwards.
                     h->AddComponent<platform::CanvasGroup>()->SetInteractable(false);
                   },
                   0, State::Disabled},
        ButtonCase{"ComponentDisabled",
                   [](SceneObject* b, SceneObject*) { b->GetComponent<platform::Button>()->SetEnabled(false); }, 0,
                   State::Normal}),
    [](const auto& info) { return info.param.name; });

// A shown button follows the canvas groups above it as they change, are added, switched off or
// moved away from or into, at the end of the frame.
TEST_F(WidgetTest, AShownButtonFollowsTheCanvasGroupsAboveIt) {
  // The chain is canvas, outer, holder, button. Each change is followed by one Step before the
  // state is read.
  SceneObject* outer = platform::CreateUiObject("outer", canvas);
  SceneObject* holder = platform::CreateUiObject("holder", outer);
  SceneObject* object = MakeBox("button", holder, {0, 0}, {200, 80});
  auto* button = object->AddComponent<platform::Button>();
  Step();
  EXPECT_EQ(button->CurrentSelectionState(), State::Normal);
  auto* group = holder->AddComponent<platform::CanvasGroup>();
  group->SetInteractable(false);
  Step();
  EXPECT_EQ(button->CurrentSelectionState(), State::Disabled);
  // The group still says not interactable here; being switched off is what takes it out of the
  // reckoning.
  group->SetEnabled(false);
  Step();
  EXPECT_EQ(button->CurrentSelectionState(), State::Normal);
  // The holder's group stays off, so the Disabled state that follows can come only from this one,
  // two levels up.
  auto* above = outer->AddComponent<platform::CanvasGroup>();
  above->SetInteractable(false);
  Step();
  EXPECT_EQ(button->CurrentSelectionState(), State::Disabled);
  object->SetParent(canvas);
  Step();
  EXPECT_EQ(button->CurrentSelectionState(), State::Normal);
  // A holder it was put under later, moved in under the group, is heard too.
  SceneObject* box = platform::CreateUiObject("box", canvas);
  // The box has no group above it at first. The next move is of the box and not of the button, so
  // the button has to notice a change in an ancestor it did not have when it was made.
  object->SetParent(box);
  Step();
  box->SetParent(outer);
  Step();
  EXPECT_EQ(button->CurrentSelectionState(), State::Disabled);
}

// What the groups above an object allow is kept per object while the tree there stands, their
// settings read at each ask: after each change, one after another, the answers are fresh ones.
TEST_F(WidgetTest, TheGroupsAboveAnObjectAnswerAfreshThroughChanges) {
  struct Tree {
    SceneObject* canvas;
    SceneObject* outer;
    SceneObject* holder;
    SceneObject* object;
    SceneObject* other;  // under a group at a quarter alpha that lets rays through
    platform::CanvasGroupWay way;  // kept by an asker of the object's own
  };
  // The change is a plain function pointer, so its lambdas can't capture anything and reach the
  // objects through the Tree they are given. The three values are the answers expected after it.
  struct Change {
    const char* name;
    void (*change)(Tree&);
    bool interaction;
    bool raycasts;
    float alpha;
  };
  using platform::CanvasGroup;
  // The rows build on each other, so their order matters and a new row has to fit the tree left by
  // the one before. Alphas multiply along the way up: with the holder's group at 0.5 under the
  // other group at 0.25 the answer is 0.125, and with the holder's group switched off it is 0.25
  // alone.
  const Change changes[] = {
      {"no groups", [](Tree&) {}, true, true, 1.0f},
      {"a group added above", [](Tree& t) { t.holder->AddComponent<CanvasGroup>()->SetAlpha(0.5f); }, true, true, 0.5f},
      {"it stops interaction", [](Tree& t) { t.holder->GetComponent<CanvasGroup>()->SetInteractable(false); }, false,
       true, 0.5f},
      {"it is switched off", [](Tree& t) { t.holder->GetComponent<CanvasGroup>()->SetEnabled(false); }, true, true, 1.0f},
      {"the top moved under the other group", [](Tree& t) { t.outer->SetParent(t.other); }, true, false, 0.25f},
      {"a group of its own that ignores those above",
       [](Tree& t) { t.object->AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true); }, true, true, 1.0f},
      {"it heeds them again", [](Tree& t) { t.object->GetComponent<CanvasGroup>()->SetIgnoreParentGroups(false); },
       true, false, 0.25f},
      {"the group above on again", [](Tree& t) { t.holder->GetComponent<CanvasGroup>()->SetEnabled(true); }, false,
       false, 0.125f},
      {"the top moved back", [](Tree& t) { t.outer->SetParent(t.canvas); }, false, true, 0.5f},
      // Most likely at the same address; a plain one, with no component added to it yet.
      {"the object destroyed and another made elsewhere",
       [](Tree& t) {
         // The kept way belonged to the destroyed object, so it is emptied together with the
         // pointer being replaced. Carrying it over would let the new object be asked with the old
         // one's way.
         SceneObject::DestroyImmediate(t.object);
         t.object = SceneObject::Create("object", t.canvas);
         t.way = {};
       },
       true, true, 1.0f},
      {"moved under the holder", [](Tree& t) { t.object->SetParent(t.holder); }, false, true, 0.5f},
      {"the object moved out", [](Tree& t) { t.object->SetParent(t.canvas); }, true, true, 1.0f},
  };
  // The holder and the object start as null because each needs its parent to exist first; they are
  // filled in from the top down.
  Tree t{canvas, platform::CreateUiObject("outer", canvas), nullptr, nullptr, platform::CreateUiObject("other", canvas), {}};
  t.holder = platform::CreateUiObject("holder", t.outer);
  t.object = platform::CreateUiObject("object", t.holder);
  // This group sits beside the outer object, so its alpha and raycast setting have no effect on
  // the answers until a row moves the outer object under it.
  auto* otherGroup = t.other->AddComponent<CanvasGroup>();
  otherGroup->SetAlpha(0.25f);
  otherGroup->SetBlocksRaycasts(false);
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    c.change(t);
    // The second ask comes with no change in between, so it may be answered from what the first
    // one kept. Both have to agree with the row.
    for (int ask = 0; ask < 2; ++ask) {
      EXPECT_EQ(CanvasGroup::AllowsInteraction(t.object), c.interaction);
      EXPECT_EQ(CanvasGroup::AllowsInteraction(t.object, t.way), c.interaction) << "with its own way kept";
      EXPECT_EQ(CanvasGroup::AllowsRaycasts(t.object), c.raycasts);
      EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(t.object), c.alpha);
    }
  }
}

// The buttons of a screen ask in turn every frame; each keeps its way up while the tree stands,
// whatever their addresses.
TEST_F(WidgetTest, ButtonsAskingInTurnWalkTheirWaysUpOnce) {
  SceneObject* holder = platform::CreateUiObject("holder", canvas);
  holder->AddComponent<platform::CanvasGroup>()->SetInteractable(false);
  std::vector<SceneObject*> buttons;
  for (int i = 0; i < 8; ++i) buttons.push_back(platform::CreateUiObject("button" + std::to_string(i), holder));
  // The first round lets each object find its way up, so the count taken next already includes
  // those walks.
  for (SceneObject* button : buttons) EXPECT_FALSE(platform::CanvasGroup::AllowsInteraction(button));
  const std::uint64_t walked = platform::CanvasGroupWaysWalked();
  // Three rounds over eight objects make 24 further asks, and the count must not move for one of
  // them.
  for (int frame = 0; frame < 3; ++frame) {
    for (SceneObject* button : buttons) EXPECT_FALSE(platform::CanvasGroup::AllowsInteraction(button));
  }
  EXPECT_EQ(platform::CanvasGroupWaysWalked(), walked);
  // A change of the tree is seen: the way is walked again, once.
  buttons.front()->SetParent(canvas);
  // The object now hangs directly under the canvas, outside the holder's group, so the answer
  // turns to true. The first ask walks the new way and the second reuses it, hence one more walk
  // and not two.
  EXPECT_TRUE(platform::CanvasGroup::AllowsInteraction(buttons.front()));
  EXPECT_TRUE(platform::CanvasGroup::AllowsInteraction(buttons.front()));
  EXPECT_EQ(platform::CanvasGroupWaysWalked(), walked + 1);
}

// Three toggles lie 200 apart, so a tap at x = 200 hits the middle one.
TEST_F(WidgetTest, TogglesOfAGroupExcludeEachOther) {
  SceneObject* groupObject = platform::CreateUiObject("group", canvas);
  auto* group = groupObject->AddComponent<platform::ToggleGroup>();
  std::vector<platform::Toggle*> toggles;
  std::vector<std::string> changes;
  for (int i = 0; i < 3; ++i) {
    SceneObject* o = MakeBox("t" + std::to_string(i), groupObject, {i * 200.0f, 0}, {100, 100});
    SceneObject* check = MakeBox("check", o, {0, 0}, {50, 50});
    auto* t = o->AddComponent<platform::Toggle>();
    t->SetCheckGraphic(check->GetComponent<platform::Image>());
    // The first toggle is switched on before it joins the group and before its listener is added,
    // so the list of changes starts empty.
    t->SetIsOnWithoutNotify(i == 0);
    t->SetGroup(group);
    // The index is captured by value because the loop variable is gone by the time the listener
    // runs; the list is captured by reference and outlives the taps.
    t->OnValueChanged().AddListener([&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
    toggles.push_back(t);
  }

  // The toggle that was on reports its change before the tapped one does, which the expected order
  // "0-", "1+" pins down.
  Tap(At(200, 0));
  EXPECT_EQ(changes, (std::vector<std::string>{"0-", "1+"}));
  EXPECT_FALSE(toggles[0]->IsOn());
  EXPECT_TRUE(toggles[1]->IsOn());
  EXPECT_EQ(toggles[0]->CheckGraphic()->DrawAlpha(), 0.0f);
  EXPECT_EQ(toggles[1]->CheckGraphic()->DrawAlpha(), 1.0f);

  // The last one on stays on...
  changes.clear();
  Tap(At(200, 0));
  EXPECT_TRUE(toggles[1]->IsOn());
  // ...unless the group allows none.
  group->SetAllowSwitchOff(true);
  Tap(At(200, 0));
  EXPECT_FALSE(toggles[1]->IsOn());
  EXPECT_FALSE(group->AnyTogglesOn());
}

// The slider is 200 wide and centred on 0, so it runs from -100 to 100. A press at -40 is 60 of
// 200 along, which is 0.3 and gives 3 on the 0 to 10 range. At -38 it is 0.31, or 3.1, which
// rounds to 3 again and raises nothing. At 300 the value is held at 10, so four pointer events
// yield two values.
TEST_F(WidgetTest, SliderTakesItsValueFromWhereThePointerIs) {
  SceneObject* object = MakeBox("slider", canvas, {0, 0}, {200, 40});
  SceneObject* area = platform::CreateUiObject("fillArea", object);
  // The area covers the whole slider, so the fill's right anchor can be read as the share of the
  // slider that is filled.
  Rt(area)->Stretch();
  SceneObject* fill = MakeBox("fill", area, {0, 0}, {0, 0});
  Rt(fill)->SetAnchors({0, 0}, {0, 1});
  auto* slider = object->AddComponent<platform::Slider>();
  slider->SetRange(0, 10);
  slider->SetWholeNumbers(true);
  slider->SetFillRect(Rt(fill));
  std::vector<float> values;
  slider->OnValueChanged().AddListener([&](float v) { values.push_back(v); });

  events.PointerDown(kMouse, At(-40, 0));   // 30 % along
  events.PointerMove(kMouse, At(-38, 0));   // no threshold for sliders: 31 % rounds to the same
  events.PointerMove(kMouse, At(300, 0));   // beyond the end
  events.PointerUp(kMouse, At(300, 0));

  EXPECT_EQ(values, (std::vector<float>{3, 10}));
  EXPECT_FLOAT_EQ(slider->NormalizedValue(), 1.0f);
  EXPECT_FLOAT_EQ(Rt(fill)->AnchorMax().x, 1.0f);
  // The silent setter still moves the fill, 5 of 10 being 0.5, but the listener must not hear it,
  // so the list keeps its two values.
  slider->SetValueWithoutNotify(5);
  EXPECT_FLOAT_EQ(Rt(fill)->AnchorMax().x, 0.5f);
  EXPECT_EQ(values.size(), 2u);
}


// The button goes on without a graphic once its icon is gone.
TEST_F(WidgetTest, ADropdownsListTakesTheTapOverWhatIsDrawnAfterIt) {
  // The control is 60 high around y = 100 and so ends at 70. The rows unfold below it, the first
  // from 70 to 10 and the second from 10 to -50, so a tap at -20 picks index 1. The button spans
  // -60 to 60 and also covers that point.
  SceneObject* control = MakeBox("dropdown", canvas, {0, 100}, {300, 60});
  auto* dropdown = control->AddComponent<platform::Dropdown>();
  dropdown->SetOptions({"One", "Two", "Three"});
  // -1 is no valid index, so a pick that never arrived can't be taken for the first option.
  int picked = -1;
  dropdown->OnValueChanged().AddListener([&picked](int value) { picked = value; });
  // A button drawn after the control, where the list unfolds.
  int pressed = 0;
  MakeBox("below", canvas, {0, 0}, {300, 120})->AddComponent<platform::Button>()->OnClick().AddListener([&pressed] { ++pressed; });
  Step();
  Tap(At(0, 100));
  // This has to stop the test on failure: with no list open, the next tap would land on the button
  // and the later checks would mislead.
  ASSERT_TRUE(dropdown->IsExpanded());
  Tap(At(0, -20));  // the second row of 60 under the control
  EXPECT_EQ(picked, 1);
  EXPECT_EQ(pressed, 0);
  EXPECT_FALSE(dropdown->IsExpanded());
}

TEST_F(WidgetTest, AButtonWhoseIconWasDestroyedChangesStateWithoutIt) {
  SceneObject* object = MakeBox("button", canvas, {0, 0}, {200, 80});
  SceneObject* icon = MakeBox("icon", object, {0, 0}, {50, 50});
  auto* button = object->AddComponent<platform::Button>();
  button->SetTargetGraphic(icon->GetComponent<platform::Image>());
  Step();
  // Destroy is deferred, so a frame has to pass before the button is asked about its graphic.
  SceneObject::Destroy(icon);
  Step();
  EXPECT_EQ(button->TargetGraphic(), nullptr);
  // The button's own object does carry an image, yet the button must not fall back on it once its
  // target is gone.
  EXPECT_EQ(button->GetImage(), nullptr);
  button->SetInteractable(false);
  EXPECT_EQ(button->CurrentSelectionState(), State::Disabled);
  // The sprite swap transition is tried as well, since it too would act on the missing target when
  // the state changes.
  button->SetTransition(platform::Selectable::Transition::SpriteSwap);
  button->SetInteractable(true);
  events.PointerDown(kMouse, At(0, 0));
  EXPECT_EQ(button->CurrentSelectionState(), State::Pressed);
  // This image was not the target when the states changed, so it must not carry a tint from them.
  EXPECT_EQ(object->GetComponent<platform::Image>()->StateTint(), Color::White());
}

// A neighbour for controller navigation may go before the control that names it.
TEST_F(WidgetTest, ANeighbourDestroyedFirstIsNoLongerOffered) {
  auto* middle = MakeBox("middle", canvas, {0, 0}, {100, 80})->AddComponent<platform::Button>();
  SceneObject* leftObject = MakeBox("left", canvas, {-150, 0}, {100, 80});
  auto* left = leftObject->AddComponent<platform::Button>();
  auto* right = MakeBox("right", canvas, {150, 0}, {100, 80})->AddComponent<platform::Button>();
  platform::Selectable::Navigation navigation;
  // In explicit mode the neighbours are the ones named here, so a lost left neighbour must give
  // null rather than some other button nearby, while the right one stays on offer.
  navigation.mode = platform::Selectable::Navigation::Mode::Explicit;
  navigation.selectOnLeft = left;
  navigation.selectOnRight = right;
  middle->SetNavigation(navigation);
  Step();
  EXPECT_EQ(middle->FindSelectableOnLeft(), left);
  SceneObject::Destroy(leftObject);
  Step();
  EXPECT_EQ(middle->FindSelectableOnLeft(), nullptr);
  EXPECT_EQ(middle->FindSelectableOnRight(), right);
}

}  // namespace
