#pragma once

#include <functional>
#include <memory>

#include "core/base/qf_behaviour.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween.h"

namespace Quenfold {

class ThrottleCallback;

namespace BoardV2 {
class MagicButtonWithQuantityAndEventsBoardV2;
class SolitaireBoardModel;
}  // namespace BoardV2

// What the automatic players of debug builds share: magic granted at most once every 2.4 s,
// spent through the magic button as the player does, and a step repeated every 0.4 s.
class BoardPlayerBase : public QFBehaviour {
 public:
  static constexpr float kStepSeconds = 0.4f;
  static constexpr float kAddMagicThrottle = 2.4f;
  static constexpr const char* kAddMagicThrottleName = "AddMagicTestThrottle";

  ~BoardPlayerBase() override;

  void AddOneMagic();
  void UseOneMagic();
  // A face-down card is left in the tableau.
  bool CanUseMagic() const;

  BoardV2::MagicButtonWithQuantityAndEventsBoardV2* magicButton = nullptr;
  std::unique_ptr<ThrottleCallback> addMagicThrottle;
  BoardV2::SolitaireBoardModel* boardModel = nullptr;
  bool gameRunning = false;

 protected:
  BoardPlayerBase();
  // Runs the step now and then every kStepSeconds until StopRepeating.
  void Repeat(std::function<void()> step);
  void StopRepeating();
  // The first enabled component of that type in the scene.
  template <class T>
  static T* FindInScene() {
    return platform::Engine::Current().Root().GetComponentInChildren<T>();
  }

 private:
  platform::Tween repeating_;
  bool stopRequested_ = false;
};

}  // namespace Quenfold
