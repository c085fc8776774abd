#pragma once

#include "core/base/qf_behaviour.h"

namespace Quenfold {

class ToastNotificationsManager;

// Development builds: debug commands that queue test toasts, once the toast queue is announced.
class DebugToastNotifications : public QFBehaviour {
 public:
  ToastNotificationsManager* toastManager = nullptr;

 protected:
  void Start() override;

 private:
  void AddCommands();
  bool added_ = false;
};

}  // namespace Quenfold
