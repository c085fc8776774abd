#pragma once

#include "core/modules/qf_module.h"

namespace Quenfold {

// Stand-in: the social-login module; a build without it has no Facebook login. The player account
// grows it.
class FacebookQFModule : public QFModule {};

}  // namespace Quenfold
