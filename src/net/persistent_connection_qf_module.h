#pragma once

#include "core/modules/qf_module.h"

namespace Quenfold {

// Stand-in: the module the time-source module starts after; the networking layer grows it.
class PersistentConnectionQFModule : public QFModule {};

}  // namespace Quenfold
