// What the achievements add to the Orlun variants: the authored collection as a skin asset of the
// build, the achievements screen and, in development builds, the debug commands.
#include <memory>
#include <string>

#include "core/app/launch.h"
#include "navigation/core/feature_inventory.h"
#include "platform/scene/scene_object.h"
#include "platform/system/asset.h"
#include "platform/system/resources.h"
#include "quests/achievements/achievement_qf_module.h"
#include "quests/achievements/debug_achievements.h"

namespace Quenfold {
namespace {

constexpr const char* kCollectionPath = "achievements/AchievementCollection";

void InstallAchievements(Launch&) {
  RuntimeFeatureBundle& bundle = *RuntimeFeatureBundle::InBuild();
  if (auto text = platform::Resources::LoadText(kCollectionPath)) {
    bundle.AddAsset(AchievementQFModule::kCollectionSlug, "default", AchievementQFModule::kCollectionSlug,
                    std::make_shared<const platform::TextAsset>(kCollectionPath, std::move(*text)));
  }
  platform::SceneObject::Create("DebugAchievements")->AddComponent<DebugAchievements>();
}

const VariantAdditionRegistration orlunAchievements{"orlun", InstallAchievements};
const VariantAdditionRegistration cravelAchievements{"cravel", InstallAchievements};

}  // namespace
}  // namespace Quenfold
