#pragma once

#include "core/base/qf_behaviour.h"

namespace Quenfold {

class MagicManager;

// The magic commands of the debug menu, in development builds only.
class DebugMagic : public QFBehaviour {
 public:
  MagicManager* magicManager = nullptr;

 protected:
  void Start() override;

 private:
  bool dailyResetAdded_ = false;
};

}  // namespace Quenfold
