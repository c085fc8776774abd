#pragma once

namespace Quenfold {

class RuntimeFeatureBundle;

// The quests modal ("QuestsV2", "QuestsV2ViewModal"); the build's bundle has it from start-up.
void RegisterQuestsModalTemplate(RuntimeFeatureBundle& bundle);

}  // namespace Quenfold
