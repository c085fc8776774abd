#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/scene/component.h"

namespace Quenfold {

// Stand-in: a named place for attached objects; its first label is its name. The navigation subsystem
// grows the slot manager that fills it.
class Slot : public platform::Component {
 public:
  explicit Slot(std::vector<std::string> labels = {}) : labels(std::move(labels)) {}
  std::vector<std::string> labels;
};

}  // namespace Quenfold
