#pragma once

#include "core/modules/qf_module.h"

namespace Quenfold {

// The common base of the tournament managers' modules: a build holds one of them.
class BaseTournamentManagerQFModule : public QFModule {
 protected:
  BaseTournamentManagerQFModule() = default;
};

// Stand-in: the plain tournament variant's module, as the round screen reads it; the tournaments
// grow it. No build holds it yet.
class TournamentManagerQFModule : public BaseTournamentManagerQFModule {
 public:
  TournamentManagerQFModule() = default;
  QFModuleProperty cooldown_enabled{this, "cooldown_enabled", false};
};

}  // namespace Quenfold
