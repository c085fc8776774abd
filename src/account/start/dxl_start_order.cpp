// The document manager reads the user manager and the social login as it starts, so its module
// starts after theirs. Kept apart from both, so neither sub-folder includes the other.
#include "account/dxl_qf_module.h"
#include "account/facebook/facebook_qf_module.h"
#include "account/user/user_manager_qf_module.h"

namespace Quenfold {
namespace {

const bool ordered = [] {
  DXLQFModule::StartAfter().push_back(ModuleClassOf<UserManagerQFModule>());
  DXLQFModule::StartAfter().push_back(ModuleClassOf<FacebookQFModule>());
  return true;
}();

}  // namespace
}  // namespace Quenfold
