#pragma once

#include "core/base/qf_behaviour.h"

namespace Quenfold {

// The welcome package's command of the debug menu, in development builds only: "Welcome
// Package/Reset" clears the stored offer state, added once the manager is announced.
class DebugWelcomePackage : public QFBehaviour {
 public:
  ~DebugWelcomePackage() override;

 protected:
  void Start() override;
};

}  // namespace Quenfold
