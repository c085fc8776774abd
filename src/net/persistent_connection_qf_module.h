#pragma once

#include "core/modules/qf_module.h"

namespace Quenfold {

// The module of the persistent connection. Header-only, so the time-source module below the net
// layer can name it as the module it starts after.
// Stand-in: registered for the bundles and ready at once, so the time source can boot.
class PersistentConnectionQFModule : public QFModule {
 public:
  void AtStartApp() override { ModuleLoaded(true); }
};

}  // namespace Quenfold
