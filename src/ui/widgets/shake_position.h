#pragma once

#include <cstdint>

#include "platform/maths/vector.h"
#include "platform/scene/handle.h"
#include "platform/tween/tween.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_event.h"
#include "ui/widgets/trigger_custom.h"

namespace Quenfold {

// Shakes its object sideways when its animation id is played: `loops` swings left and right by
// `distancePerc` of its width, then back to where it stood.
class ShakePosition : public TriggerCustom {
 public:
  void Play();
  // Ends a running shake: the object is put back where the shake found it and onComplete is
  // raised. Without a running shake nothing happens, so a first shake moves nothing it did not
  // move itself.
  void Stop();

  platform::UIEvent<> onComplete;
  platform::UIEvent<> onStart;
  std::uint8_t loops = 3;
  float loop_duration = 0.03f;
  float distancePerc = 0.05f;

  bool IsShaking() const { return runningRotateAnim.IsActive(); }

 protected:
  void Start() override;

 private:
  platform::Tween MoveTo(platform::Vector2 target, float duration);

  platform::Sequence runningRotateAnim;
  platform::Vector2 oldPosition{};
  platform::Handle<platform::RectTransform> rectTr;
};

}  // namespace Quenfold
