#pragma once

#include <functional>
#include <memory>

#include "core/base/qf_behaviour.h"
#include "platform/scene/handle.h"

namespace Quenfold {

class ThrottleCallback;
namespace Modals {
class ModalInsertable;
}

// Turns a release of the back key (Escape) into a touch close of the modal in front, flagged as
// the back key; throttled so that one press never closes two modals.
class BackButtonManager : public QFBehaviour {
 public:
  static constexpr float kThrottleSeconds = 0.5f;
  static constexpr const char* kThrottleName = "BackButtonThrottle";

  BackButtonManager();
  ~BackButtonManager() override;

  void ExecuteBack();
  // True in the frame in which the back key was released.
  static bool BackButtonPressed();

  bool CanUse() const { return canUse; }
  Modals::ModalInsertable* CurrentModal() const { return currentModal.Get(); }
  // Plays the click of a pressed button; the sound service installs it.
  static inline std::function<void()> playClickSound;

 protected:
  void Start() override;
  void Update() override;

 private:
  void CheckModule();

  bool canUse = false;
  bool lostConnectionModalOpen = false;
  platform::Handle<Modals::ModalInsertable> currentModal;
  std::unique_ptr<ThrottleCallback> throttleCallback;
};

}  // namespace Quenfold
