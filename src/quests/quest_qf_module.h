#pragma once

#include "core/modules/qf_module.h"

namespace Quenfold {

// Stand-in: the quests' module; the quests grow it. The menus read only its `enabled` setting.
class QuestQFModule : public QFModule {};

}  // namespace Quenfold
