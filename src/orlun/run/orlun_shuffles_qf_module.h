#pragma once

#include "core/modules/qf_module.h"
#include "round/shuffle_model.h"

namespace Quenfold {

// The bands that map the player's AI level plus a seeded offset to the difficulty of a floor's deal.
class OrlunShufflesQFModule : public QFModule {
 public:
  static constexpr const char* kNoBandMessage =
      "SetRandomShuffleBasedOnAiLevel : final number does not match known shuffle types. Using easy!";

  OrlunShufflesQFModule() = default;

  // The first band (easy, medium, hard, very hard) holding the value; easy, with an error, for none.
  ShuffleModel::ShuffleType TypeForValue(int value) const;

  QFModuleProperty random_ailevel_modifier_min{this, "random_ailevel_modifier_min", 1};
  QFModuleProperty random_ailevel_modifier_max{this, "random_ailevel_modifier_max", 50};
  QFModuleProperty easy_min_value{this, "easy_min_value", 2};
  QFModuleProperty easy_max_value{this, "easy_max_value", 70};
  QFModuleProperty medium_min_value{this, "medium_min_value", 71};
  QFModuleProperty medium_max_value{this, "medium_max_value", 95};
  QFModuleProperty hard_min_value{this, "hard_min_value", 96};
  QFModuleProperty hard_max_value{this, "hard_max_value", 120};
  QFModuleProperty veryhard_min_value{this, "veryhard_min_value", 121};
  QFModuleProperty veryhard_max_value{this, "veryhard_max_value", 150};
};

}  // namespace Quenfold
