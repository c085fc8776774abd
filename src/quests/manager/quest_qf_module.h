#pragma once

#include "core/modules/qf_module.h"

namespace Quenfold {

// Stand-in: the quests' settings module; the quest list's node asks whether the build has it.
// The quests grow it.
class QuestQFModule : public QFModule {};

}  // namespace Quenfold
