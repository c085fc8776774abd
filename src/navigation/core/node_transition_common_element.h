#pragma once

#include <string>

#include "platform/scene/component.h"

namespace Quenfold::Navigation {

// Tags a view element of a modal's template: elements of the leaving and the entering modal with
// the same id are one element travelling between the two screens.
class NodeTransitionCommonElement : public platform::Component {
 public:
  NodeTransitionCommonElement() = default;
  explicit NodeTransitionCommonElement(std::string id) : commonId(std::move(id)) {}
  std::string commonId;
};

}  // namespace Quenfold::Navigation
