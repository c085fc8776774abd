#pragma once

#include <functional>
#include <string>

#include "core/base/qf_behaviour.h"

namespace Quenfold {

class BasementPlayerStorage;

// The basement commands of the debug menu, in debug builds only: power, scraps, generator parts,
// the lamp tier and the upgrade token of the running basement, the reward modal and a reset.
class DebugBasementPower : public QFBehaviour {
 public:
  static constexpr const char* kMenu = "Dashboard Events/Basement/";

  BasementPlayerStorage* storage = nullptr;

 protected:
  void Start() override;

 private:
  void AddCommand(const std::string& name, std::function<void(BasementPlayerStorage&)> change);
  void AddTextCommand(const std::string& name, std::function<void(BasementPlayerStorage&, int)> change);
  void ChangePower(BasementPlayerStorage& run, int power);
};

}  // namespace Quenfold
