#pragma once

#include "core/base/qf_behaviour.h"

namespace platform {
class Transform;
}

namespace Quenfold {

// Stand-in: the toast queue; the toast notifications grow it.
class ToastNotificationsManager : public QFBehaviour {
 public:
  virtual bool HasNotificationsToShow() const { return false; }
  // Moves the shown toast's view under newParent, or back to its own place when none is given.
  virtual void MoveToastView(platform::Transform* /*newParent*/) {}
};

}  // namespace Quenfold
