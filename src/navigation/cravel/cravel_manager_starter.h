#pragma once

#include <memory>

#include "navigation/orlun/orlun_manager_starter.h"

namespace Quenfold::Cravel {

// Starts the Cravel variant's navigation as the Orlun starter does, with the Cravel flow.
class CravelManagerStarter : public Orlun::OrlunManagerStarter {
 protected:
  std::shared_ptr<Navigation::IScreenFlow> MakeFlow() override;
};

}  // namespace Quenfold::Cravel
