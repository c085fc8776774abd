#pragma once

#include "core/modules/qf_module.h"

namespace Quenfold {

// Stand-in: the tutorial's settings that choose the fixed deals of a new player's first rounds; the
// tutorial grows the module.
class FtueQFModule : public QFModule {
 public:
  FtueQFModule() = default;
  QFModuleProperty fixed_shuffle_ids{this, "fixed_shuffle_ids", true};
  QFModuleProperty ftue_shuffle_r1{this, "ftue_shuffle_r1", 1};
  QFModuleProperty ftue_shuffle_r1_scenario{this, "ftue_shuffle_r1_scenario", ""};
  QFModuleProperty ftue_shuffle_r2{this, "ftue_shuffle_r2", 2};
  QFModuleProperty ftue_shuffle_r2_scenario{this, "ftue_shuffle_r2_scenario", ""};
  QFModuleProperty ftue_shuffle_r3{this, "ftue_shuffle_r3", 3};
  QFModuleProperty ftue_shuffle_r3_scenario{this, "ftue_shuffle_r3_scenario", ""};
  QFModuleProperty ftue_shuffle_r4{this, "ftue_shuffle_r4", 4};
  QFModuleProperty ftue_shuffle_r4_scenario{this, "ftue_shuffle_r4_scenario", ""};
  QFModuleProperty ftue_shuffle_r5{this, "ftue_shuffle_r5", 5};
  QFModuleProperty ftue_shuffle_r5_scenario{this, "ftue_shuffle_r5_scenario", ""};
  // The second tutorial, whose templates the round screens preload.
  QFModuleProperty ftue_v2_enabled{this, "ftue_v2_enabled", false};
};

}  // namespace Quenfold
