#pragma once

#include "core/modules/qf_module.h"

namespace Quenfold {

// The common base of the tournament managers' modules: a build holds one of them.
class BaseTournamentManagerQFModule : public QFModule {
 protected:
  BaseTournamentManagerQFModule() = default;
};

}  // namespace Quenfold
