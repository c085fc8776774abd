#pragma once

namespace platform {
class SceneObject;
}

namespace Quenfold {

// What a round driver offers the event-card animators: the places on its screen where the objects of
// played light and treasure-hunt cards fly. The Orlun game screen has them; other drivers do not.
class IEventCardSlots {
 public:
  virtual ~IEventCardSlots() = default;
  virtual platform::SceneObject* basementBatterySlot() const = 0;
  virtual platform::SceneObject* basementBannerSlot() const = 0;
};

}  // namespace Quenfold
