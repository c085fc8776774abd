#pragma once

#include "core/base/qf_behaviour.h"

namespace Quenfold {

// Stand-in: the Orlun game screen's debug commands; the Orlun debug commands grow it.
class DebugGameOrlun : public QFBehaviour {};

}  // namespace Quenfold
