#pragma once

#include <memory>

#include "core/modules/qf_module.h"

namespace Quenfold {

class UserManager;

// Stand-in: the user manager's module; the player account grows it. At start it makes the user
// manager, unless one is already in place.
class UserManagerQFModule : public QFModule {
 public:
  UserManagerQFModule();
  ~UserManagerQFModule() override;

  void AtStartApp() override;
  void AtCloseApp() override;

  std::unique_ptr<UserManager> userManager;
};

}  // namespace Quenfold
