/*
 * Creates the split-test manager and supplies it with functions instead of direct links to the
 * statistics, magic, storage and user classes. AttachServices listens for the three announced
 * services and passes on getters that read the live value when called. The user's level and bus
 * come from the user manager instead.
 */
#include "services/split_tests/split_tests_qf_module.h"

#include "account/stats/stats_manager.h"
#include "account/user/user_manager_qf_module.h"
#include "account/user_manager.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/modules/module_registry.h"
#include "economy/magic/magic_manager.h"
#include "net/split_tests/split_tests_manager.h"
#include "orlun/storage/player_storage_orlun_base.h"
#include "platform/scene/scene_object.h"
#include "round/players/player.h"

namespace Quenfold {

namespace {
const ModuleRegistration<SplitTestsQFModule> splitTestsQfModuleRegistration;

void AttachServices(SplitTests::SplitTestsManager& manager) {
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<StickyChannel::ProviderRequestAsync<StatsManager>>(
      &manager, [&manager](StickyChannel::ProviderRequestAsync<StatsManager>& e) {
        StatsManager* stats = e.Instance();
        if (stats == nullptr) return;
        // The counts are wrapped in functions, so games played after this moment are included
        // whenever they are called.
        manager.StatsArrived({[stats] { return stats->GetNumPlayedGames(); }, [stats] { return stats->GetTournamentWins(); },
                              &stats->MyBus()});
      });
  bus.AddListener<StickyChannel::ProviderRequestAsync<MagicManager>>(
      &manager, [&manager](StickyChannel::ProviderRequestAsync<MagicManager>& e) {
        if (MagicManager* magic = e.Instance()) manager.MagicArrived([magic] { return magic->GetAvailableCurrency(); });
      });
  bus.AddListener<StickyChannel::ProviderRequestAsync<PlayerStorageOrlunBase>>(
      &manager, [&manager](StickyChannel::ProviderRequestAsync<PlayerStorageOrlunBase>& e) {
        if (PlayerStorageOrlunBase* storage = e.Instance()) {
          manager.OrlunStorageArrived([storage] { return storage->ScoreMultiplier(); });
        }
      });
}

}  // namespace

// AtStartApp reads the user manager's player, so that module is declared as a dependency.
std::vector<ModuleClass> SplitTestsQFModule::GetDependencies() const { return {ModuleClassOf<UserManagerQFModule>()}; }

void SplitTestsQFModule::AtStartApp() {
  manager = platform::SceneObject::Create("SplitTestsManager")->AddComponent<SplitTests::SplitTestsManager>();
  // Only stored here; no service listener exists until this function is called.
  manager->attachServices = AttachServices;
  // Looks the player up afresh on each call; an empty result means there is no user manager or no
  // player yet, which differs from any real level.
  manager->userLevel = []() -> std::optional<int> {
    if (!UserManager::HasInstance()) return std::nullopt;
    const std::shared_ptr<IUserPlayer>& player = UserManager::Instance().userPlayerSlot();
    if (!player) return std::nullopt;
    return player->GetLevel(false);
  };
  if (UserManager::HasInstance()) {
    // Checked once, at start: the bus is set only if the slot already holds a Player that has one.
    if (auto player = std::dynamic_pointer_cast<Player>(UserManager::Instance().userPlayerSlot()); player && player->myBus) {
      manager->userPlayerBus = player->myBus.get();
    }
  }
  ModuleLoaded(true);
}

}  // namespace Quenfold
