#pragma once

#include "core/modules/qf_module.h"

namespace Quenfold {

// Stand-in: the basement mode's module; its inherited enabled flag takes part in whether the basement
// runs. The basement mode grows it.
class BasementQFModule : public QFModule {};

}  // namespace Quenfold
