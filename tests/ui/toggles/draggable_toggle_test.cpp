/*
 * Drives a draggable switch with simulated pointer input and checks its value, the knob's position
 * and the order of the sounds and change events it sends. The fixture spawns the switch from the
 * object pool and appends both kinds of signal to one journal, so a test can compare what happened
 * and in which order. Gestures are built from press, move and release helpers that let a frame
 * pass between pointer events, and a slide has to be settled before the knob's resting place is
 * read.
 */
#include "ui/toggles/draggable_toggle.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "core/bus/event_bus.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/templates.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "services/sound_channel.h"
#include "support/ui_fixture.h"
#include "ui/toggles/draggable_toggle_art.h"
#include "ui/toggles/draggable_toggle_recycler.h"

namespace Quenfold {
namespace {

using platform::SceneObject;
using platform::Vector2;

constexpr int kMouse = platform::PointerEventData::kMousePointerId;

// A switch as the game draws it, in the middle of a screen-sized canvas, with a journal of its
// change events and button sounds.
class DraggableToggleTest : public UiTest {
 protected:
  // The order matters: the bus is reset before the sound listener is added, and the template is
  // registered before the pool is asked to spawn it. The closing Step gives the new switch a frame
  // before a test touches it.
  DraggableToggleTest() {
    EventBus::ResetForTests();
    QFBehaviour::ResetForTests();
    EventBus::Instance().AddListener<SoundChannel::ButtonClickSoundEvent>(
        this, [this](SoundChannel::ButtonClickSoundEvent&) { heard.push_back("sound"); });
    platform::TemplateRegistry::Register(kTemplate, [](SceneObject* parent) {
      SceneObject* made = platform::CreateUiObject("Switch", parent);
      DraggableToggleArt::Build(made);
      made->AddComponent<DraggableToggleRecycler>();
      return made;
    });
    canvas = MakeCanvas();
    toggle = platform::ObjectPool::Instance().Spawn(kTemplate, canvas)->GetComponent<DraggableToggle>();
    Listen();
    Step();
  }
  // The listeners go first because their lambdas write to the journal, which is destroyed once
  // this body has run.
  ~DraggableToggleTest() override {
    EventBus::Instance().RemoveAllListeners(this);
    platform::ObjectPool::ResetForTests();
    platform::TemplateRegistry::ResetForTests();
  }
  void Listen() {
    toggle->onValueChanged.AddListener([this](bool on) { heard.push_back(on ? "on" : "off"); });
  }
  // Hands over the journal and leaves it empty, so each check sees only what happened since the
  // last one.
  std::vector<std::string> Heard() { return std::exchange(heard, {}); }
  float KnobX() const {
    return platform::RectTransform::Of(toggle->GetSceneObject()->Find("Knob"))->AnchoredPosition().x;
  }
  // Pointer positions relative to the switch's centre, one frame apart.
  void Press(Vector2 at) { events.PointerDown(kMouse, At(at.x, at.y)); }
  // The frame passes before the event is sent, so a move never shares a frame with the press or
  // move before it.
  void Move(Vector2 to) {
    Step();
    events.PointerMove(kMouse, At(to.x, to.y));
  }
  void Release(Vector2 at) {
    Step();
    events.PointerUp(kMouse, At(at.x, at.y));
  }
  void Tap() {
    Press({});
    Release({});
  }
  // Long enough for a slide to finish: the gesture test checks that animating is false right after
  // it.
  void Settle() { Step(20); }

  static constexpr const char* kTemplate = "test/switch";
  SceneObject* canvas = nullptr;
  DraggableToggle* toggle = nullptr;
  std::vector<std::string> heard;
};

TEST_F(DraggableToggleTest, EveryGestureOnTheSwitchFlipsItOnceAndSlidesTheKnobAcross) {
  // The first point of a path is pressed and the last released; those between are moves. The tap
  // has two points and so no move, while the knob drag has four and so two moves.
  struct Gesture {
    const char* name;
    std::vector<Vector2> path;  // press, moves, release
    int holdFrames = 0;         // after the first move
  };
  // Ten points inside the switch's edge, so the press still lands on it.
  const float half = DraggableToggleArt::kSize.x / 2.0f - 10.0f;
  for (const Gesture& g : std::vector<Gesture>{
           {"tap", {{0.0f, 0.0f}, {0.0f, 0.0f}}},
           {"a wobble shorter than a drag", {{-10.0f, 0.0f}, {4.0f, 2.0f}, {8.0f, 0.0f}}},
           {"the knob dragged across", {{-half, 0.0f}, {-30.0f, 0.0f}, {20.0f, 0.0f}, {half, 0.0f}}},
           {"a slow drag of a few points", {{0.0f, 0.0f}, {12.0f, 0.0f}, {16.0f, 0.0f}}, 20},
           {"a drag that ends off the switch", {{0.0f, 0.0f}, {60.0f, 30.0f}, {200.0f, 160.0f}}},
       }) {
    SCOPED_TRACE(g.name);
    // The switch isn't reset between rows, so the expectation follows its present value. It starts
    // on: the first row expects "off", the second "on", and so on in turn.
    const bool before = toggle->Value();
    const float knobBefore = KnobX();
    Press(g.path.front());
    for (std::size_t i = 1; i + 1 < g.path.size(); ++i) {
      Move(g.path[i]);
      if (i == 1) Step(g.holdFrames);
    }
    Release(g.path.back());
    EXPECT_EQ(toggle->Value(), !before);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"sound", before ? "off" : "on"}));
    Settle();
    EXPECT_FALSE(toggle->animating);
    // The two resting places mirror each other around the centre, so a full slide changes only the
    // sign of x.
    EXPECT_FLOAT_EQ(KnobX(), -knobBefore);
  }
}

// The first tap turns the switch off and starts the slide, the second changes nothing and leaves
// no journal entry, and the third, after the slide, turns it on again.
TEST_F(DraggableToggleTest, ATapWhileTheKnobSlidesIsIgnored) {
  Tap();
  ASSERT_TRUE(toggle->animating);
  Tap();
  EXPECT_FALSE(toggle->Value());
  EXPECT_EQ(Heard(), (std::vector<std::string>{"sound", "off"}));
  Settle();
  Tap();
  EXPECT_TRUE(toggle->Value());
}

TEST_F(DraggableToggleTest, SetValueShowsTheStateAtOnceWithoutSoundOrEvent) {
  const float onX = KnobX();
  toggle->SetValue(false);
  EXPECT_FALSE(toggle->Value());
  EXPECT_FLOAT_EQ(KnobX(), -onX);
  EXPECT_EQ(toggle->GetSceneObject()->GetComponent<platform::Image>()->GetColor(), DraggableToggleArt::kOffColour);
  // Even in the middle of the player's turn, which it ends.
  Tap();
  toggle->SetValue(false);
  EXPECT_FALSE(toggle->animating);
  EXPECT_FLOAT_EQ(KnobX(), -onX);
  // Both entries come from the one tap; neither SetValue call added any.
  EXPECT_EQ(Heard(), (std::vector<std::string>{"sound", "on"}));
}

TEST_F(DraggableToggleTest, WithoutAnAnimationTheSwitchShowsItsOnOrOffImage) {
  SceneObject* plain = platform::CreateUiObject("Plain", canvas);
  platform::RectTransform::Of(plain)->SetSizeDelta({120.0f, 60.0f});
  plain->AddComponent<platform::Image>();
  auto* onImage = platform::CreateUiObject("On", plain)->AddComponent<platform::Image>();
  auto* offImage = platform::CreateUiObject("Off", plain)->AddComponent<platform::Image>();
  // Replaces the fixture's switch, so Tap and Value now act on this one. Listen isn't called for
  // it, and the images are checked instead of the journal.
  toggle = plain->AddComponent<DraggableToggle>();
  toggle->hasAnimation = false;
  toggle->toggleImageON = onImage;
  toggle->toggleImageOFF = offImage;
  toggle->SetValue(false);
  EXPECT_FALSE(onImage->Enabled());
  EXPECT_TRUE(offImage->Enabled());
  // Starting from off, three taps give on, off, on. Had the second or third been dropped as during
  // a slide, the result would differ or rest on fewer flips.
  Tap();
  Tap();  // no animation to wait for
  Tap();
  EXPECT_TRUE(toggle->Value());
  EXPECT_TRUE(onImage->Enabled());
  EXPECT_FALSE(offImage->Enabled());
}

TEST_F(DraggableToggleTest, ARecycledSwitchComesBackEnabledWithoutListenersUnderItsOwnName) {
  SceneObject* object = toggle->GetSceneObject();
  object->SetName("slot_sound_toggle");
  toggle->SetEnabled(false);
  object->GetComponent<DraggableToggleRecycler>()->ReleaseObject();
  EXPECT_TRUE(platform::ObjectPool::Instance().IsIdle(object));
  EXPECT_EQ(object->Name(), "Switch");
  EXPECT_TRUE(toggle->Enabled());
  EXPECT_EQ(toggle->onValueChanged.ListenerCount(), 0u);
  // The next modal gets it back and binds its own listener.
  ASSERT_EQ(platform::ObjectPool::Instance().Spawn(kTemplate, canvas), object);
  // The single "off" in the journal shows that the listener from before the release is gone; had
  // it stayed, the tap would be heard twice.
  Listen();
  Step();
  Tap();
  EXPECT_EQ(Heard(), (std::vector<std::string>{"sound", "off"}));
}

}  // namespace
}  // namespace Quenfold
