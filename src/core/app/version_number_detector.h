#pragma once

#include <string>

#include "core/base/qf_behaviour.h"

namespace Quenfold {

// Shows the build's version line in the text on its own object:
// "<last commit> - <game id> - <server type> -  <version> - QFModuleBundle:<bundle slug>".
class VersionNumberDetector : public QFBehaviour {
 public:
  static std::string VersionLine();

 protected:
  void Start() override;
};

}  // namespace Quenfold
