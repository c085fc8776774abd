#pragma once

#include <memory>

#include "core/modules/qf_module.h"
#include "core/modules/qf_module_property.h"

namespace Quenfold {

class IBoardMessagesConditions;

// The board message bubbles: the condition set, the least time between two bubbles and whether
// each message has a sound. Builds its condition set once at start-up, shared by every round.
class BoardMessagesQFModule : public QFModule {
 public:
  static constexpr const char* kDefaultSet = "default";
  static constexpr const char* kUnknownSetMessage = "Unknown board message conditions!";

  BoardMessagesQFModule();
  ~BoardMessagesQFModule() override;

  // Raises for any set but "default".
  void AtStartApp() override;
  IBoardMessagesConditions* GetConditions() const { return conditions.get(); }

  QFModuleProperty conditions_set_name{this, "conditions_set_name", kDefaultSet};
  QFModuleProperty time_between_messages{this, "time_between_messages", 3};
  QFModuleProperty has_sounds{this, "has_sounds", true};
  std::unique_ptr<IBoardMessagesConditions> conditions;
};

}  // namespace Quenfold
