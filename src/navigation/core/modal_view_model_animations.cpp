/*
 * Prepares and plays the tweens that bring a modal's content holder in and out. Construction
 * measures the canvas if no size is known yet, then gives the tweens their end values; a later
 * start picks one side and plays it by its id. The end of a side is published on the modal's bus,
 * and the out side then hands on to the view's FinishFeature. A side with no animation or no
 * configured tween reports its end inside the start call, so the same messages go out either way.
 */
#include "navigation/core/modal_view_model_animations.h"

#include <cmath>
#include <optional>
#include <string>

#include "core/util/logger.h"
#include "core/bus/event_bus.h"
#include "core/base/game_object_helper.h"
#include "navigation/core/modal.h"
#include "navigation/core/modal_channel.h"
#include "navigation/core/modal_view_model.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "ui/widgets/animation_helper.h"
#include "ui/widgets/custom_canvas_scaler.h"

namespace Quenfold::Modals {
namespace {

constexpr float kGrowShrinkScale = 0.1f;

// End value and direction of a type, as the in or the out animation. Moves go by the canvas size.
struct Configuration {
  // True selects endVector and false endFloat; the other value is ignored.
  bool isVector;
  float endFloat;
  platform::Vector3 endVector;
  // True when the value is where the tween begins, with the holder at rest as its goal.
  bool isFrom;
};

// On a canvas 1920 wide, LeftToRight as the in animation comes from x -1920 to rest, and as the
// out animation leaves rest for x 1920. Fades, Grow and Shrink ignore the side: their type alone
// fixes the direction.
Configuration ConfigurationOf(AnimationType type, bool in, platform::Vector2 canvas) {
  const float w = canvas.x;
  const float h = canvas.y;
  switch (type) {
    case AnimationType::FadeIn: return {false, 0.0f, {}, true};
    case AnimationType::FadeOut: return {false, 0.0f, {}, false};
    case AnimationType::LeftToRight: return {true, 0.0f, in ? platform::Vector3{-w, 0, 0} : platform::Vector3{w, 0, 0}, in};
    case AnimationType::RightToLeft: return {true, 0.0f, in ? platform::Vector3{w, 0, 0} : platform::Vector3{-w, 0, 0}, in};
    case AnimationType::BottomToTop: return {true, 0.0f, in ? platform::Vector3{0, -h, 0} : platform::Vector3{0, h, 0}, in};
    case AnimationType::TopToBottom: return {true, 0.0f, in ? platform::Vector3{0, h, 0} : platform::Vector3{0, -h, 0}, in};
    case AnimationType::Grow: return {false, kGrowShrinkScale, {}, true};
    case AnimationType::Shrink: return {false, kGrowShrinkScale, {}, false};
    case AnimationType::None: break;
  }
  // None ends up here, though configure filters it out before asking.
  return {false, 0.0f, {}, false};
}

// Puts the holder at rest: opaque if it has a CanvasGroup, with position, scale and rotation
// reset.
void ResetHolder(platform::SceneObject* holder) {
  if (holder == nullptr) return;
  if (auto* group = holder->GetComponent<platform::CanvasGroup>()) group->SetAlpha(1.0f);
  GameObjectHelper::ResetLocalPositionScaleRotation(holder, false);
}

}  // namespace

platform::Vector2 ModalViewModelAnimations::canvasSize{};

// The size has to be known before UpdateAnimations, which takes the end values of the moves from
// it. It is shared by all instances; if measuring gave up early it is still zero, and the next
// instance tries again.
ModalViewModelAnimations::ModalViewModelAnimations(ModalViewModel& view)
    : modalViewModel(&view), modal(view.GetModelShared()) {
  if (canvasSize.x == 0.0f && canvasSize.y == 0.0f) MeasureCanvas();
  UpdateAnimations();
}

ModalViewModelAnimations::~ModalViewModelAnimations() = default;

void ModalViewModelAnimations::MeasureCanvas() {
  platform::Canvas* canvas = modalViewModel->GetMyCanvas();
  if (canvas == nullptr) return;
  // Sizes settle at the end of a frame; a modal made earlier in the frame measures them now.
  platform::Canvas::ForceUpdateCanvases();
  platform::RectTransform* rect = canvas->GetRectTransform();
  if (rect == nullptr) return;
  platform::Vector3 relative{1.0f, 1.0f, 1.0f};
  if (auto* scaler = modalViewModel->GetMyCustomCanvasScaler()) relative = scaler->GetRelativeScaleToHolder();
  const platform::Vector2 size = rect->Size();
  // Rounded to whole units: a rect 1280 wide at a relative scale of 1.5 gives 1920. Without a
  // scaler the factor stays 1.
  canvasSize = {std::nearbyint(size.x * relative.x), std::nearbyint(size.y * relative.y)};
}

void ModalViewModelAnimations::UpdateAnimations() {
  platform::SceneObject* holder = modalViewModel->myContentGO.Get();
  const Options& options = modal->options();
  ResetHolder(holder);
  // The configured flags can stay untouched here, since Start does not read them for a side of
  // type None.
  if (options.inAnimation.type == AnimationType::None && options.outAnimation.type == AnimationType::None) return;
  auto configure = [&](const AnimationOptions& animation, bool in) {
    if (animation.type == AnimationType::None) return false;
    const std::string id = animation.ID() + (in ? "_IN" : "_OUT");
    const Configuration c = ConfigurationOf(animation.type, in, canvasSize);
    // The tween's completion holds this object without owning it, so the object has to outlive a
    // running tween.
    auto done = [this, in] { in ? InAnimationFinished() : OutAnimationFinished(); };
    return c.isVector ? AnimationHelper::UpdateAnimation(holder, id, c.endVector, animation.duration, animation.ease,
                                                         c.isFrom, done)
                      : AnimationHelper::UpdateAnimation(holder, id, c.endFloat, animation.duration, animation.ease,
                                                         c.isFrom, done);
  };
  inConfigured_ = configure(options.inAnimation, true);
  // The out side is configured from a holder at rest too, whatever configuring the in side did to
  // it.
  ResetHolder(holder);
  outConfigured_ = configure(options.outAnimation, false);
  ResetHolder(holder);
}

void ModalViewModelAnimations::StartInAnimation() { Start(true); }

void ModalViewModelAnimations::StartOutAnimation() { Start(false); }

void ModalViewModelAnimations::Start(bool in) {
  const AnimationOptions& animation = in ? modal->options().inAnimation : modal->options().outAnimation;
  auto finished = [this, in] { in ? InAnimationFinished() : OutAnimationFinished(); };
  // The end is reported before Start returns, so a caller must be ready for the finished message
  // during its own call.
  if (animation.type == AnimationType::None) {
    finished();
    return;
  }
  // Has to be built exactly as in UpdateAnimations, or the tween configured there is not the one
  // started here.
  const std::string id = animation.ID() + (in ? "_IN" : "_OUT");
  if (!(in ? inConfigured_ : outConfigured_)) {
    Logger::Warn("Modal " + modalViewModel->slotName + " has no tween " + id +
                 (in ? "; it is shown at once" : "; it closes at once"));
    finished();
    return;
  }
  platform::SceneObject* holder = modalViewModel->myContentGO.Get();
  // The tween runs on a centred holder; InAnimationFinished stretches it again.
  GameObjectHelper::SetCenterd(holder);
  AnimationHelper::StartAllAnimationsInChildren(holder, id);
}

void ModalViewModelAnimations::InAnimationFinished() {
  platform::SceneObject* holder = modalViewModel->myContentGO.Get();
  GameObjectHelper::SetStretched(holder);
  GameObjectHelper::ResetLocalPositionScaleRotation(holder, false);
  modal->myBus().Publish(Events::ModalChannel::AtModalInAnimationFinished());
}

// Listeners on the modal's bus hear of the end before the view goes on to finish the feature.
void ModalViewModelAnimations::OutAnimationFinished() {
  modal->myBus().Publish(Events::ModalChannel::AtModalOutAnimationFinished());
  modalViewModel->FinishFeature();
}

}  // namespace Quenfold::Modals
