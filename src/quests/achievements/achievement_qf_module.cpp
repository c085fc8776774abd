/*
 * Registers the achievements module and, at start, builds the statistics manager and then the
 * achievement manager from the skin's text asset. ModuleLoaded reports the outcome either way, and
 * closing releases both managers.
 */
#include "quests/achievements/achievement_qf_module.h"

#include <exception>

#include "account/dxl_qf_module.h"
#include "core/modules/module_registry.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "navigation/core/resource_loader.h"
#include "orlun/run/orlun_tournament_manager_qf_module.h"
#include "orlun/stats/stats_manager_orlun.h"
#include "platform/system/asset.h"
#include "quests/achievements/achievement_manager_with_dxl.h"
#include "ui/ftue_qf_module.h"

namespace Quenfold {

namespace {

const ModuleRegistration<AchievementQFModule> achievementQfModuleRegistration;

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares the two
// managers, and unique_ptr needs their complete types to delete them.
AchievementQFModule::AchievementQFModule() = default;
// AtCloseApp may already have run; resetting an empty pointer does nothing.
AchievementQFModule::~AchievementQFModule() { AtCloseApp(); }

std::vector<ModuleClass> AchievementQFModule::GetDependencies() const {
  return {ModuleClassOf<OrlunTournamentManagerQFModule>(), ModuleClassOf<DXLQFModule>(), ModuleClassOf<FtueQFModule>()};
}

void AchievementQFModule::AtStartApp() {
  // The statistics first: they hold their reports until the manager announces itself.
  statsManagerOrlun = std::make_unique<StatsManagerOrlun>();
  Log("AchievementQFModule", "Created StatsManagerOrlun");
  try {
    auto asset = ResourceLoader::GetSkinAsset<platform::TextAsset>(FeatureSkinElementSlugs(kCollectionSlug, kCollectionSlug, std::nullopt));
    // Raised so that a missing asset ends in the same handler as unreadable text; the statistics
    // manager stays alive in both cases.
    if (asset == nullptr) throw InvalidOperationException("The achievement collection is missing from the build");
    achievementManager = std::make_unique<AchievementManagerWithDXL>(this, AchievementCollection::FromJson(asset->Text()));
  } catch (const std::exception& e) {
    // A build without its collection is a set-up fault: the achievements stay off.
    Logger::Exception(e);
    ModuleLoaded(false);
    return;
  }
  Log("AchievementQFModule", "Created AchievementManager");
  ModuleLoaded(true);
}

void AchievementQFModule::AtCloseApp() {
  // Reverse order of creation: the manager goes before the statistics that feed it.
  achievementManager.reset();
  statsManagerOrlun.reset();
}

}  // namespace Quenfold
