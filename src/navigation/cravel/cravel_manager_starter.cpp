/*
 * Supplies a new CravelScreenFlow through the hook inherited from the Orlun starter.
 */
#include "navigation/cravel/cravel_manager_starter.h"

#include "navigation/cravel/cravel_screen_flow.h"

namespace Quenfold::Cravel {

std::shared_ptr<Navigation::IScreenFlow> CravelManagerStarter::MakeFlow() { return std::make_shared<CravelScreenFlow>(); }

}  // namespace Quenfold::Cravel
