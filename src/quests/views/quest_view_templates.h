#pragma once

namespace Quenfold {

class RuntimeFeatureBundle;

// The quest panel ("QuestsV2", "MainPrefab") and its pooled quest cards; the build's bundle has
// them from start-up.
void RegisterQuestViewTemplates(RuntimeFeatureBundle& bundle);

}  // namespace Quenfold
