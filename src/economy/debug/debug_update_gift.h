#pragma once

#include "core/base/qf_behaviour.h"

namespace Quenfold {

// The app-update gift's commands of the debug menu, in development builds only, once its manager
// is announced: "Update Gift/Reset" arms the gift again, "Update Gift/Open Modal" grants it and
// opens its modal.
class DebugUpdateGift : public QFBehaviour {
 public:
  ~DebugUpdateGift() override;

 protected:
  void Start() override;

 private:
  bool commandsListed = false;
};

}  // namespace Quenfold
