#pragma once

#include <functional>

#include "core/base/qf_behaviour.h"
#include "platform/scene/handle.h"

namespace Quenfold {

class RetryBlockerModal;

// Shows the retry overlay after a failed request; gives way to the lost-connection popup and
// comes back when it closes.
class RetryBlockerManager : public QFBehaviour {
 public:
  static constexpr const char* kSlotName = "retry_modal";
  static constexpr const char* kFeatureSlug = "RetryBlocker";
  static constexpr const char* kResourceSlug = "ModalRetry";

  void ShowRetryModal(std::function<void()> callbackOnPress, bool autoHide);
  void HideRetryModal();
  RetryBlockerModal* RetryModal() const { return retryModal.Get(); }
  bool RetryModalShowing() const { return retryModalShowing; }

  float delayUntilClose = 1.0f;

 protected:
  void Start() override;

 private:
  void SetRetryModalButtonPressAction(std::function<void()> callbackOnPress, bool autoHide);
  void Remember(std::function<void()> callbackOnPress, bool autoHide);

  platform::Handle<RetryBlockerModal> retryModal;
  bool eventAutoHide = false;
  std::function<void()> eventCallback;
  bool retryModalShowing = false;
  bool shouldShowRetryModal = false;
};

}  // namespace Quenfold
