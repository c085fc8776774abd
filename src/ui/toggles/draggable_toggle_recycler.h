#pragma once

#include <string>

#include "core/base/qf_behaviour.h"
#include "ui/i_pool_release.h"

namespace Quenfold {

class DraggableToggle;

// On a pooled switch's template: hands the switch back to the pool clean, enabled, with no
// listener of a modal that has gone and under the name it was made with.
class DraggableToggleRecycler : public QFBehaviour, public IPoolRelease {
 public:
  void ReleaseObject() override;

  DraggableToggle* toggle = nullptr;  // found among the children on first need
  std::string originalName;

 protected:
  void Awake() override;
};

}  // namespace Quenfold
