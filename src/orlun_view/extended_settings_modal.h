#pragma once

#include "platform/scene/component.h"

namespace Quenfold {

// Stand-in: the settings modal's view, under whose transform the language drop-down unfolds; the Orlun
// game screen grows it.
class ExtendedSettingsModal : public platform::Component {};

}  // namespace Quenfold
