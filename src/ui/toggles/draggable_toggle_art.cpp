/*
 * Builds the switch from code: the track on the root, the knob as its child, then the
 * DraggableToggle and its two tweens. Both tweens drive one shared function that turns a value
 * between 0 and 1 into the knob's place and the track's colour. The toggle starts them by id, and
 * their end calls back into it so that it accepts the next tap.
 */
#include "ui/toggles/draggable_toggle_art.h"

#include <string>

#include "platform/animation/tween_animation.h"
#include "platform/scene/handle.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/toggles/draggable_toggle.h"
#include "ui/widgets/shape_sprites.h"

namespace Quenfold {
namespace {

constexpr float kKnobMargin = 6.0f;
constexpr float kKnobShadow = 3.0f;

// Blends each channel in a straight line, alpha included: t of 0 gives a, 1 gives b. t is not
// clamped.
platform::Color Mix(platform::Color a, platform::Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

DraggableToggle* DraggableToggleArt::Build(platform::SceneObject* root) {
  const platform::Vector2 size = kSize;
  platform::RectTransform::Of(root)->SetSizeDelta(size);
  auto* track = root->AddComponent<platform::Image>();
  // A corner radius of half the height, 40 on a track 80 high, makes both ends half circles.
  track->SetSprite(ShapeSprites::RoundedBox("toggle_track", static_cast<int>(size.x), static_cast<int>(size.y),
                                            size.y / 2.0f));

  // With a height of 80 and a margin of 6 on both sides the knob is 68 across.
  const float knobSize = size.y - 2.0f * kKnobMargin;
  platform::SceneObject* knob = platform::CreateUiObject("Knob", root);
  auto* knobRect = platform::RectTransform::Of(knob);
  knobRect->SetSizeDelta({knobSize, knobSize + kKnobShadow});
  auto* knobImage = knob->AddComponent<platform::Image>();
  knobImage->SetSprite(ShapeSprites::Disc("toggle_knob", static_cast<int>(knobSize), kKnobShadow));
  // Touches pass through the knob to the track, whose object carries the switch.
  knobImage->SetRaycastTarget(false);

  // One value from 0 (off) to 1 (on) places the knob and colours the track.
  const float travel = size.x / 2.0f - kKnobMargin - knobSize / 2.0f;
  platform::Handle<platform::Image> trackHandle = track;
  platform::Handle<platform::RectTransform> knobHandle = knobRect;
  // For these sizes travel is 75 - 6 - 34 = 35, so the knob goes from -35 when off to 35 when on.
  // The tweens keep this function, so it holds handles and checks them on each call. The small
  // downward shift is half the height added for the shadow, which keeps the disc itself centred.
  auto look = [trackHandle, knobHandle, travel](float on) {
    if (platform::Image* t = trackHandle.Get()) t->SetColor(Mix(kOffColour, kOnColour, on));
    if (platform::RectTransform* k = knobHandle.Get()) k->SetAnchoredPosition({-travel + 2.0f * travel * on, -kKnobShadow / 2.0f});
  };
  // Matches the toggle's initial state, which is true.
  look(1.0f);

  auto* toggle = root->AddComponent<DraggableToggle>();
  platform::Handle<DraggableToggle> live = toggle;
  for (const bool on : {true, false}) {
    auto* turn = root->AddComponent<platform::TweenAnimation>();
    // The id has to equal the name that the toggle looks up in AnimationOf, so it is read from the
    // toggle, which must exist by now.
    turn->id = on ? toggle->toggleOnAnimationTriggerName : toggle->toggleOffAnimationTriggerName;
    turn->kind = platform::TweenAnimation::Kind::Float;
    turn->endFloat = on ? 1.0f : 0.0f;
    turn->duration = kTurnSeconds;
    turn->ease = platform::Ease::OutQuad;
    turn->autoGenerate = false;
    // Each turn starts from the other end, where the switch stands when it is played.
    const float from = on ? 0.0f : 1.0f;
    turn->SetFloatAccessor([from] { return from; }, look);
    turn->onComplete.push_back([live] {
      if (DraggableToggle* t = live.Get()) t->AnimationFinished();
    });
  }
  return toggle;
}

}  // namespace Quenfold
