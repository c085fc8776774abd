#pragma once

#include "core/base/qf_behaviour.h"

namespace Quenfold {

class IFtueStorage;

// The tutorial's commands in the debug menu of development builds.
class FTUEDebug : public QFBehaviour {
 public:
  ~FTUEDebug() override;
  IFtueStorage* sm = nullptr;

 protected:
  void Start() override;
};

}  // namespace Quenfold
