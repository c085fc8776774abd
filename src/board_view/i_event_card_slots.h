#pragma once

namespace platform {
class SceneObject;
}

namespace Quenfold {

// What a round driver offers the event-card animators: the places on its screen where the objects of
// played light and treasure-hunt cards fly. A driver that has them names itself while it runs.
class IEventCardSlots {
 public:
  virtual ~IEventCardSlots() = default;
  virtual platform::SceneObject* basementBatterySlot() const = 0;
  virtual platform::SceneObject* basementBannerSlot() const = 0;

  // The slots of the running round; none when its driver offers none.
  static IEventCardSlots* Current() { return current_; }
  static void SetCurrent(IEventCardSlots* slots) { current_ = slots; }

 private:
  static inline IEventCardSlots* current_ = nullptr;
};

}  // namespace Quenfold
