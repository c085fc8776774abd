#pragma once

#include "core/modules/qf_module.h"

namespace Quenfold {

// Switches the back key on or off for a build, by its ENABLED property.
class BackButtonQFModule : public QFModule {};

}  // namespace Quenfold
