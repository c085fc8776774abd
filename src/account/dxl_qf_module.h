#pragma once

#include "core/modules/qf_module.h"

namespace Quenfold {

// Stand-in: the cloud document module; the transport only asks whether it is there and enabled.
class DXLQFModule : public QFModule {};

}  // namespace Quenfold
