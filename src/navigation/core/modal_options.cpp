/*
 * Names the animation types and maps each one but None to the id of its tweens, with one id shared
 * by the two types of a pair.
 */
#include "navigation/core/modal_options.h"

#include "core/util/exceptions.h"

namespace Quenfold::Modals {

const char* AnimationTypeName(AnimationType type) {
  switch (type) {
    case AnimationType::None: return "None";
    case AnimationType::FadeIn: return "FadeIn";
    case AnimationType::FadeOut: return "FadeOut";
    case AnimationType::LeftToRight: return "LeftToRight";
    case AnimationType::RightToLeft: return "RightToLeft";
    case AnimationType::BottomToTop: return "BottomToTop";
    case AnimationType::TopToBottom: return "TopToBottom";
    case AnimationType::Grow: return "Grow";
    case AnimationType::Shrink: return "Shrink";
  }
  // Reached only by a value outside the enumeration, as each enumerator has a case above.
  return nullptr;
}

std::string AnimationOptions::GetAnimationTypeID(AnimationType type) {
  switch (type) {
    case AnimationType::FadeIn:
    case AnimationType::FadeOut: return AnimationTypeID::FadeInOrOut;
    case AnimationType::LeftToRight:
    case AnimationType::RightToLeft: return AnimationTypeID::LeftOrRight;
    case AnimationType::BottomToTop:
    case AnimationType::TopToBottom: return AnimationTypeID::TopOrBottom;
    case AnimationType::Grow:
    case AnimationType::Shrink: return AnimationTypeID::GrowOrShrink;
    case AnimationType::None: break;
  }
  // The name is null for a value outside the enumeration, and a std::string must not be built from
  // null, so the number is printed instead: 12 gives "No ID for animation type 12!".
  const char* name = AnimationTypeName(type);
  throw Exception("No ID for animation type " + (name ? std::string(name) : std::to_string(static_cast<int>(type))) +
                  "! Implement in ModalAnimationOptions!");
}

}  // namespace Quenfold::Modals
