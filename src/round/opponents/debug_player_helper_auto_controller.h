#pragma once

#include "core/base/qf_behaviour.h"

namespace Quenfold {

// Development commands of the single-player helper: switch it and its magic on or off, and make
// the computer players' magic ignore its chance.
class DebugPlayerHelperAutoController : public QFBehaviour {
 public:
  void Start() override;
};

}  // namespace Quenfold
