#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "platform/scene/handle.h"

namespace platform {
class Text;
}

namespace Quenfold {

class LimitedUsageModel;

// Shows how many uses a limited power-up has left in its labels; optionally the controls under it
// stop taking input once nothing is left. Makes its own model at start unless told otherwise.
class LimitedUsageVM : public QFBehaviour {
 public:
  ~LimitedUsageVM() override;

  void AttachModel(std::shared_ptr<LimitedUsageModel> newModel);
  void DetachModel();
  void UpdateTexts();

  std::int32_t defaultQuantity = 3;
  bool disableSelectablesAtDepletion = false;
  std::string ID;
  bool autoCreateModel = true;
  std::vector<platform::Handle<platform::Text>> textsToUpdateQuantity;
  std::shared_ptr<LimitedUsageModel> model;

 protected:
  void Start() override;

 private:
  void AtDepletion();
};

}  // namespace Quenfold
