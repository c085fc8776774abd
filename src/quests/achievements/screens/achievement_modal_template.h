#pragma once

namespace Quenfold {

class RuntimeFeatureBundle;

// The achievements modal and its cells' currency pictures, under the achievements' feature slugs.
void RegisterAchievementModalTemplates(RuntimeFeatureBundle& bundle);

}  // namespace Quenfold
