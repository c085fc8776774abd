#pragma once

#include "core/base/qf_behaviour.h"

namespace Quenfold {

class DiamondsManager;

// The diamonds commands of the debug menu, in development builds only, once the diamonds keeper
// is announced: without the diamonds module the section is missing.
class DebugDiamonds : public QFBehaviour {
 public:
  DiamondsManager* diamondsManager = nullptr;

 protected:
  void Start() override;

 private:
  void AddCommands();
  bool added_ = false;
};

}  // namespace Quenfold
