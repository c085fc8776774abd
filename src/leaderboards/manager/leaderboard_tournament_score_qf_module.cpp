/*
 * Connects the tournament score to the cloud document and to the leaderboard by filling in the
 * score's two function links during static initialisation. One link reads a custom data field as
 * text; the other passes points to the leaderboard once both it and its kind provider are
 * announced.
 */
#include <memory>
#include <string>

#include "account/dxl/dxl_document.h"
#include "account/dxl_manager.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/modules/module_registry.h"
#include "leaderboards/base/leaderboard_base.h"
#include "leaderboards/leaderboard_tournament_score.h"
#include "leaderboards/leaderboard_types.h"

namespace Quenfold {

namespace {

const ModuleRegistration<LeaderboardTournamentScoreQFModule> leaderboardTournamentScoreQfModuleRegistration;

// A missing manager, document, field or unsupported value type all give an empty text. Integers
// are converted, so 7 and "7" read alike.
std::string CustomDataText(DXLManager* manager, const std::string& key) {
  if (manager == nullptr || manager->currentDocument == nullptr) return {};
  const Json* custom = manager->currentDocument->projectCustomDataFields();
  if (custom == nullptr || !custom->is_object()) return {};
  const auto found = custom->find(key);
  if (found == custom->end()) return {};
  if (found->is_string()) return found->get<std::string>();
  if (found->is_number_integer()) return std::to_string(found->get<long long>());
  return {};
}

// Waits for the leaderboard and its kind, each answering at once when already announced; the
// points go out once.
void CreditPoints(LeaderboardTournamentScore& owner, std::int64_t points) {
  // Shared by both listeners because they outlive this call. It is zeroed after the credit, so a
  // later announcement of either provider finds nothing left to add.
  auto pending = std::make_shared<std::int64_t>(points);
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<StickyChannel::ProviderRequestAsync<LeaderboardBase>>(
      &owner, [&owner, pending](StickyChannel::ProviderRequestAsync<LeaderboardBase>& e) {
        LeaderboardBase* leaderboard = e.Instance();
        if (leaderboard == nullptr) return;
        EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<ILeaderboardTypes>>(
            &owner, [leaderboard, pending](StickyChannel::ProviderRequestAsync<ILeaderboardTypes>& t) {
              if (*pending == 0 || t.Instance() == nullptr) return;
              leaderboard->AddOrDeductPointsToIncrement(t.Instance()->GetCurrentLeaderboardType(), *pending);
              *pending = 0;
            });
      });
}

// The variable exists only so that its initialiser runs and sets the links.
const bool linked = [] {
  LeaderboardTournamentScore::links().customDataText = CustomDataText;
  LeaderboardTournamentScore::links().creditPoints = CreditPoints;
  return true;
}();

}  // namespace

}  // namespace Quenfold
