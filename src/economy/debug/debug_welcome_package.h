#pragma once

#include "core/base/qf_behaviour.h"

namespace Quenfold {

// The welcome package's commands of the debug menu, in development builds only: "Welcome
// Package/Open" forces its screen open, "Welcome Package/Reset" (once a manager is announced)
// clears the stored offer state.
class DebugWelcomePackage : public QFBehaviour {
 public:
  ~DebugWelcomePackage() override;

 protected:
  void Start() override;

 private:
  bool resetListed = false;
};

}  // namespace Quenfold
