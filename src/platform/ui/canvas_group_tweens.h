#pragma once

#include "platform/tween/tween.h"

namespace platform {

class CanvasGroup;

// Fades a canvas group's alpha. The target is the group's scene object; a tween whose group is
// destroyed stops touching it and dies.
Tween FadeTo(CanvasGroup& group, float alpha, float duration);

}  // namespace platform
