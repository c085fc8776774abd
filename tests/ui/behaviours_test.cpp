/*
 * Tests the small interface behaviours: state graphics that follow a button, gradients made in
 * code, an object that hides itself and a button that copies another's interactable flag. A state
 * graphic is driven either directly through DoTransition or by a real tap on a button that hands
 * its state on, and it answers with a colour, a sprite, an animator trigger or tweens, depending
 * on its transition. It remembers the state shown last and ignores a repeat, so the order of
 * transitions within a test matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "core/bus/event_bus.h"
#include "platform/animation/animation_controller.h"
#include "platform/animation/tween_animation.h"
#include "platform/input/pointer_event_data.h"
#include "platform/render/texture.h"
#include "platform/ui/image.h"
#include "platform/ui/shadow.h"
#include "platform/ui/text.h"
#include "support/ui_fixture.h"
#include "ui/widgets/generate_gradient.h"
#include "ui/widgets/selectable_state_graphic.h"
#include "ui/widgets/small_behaviours.h"
#include "ui/widgets/transition_inherit_button.h"

namespace Quenfold {
namespace {

using platform::Color;
using platform::SceneObject;
using platform::Sprite;
using platform::SpriteRef;
using State = SelectableStateGraphic::SelectionState;
using Transition = SelectableStateGraphic::Transition;

constexpr int kMouse = platform::PointerEventData::kMousePointerId;

class BehavioursTest : public UiTest {
 protected:
  // The static state is cleared before the canvas is built, so nothing left by an earlier test can
  // reach the objects made here.
  BehavioursTest() {
    EventBus::ResetForTests();
    QFBehaviour::ResetForTests();
    canvas = MakeCanvas();
  }
  ~BehavioursTest() override { EventBus::ResetForTests(); }

  // A state graphic on an image of its own, awake and started.
  SelectableStateGraphic* MakeGraphic(Transition transition, const std::string& name = "Graphic",
                                      SceneObject* parent = nullptr) {
    SceneObject* object = MakeBox(name, parent ? parent : canvas, {}, {40.0f, 40.0f});
    // Set before the graphic is added and started, because the first sprite is the one the Normal
    // state goes back to.
    object->GetComponent<platform::Image>()->SetSprite(normal);
    object->GetComponent<platform::Image>()->SetRaycastTarget(false);  // taps reach the button under it
    auto* graphic = object->AddComponent<SelectableStateGraphic>();
    graphic->transition = transition;
    return graphic;
  }
  // The side length differs from sprite to sprite, so the size of the image shows which one was
  // applied.
  static SpriteRef Solid(const std::string& name, float side) {
    return Sprite::Solid(name, {side, side}, Color::White());
  }
  static std::string ShownSprite(const SelectableStateGraphic* graphic) {
    const SpriteRef& sprite = graphic->GetSceneObject()->GetComponent<platform::Image>()->GetSprite();
    return sprite ? sprite->Name() : "none";
  }

  SceneObject* canvas = nullptr;
  SpriteRef normal = Solid("normal", 10.0f);
};

TEST_F(BehavioursTest, ColourTintTakesTheStateColourAndATextDropsItsShadowOnlyWhenDisabled) {
  SceneObject* label = platform::CreateUiObject("Label", canvas);
  auto* text = label->AddComponent<platform::Text>();
  auto* shadow = label->AddComponent<platform::Shadow>();
  // The transition is left at its default here, which tints, unlike the graphics from MakeGraphic
  // that are given one.
  auto* graphic = label->AddComponent<SelectableStateGraphic>();
  graphic->colorBlock.normalColor = Color::FromBytes(1, 1, 1);
  graphic->colorBlock.highlightedColor = Color::FromBytes(2, 2, 2);
  graphic->colorBlock.pressedColor = Color::FromBytes(3, 3, 3);
  graphic->colorBlock.selectedColor = Color::FromBytes(4, 4, 4);
  graphic->colorBlock.disabledColor = Color::FromBytes(5, 5, 5);
  // An image's shadow is not a label's: it stays whatever the state.
  SelectableStateGraphic* icon = MakeGraphic(Transition::ColorTint, "Icon");
  auto* iconShadow = icon->GetSceneObject()->AddComponent<platform::Shadow>();
  Step();
  struct Case {
    State state;
    Color color;
    bool shadowOn;
  };
  // Disabled comes twice, with other states between and after, so the shadow has to come back on
  // and go off again instead of changing just once.
  for (const Case& c : {Case{State::Disabled, Color::FromBytes(5, 5, 5), false},
                        Case{State::Highlighted, Color::FromBytes(2, 2, 2), true},
                        Case{State::Pressed, Color::FromBytes(3, 3, 3), true},
                        Case{State::Disabled, Color::FromBytes(5, 5, 5), false},
                        Case{State::Selected, Color::FromBytes(4, 4, 4), true},
                        Case{State::Normal, Color::FromBytes(1, 1, 1), true}}) {
    SCOPED_TRACE(static_cast<int>(c.state));
    graphic->DoTransition(c.state);
    icon->DoTransition(c.state);
    EXPECT_EQ(text->GetColor(), c.color);
    EXPECT_EQ(shadow->Enabled(), c.shadowOn);
    EXPECT_EQ(graphic->currentState, c.state);
    EXPECT_TRUE(iconShadow->Enabled());
  }
}

TEST_F(BehavioursTest, TheStateShownLastIsNotShownAgainEvenWhenTheGraphicChangedSince) {
  SelectableStateGraphic* graphic = MakeGraphic(Transition::ColorTint);
  Step();
  auto* image = graphic->GetSceneObject()->GetComponent<platform::Image>();
  graphic->DoTransition(State::Pressed);
  // A marker colour that belongs to no state. Showing Pressed again would paint over it, so its
  // survival proves that the repeat was skipped.
  image->SetColor(Color::FromBytes(9, 9, 9));
  graphic->DoTransition(State::Pressed);
  EXPECT_EQ(image->GetColor(), Color::FromBytes(9, 9, 9));
  // Converted from the toolkit's state by number.
  graphic->DoTransition(platform::Selectable::SelectionState::Pressed);
  EXPECT_EQ(image->GetColor(), Color::FromBytes(9, 9, 9));
  // A different state does paint, so the marker disappears now.
  graphic->DoTransition(platform::Selectable::SelectionState::Normal);
  EXPECT_EQ(image->GetColor(), graphic->colorBlock.normalColor);
}

TEST_F(BehavioursTest, SpriteSwapKeepsTheCurrentSpriteForAStateWithoutOneAndNormalRestoresTheFirst) {
  SelectableStateGraphic* graphic = MakeGraphic(Transition::SpriteSwap);
  graphic->spriteState.highlightedSprite = Solid("highlighted", 20.0f);
  graphic->spriteState.disabledSprite = Solid("disabled", 30.0f);
  Step();
  auto* image = graphic->GetSceneObject()->GetComponent<platform::Image>();
  auto* rect = Rt(graphic->GetSceneObject());
  struct Case {
    State state;
    const char* shown;
    float side;  // the image takes its sprite's size
  };
  // Pressed has no sprite of its own and gives two results: highlighted after Highlighted, and
  // normal after Normal. It keeps what is shown and does not fall back to a fixed sprite.
  for (const Case& c : {Case{State::Highlighted, "highlighted", 20.0f},
                        Case{State::Pressed, "highlighted", 20.0f},
                        Case{State::Selected, "highlighted", 20.0f},
                        Case{State::Disabled, "disabled", 30.0f},
                        Case{State::Normal, "normal", 10.0f},
                        Case{State::Pressed, "normal", 10.0f}}) {
    SCOPED_TRACE(c.shown);
    graphic->DoTransition(c.state);
    EXPECT_EQ(ShownSprite(graphic), c.shown);
    EXPECT_FLOAT_EQ(rect->SizeDelta().x, c.side);
  }
  // New sprites replace the old ones; a sliced image keeps its size.
  graphic->UpdateSpriteState(Solid("normal2", 12.0f), Solid("highlighted2", 22.0f), nullptr, nullptr, nullptr);
  image->SetType(platform::Image::Type::Sliced);
  // A size that matches none of the sprites, so any resizing by a later transition would show in
  // the last check.
  rect->SetSizeDelta({50.0f, 50.0f});
  graphic->DoTransition(State::Highlighted);
  EXPECT_EQ(ShownSprite(graphic), "highlighted2");
  // The disabled sprite from the start of the test was replaced by null in the update, so Disabled
  // now keeps what is shown.
  graphic->DoTransition(State::Disabled);
  EXPECT_EQ(ShownSprite(graphic), "highlighted2");
  graphic->DoTransition(State::Normal);
  EXPECT_EQ(ShownSprite(graphic), "normal2");
  EXPECT_FLOAT_EQ(rect->SizeDelta().x, 50.0f);
}

TEST_F(BehavioursTest, AnAnimationSetsTheStatesTriggerAndAMissingControllerIsLoggedNotThrown) {
  SelectableStateGraphic* graphic = MakeGraphic(Transition::Animation);
  graphic->animationTriggers.pressedTrigger = "Push";
  Step();
  graphic->DoTransition(State::Pressed);
  // The state is taken over although the animator is missing, and the error goes to the log
  // without reaching the caller.
  EXPECT_EQ(graphic->currentState, State::Pressed);
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Exception, "SelectableState cannot find Animator component."));

  auto* animator = graphic->GetSceneObject()->AddComponent<platform::AnimationController>();
  animator->AddParameter("Push", platform::AnimatorParameterType::Trigger);
  animator->AddParameter("Disabled", platform::AnimatorParameterType::Trigger);
  animator->AddState("Idle");
  // Another state has to come first: Pressed is still the current one and would be skipped as a
  // repeat. The trigger name Disabled is the default, while the one for Pressed was changed to
  // Push.
  graphic->DoTransition(State::Disabled);
  EXPECT_TRUE(animator->IsTriggerSet("Disabled"));
  EXPECT_FALSE(animator->IsTriggerSet("Push"));
  graphic->DoTransition(State::Pressed);
  EXPECT_TRUE(animator->IsTriggerSet("Push"));
}

TEST_F(BehavioursTest, AnimatingEverythingEndsTheOldStatesTweensAndPlaysTheNewOnes) {
  SelectableStateGraphic* graphic = MakeGraphic(Transition::Animation);
  graphic->triggerAllAnimationTypes = true;
  SceneObject* child = platform::CreateUiObject("Glow", graphic->GetSceneObject());
  auto tween = [child](const std::string& id, float x) {
    auto* t = child->AddComponent<platform::TweenAnimation>();
    t->id = id;
    t->endValue = {x, 0.0f, 0.0f};
    t->duration = 1.0f;
    t->autoPlay = false;
    return t;
  };
  // The tweens bear the default trigger names as ids, which is how the graphic finds them on the
  // child.
  platform::TweenAnimation* highlighted = tween("Highlighted", 100.0f);
  platform::TweenAnimation* pressed = tween("Pressed", -100.0f);
  Step();
  graphic->DoTransition(State::Highlighted);
  // 10 of 60 frames, so the first tween is in mid-run when the state changes.
  Step(10);
  EXPECT_TRUE(highlighted->GetTween().IsPlaying());
  graphic->DoTransition(State::Pressed);
  // No frame is stepped after the change: the old tween is completed within the call and is not
  // left to run out beside the new one.
  EXPECT_TRUE(highlighted->GetTween().IsComplete());
  EXPECT_TRUE(pressed->GetTween().IsPlaying());
}

TEST_F(BehavioursTest, ButtonsHandTheirStateToTheirStateGraphics) {
  // A button with a listed label elsewhere, one listed graphic gone, and a parent button over
  // two graphics of which one is hidden.
  SceneObject* object = MakeBox("Button", canvas, {}, {200.0f, 100.0f});
  auto* button = object->AddComponent<TransitionInheritButton>();
  SelectableStateGraphic* label = MakeGraphic(Transition::None, "Label");
  SelectableStateGraphic* gone = MakeGraphic(Transition::None, "Gone");
  button->otherButtons = {label, gone};
  SceneObject* parentObject = MakeBox("Parent", canvas, {0.0f, 300.0f}, {200.0f, 100.0f});
  auto* parent = parentObject->AddComponent<ParentButton>();
  SelectableStateGraphic* inner = MakeGraphic(Transition::None, "Inner", parentObject);
  SelectableStateGraphic* hidden = MakeGraphic(Transition::None, "Hidden", parentObject);
  Step();
  // Destroyed after the first frame, so the button keeps a list entry whose object is gone and has
  // to pass over it when it hands its state on.
  SceneObject::Destroy(gone->GetSceneObject());
  hidden->GetSceneObject()->SetActive(false);
  Step();

  // The tap falls on the middle of the button, where the label takes no raycasts, so the press can
  // reach the label only through the button.
  events.PointerDown(kMouse, At(0.0f, 0.0f));
  EXPECT_EQ(label->currentState, State::Pressed);
  events.PointerUp(kMouse, At(0.0f, 0.0f));
  button->SetInteractable(false);
  parent->SetInteractable(false);
  EXPECT_EQ(label->currentState, State::Disabled);
  EXPECT_EQ(inner->currentState, State::Disabled);
  // The parent serves the active graphics below it. The hidden one gets nothing and keeps the
  // state it had.
  EXPECT_EQ(hidden->currentState, State::Normal);
}

TEST_F(BehavioursTest, AnUnclickableInheritButtonStaysInteractableButSwallowsClicks) {
  SceneObject* object = MakeBox("Button", canvas, {}, {200.0f, 100.0f});
  auto* button = object->AddComponent<TransitionInheritButton>();
  int clicks = 0;
  button->OnClick().AddListener([&clicks] { ++clicks; });
  Step();
  // Two taps, the first with clicks blocked, give one click in total. The button reports itself
  // interactable both times, so it does not turn to its disabled look.
  for (const bool canClick : {false, true}) {
    button->canClick = canClick;
    events.PointerDown(kMouse, At(0.0f, 0.0f));
    events.PointerUp(kMouse, At(0.0f, 0.0f));
    EXPECT_TRUE(button->IsInteractable());
  }
  EXPECT_EQ(clicks, 1);
}

Color At(const SpriteRef& sprite, int x, int y) { return sprite->GetTexture()->Pixels().At(x, y); }

void ExpectNear(Color actual, Color expected) {
  // One step of an 8-bit channel, the most that rounding a colour to bytes may shift it.
  const float byte = 1.0f / 255.0f;
  EXPECT_NEAR(actual.r, expected.r, byte);
  EXPECT_NEAR(actual.g, expected.g, byte);
  EXPECT_NEAR(actual.b, expected.b, byte);
  EXPECT_FLOAT_EQ(actual.a, 1.0f);  // no alpha channel: opaque
}

TEST(GenerateGradientTest, PixelsRunFromTheStartColourToTheEndColour) {
  // Both colours have an alpha of 0.2, while the pixels are expected to be opaque: the gradient
  // does not carry alpha over.
  const Color start{1.0f, 0.0f, 0.0f, 0.2f};
  const Color end{0.0f, 0.0f, 1.0f, 0.2f};
  auto mix = [&](float t) { return Color{1.0f - t, 0.0f, t, 1.0f}; };
  struct Case {
    const char* name;
    bool radial;
    int resolution;
    int x, y;
    Color expected;
  };
  // The straight gradient samples at pixel centres: row 0 of 8 gives 0.5 / 8 and row 7 gives 7.5 /
  // 8, whatever the column. The radial one measures from the pixel's corner to the middle and
  // divides by half the width: (6, 4) lies 2 of 4 away, which gives one half, and (0, 4) lies 4 of
  // 4 away, which gives the start colour. Beyond that, as in the corner, the start colour stays.
  for (const Case& c : std::vector<Case>{
           {"one pixel, radial: the corner lies beyond half a width", true, 1, 0, 0, start},
           {"one pixel, top to bottom: the middle", false, 1, 0, 0, mix(0.5f)},
           {"top row", false, 8, 0, 0, mix(0.5f / 8.0f)},
           {"top row, last column", false, 8, 7, 0, mix(0.5f / 8.0f)},
           {"bottom row", false, 8, 3, 7, mix(7.5f / 8.0f)},
           {"radial centre", true, 8, 4, 4, end},
           {"radial, a quarter width out", true, 8, 6, 4, mix(0.5f)},
           {"radial corner", true, 8, 0, 0, start},
           {"radial edge middle", true, 8, 0, 4, start},
       }) {
    SCOPED_TRACE(c.name);
    const GenerateGradient gradient(start, end, c.resolution);
    // Despite its name the horizontal gradient changes from row to row, with row 0 at the top.
    const SpriteRef sprite = c.radial ? gradient.GenerateRadialGradient() : gradient.GenerateHorizontalGradient();
    ASSERT_NE(sprite->GetTexture(), nullptr);
    EXPECT_EQ(sprite->GetTexture()->Width(), c.resolution);
    EXPECT_EQ(sprite->GetTexture()->Height(), c.resolution);
    ExpectNear(At(sprite, c.x, c.y), c.expected);
  }
}

TEST_F(BehavioursTest, AutoHideHidesItsObjectOnceUnlessSomethingHidItFirst) {
  struct Case {
    const char* name;
    int hideAtFrame;  // hidden by other code at this frame and shown again a frame later; 0 never
    bool activeAfter;
  };
  for (const Case& c : {Case{"left alone", 0, false}, Case{"hidden and shown again before", 30, true}}) {
    SCOPED_TRACE(c.name);
    SceneObject* toast = platform::CreateUiObject("Toast", canvas);
    toast->AddComponent<AutoHide>()->afterSeconds = 2.0f;
    // Three seconds of frames for a delay of two. The object must still be visible at frame 60 and
    // is judged after frame 180.
    for (int frame = 1; frame <= 60 * 3; ++frame) {
      // Hides the object for a single frame, well before the two seconds are over. That is enough
      // to cancel the automatic hiding for good, as it does not start again when the object is
      // shown.
      if (frame == c.hideAtFrame) toast->SetActive(false);
      if (frame == c.hideAtFrame + 1) toast->SetActive(true);
      Step();
      if (frame == 60) {
        EXPECT_TRUE(toast->ActiveSelf());
      }
    }
    EXPECT_EQ(toast->ActiveSelf(), c.activeAfter);
  }
}

TEST_F(BehavioursTest, ATwinCopiesTheButtonsInteractableFlagAtStartAndWhenTheButtonIsSelected) {
  SceneObject* object = MakeBox("Button", canvas, {}, {200.0f, 100.0f});
  auto* button = object->AddComponent<platform::Button>();
  auto* twin = MakeBox("Twin", canvas, {0.0f, 300.0f}, {200.0f, 100.0f})->AddComponent<platform::Button>();
  auto* watcher = object->AddComponent<InteractableTwinWatcher>();
  watcher->copyCats = {twin};
  button->SetInteractable(false);
  Step();
  EXPECT_FALSE(twin->Interactable());
  button->SetInteractable(true);
  // Changing the flag alone does not reach the twin. It keeps the copy taken at the start until
  // the button is selected.
  EXPECT_FALSE(twin->Interactable());
  events.SetSelectedGameObject(object);
  EXPECT_TRUE(twin->Interactable());
}

}  // namespace
}  // namespace Quenfold
