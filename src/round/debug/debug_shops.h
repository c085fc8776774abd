#pragma once

#include "core/base/qf_behaviour.h"

namespace Quenfold {

// The shop commands of the debug menu, in development builds only: each offer opened on demand,
// the welcome shop armed again, and the next purchase sent to the server check.
class DebugShops : public QFBehaviour {
 protected:
  void Start() override;
};

}  // namespace Quenfold
