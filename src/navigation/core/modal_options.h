#pragma once

#include <cstdint>
#include <string>

#include "platform/maths/color.h"
#include "platform/scene/handle.h"
#include "platform/system/asset.h"
#include "platform/tween/ease.h"

namespace platform {
class SceneObject;
}

namespace Quenfold::Modals {

enum class AnimationType : std::int32_t {
  None = 0,
  FadeIn = 1,
  FadeOut = 2,
  LeftToRight = 3,
  RightToLeft = 4,
  BottomToTop = 5,
  TopToBottom = 6,
  Grow = 7,
  Shrink = 8,
};

enum class OverlayType : std::int32_t { None = 0, FullScreen = 1 };
enum class BackgroundType : std::int32_t { None = 0, Image = 1 };

const char* AnimationTypeName(AnimationType type);

// One of a modal frame's two animations, as its content template sets it.
struct AnimationOptions {
  // The tween ids of the frame template; "_IN" or "_OUT" is added to name one animation.
  struct AnimationTypeID {
    static constexpr const char* FadeInOrOut = "ModalFadeInOrOut";
    static constexpr const char* LeftOrRight = "ModalLeftOrRight";
    static constexpr const char* TopOrBottom = "ModalTopOrBottom";
    static constexpr const char* GrowOrShrink = "ModalGrowOrShrink";
  };

  // The id of a type's tweens. Raises "No ID for animation type <type>! Implement in
  // ModalAnimationOptions!" for None and any value outside the enumeration.
  static std::string GetAnimationTypeID(AnimationType type);
  std::string ID() const { return GetAnimationTypeID(type); }

  AnimationType type = AnimationType::None;
  float duration = 0.5f;
  platform::Ease ease = platform::Ease::Linear;
};

// How a modal is shown, set on its content's ModalInsertable.
struct Options {
  OverlayType overlayType = OverlayType::None;
  platform::Color overlayColor = platform::Color::Clear();
  BackgroundType backgroundType = BackgroundType::None;
  platform::AssetRef backgroundImage;
  bool closeButtonAtShow = false;
  AnimationOptions inAnimation;
  AnimationOptions outAnimation;
  // Where in the content the close button goes when the modal shows; none keeps it in the frame.
  platform::Handle<platform::SceneObject> customCloseButtonPosition;
};

}  // namespace Quenfold::Modals
