// Tracking names modals of later layers by the kind they register: each real modal answers to the
// name tracking asks for (a misspelt registration would silently drop its events), and to no other.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "basement/shop/power_shop_modal.h"
#include "core/base/qf_behaviour.h"
#include "core/util/kind_registry.h"
#include "economy/offers/gift_modal.h"
#include "economy/offers/new_game_shop_modal.h"
#include "economy/offers/welcome_package_modal.h"
#include "leaderboards/screens/leaderboard_lose_modal.h"
#include "leaderboards/screens/leaderboard_lose_modal_with_quests.h"
#include "leaderboards/screens/leaderboard_tournament_modal.h"
#include "leaderboards/screens/leaderboard_tournament_reward_modal.h"
#include "platform/scene/scene_object.h"
#include "quests/screens/quests_v2_view_modal.h"
#include "quests/views/quests_v2_view_model.h"
#include "support/storage_fixture.h"
#include "tournaments/tree/tournament_transitions.h"
#include "tournaments/tree/tree_view_model_piggy_bank.h"

namespace Quenfold {
namespace {

class ModalKindsTest : public StorageTest {};

// Builds a bare scene object, adds M to it and returns M as its QFBehaviour base, so that modals
// of unrelated classes fit in one column of the table below.
template <class M>
const QFBehaviour* MadeModal() {
  return platform::SceneObject::Create("modal")->AddComponent<M>();
}

TEST_F(ModalKindsTest, EachModalAnswersToTheKindTrackingAsksFor) {
  struct Case {
    const char* kind;
    const QFBehaviour* modal;
    // Lists only the extra kinds that must answer true. The relation runs one way: the reward
    // modal also answers to the first-place kind, while the first-place row leaves this empty and
    // so must not answer to the reward kind.
    std::vector<const char*> alsoIs;  // the kinds it derives from
  };
  const std::vector<Case> cases = {
      {"LeaderboardLoseModal", MadeModal<LeaderboardLoseModal>(), {}},
      {"LeaderboardLoseModalWithQuests", MadeModal<LeaderboardLoseModalWithQuests>(), {}},
      {"LeaderboardTournamentModal", MadeModal<LeaderboardTournamentModal>(), {}},
      {"LeaderboardTournamentRewardModalFirstPlace", MadeModal<LeaderboardTournamentRewardModalFirstPlace>(), {}},
      {"LeaderboardTournamentRewardModal", MadeModal<LeaderboardTournamentRewardModal>(),
       {"LeaderboardTournamentRewardModalFirstPlace"}},
      {"QuestsV2ViewModal", MadeModal<QuestsV2ViewModal>(), {}},
      {"QuestsV2ViewModel", MadeModal<QuestsV2ViewModel>(), {}},
      {"TournamentWinTransitionModalWithQuests", MadeModal<TournamentWinTransitionModalWithQuests>(), {}},
      {"TreeViewModelPiggyBankAndQuests", MadeModal<TreeViewModelPiggyBankAndQuests>(), {}},
      {"WelcomeGiftModal", MadeModal<WelcomeGiftModal>(), {}},
      {"WelcomePackageModal", MadeModal<Orlun::WelcomePackageModal>(), {}},
      {"NewGameShopModal", MadeModal<NewGameShopModal>(), {}},
      {"PowerShopModal", MadeModal<PowerShopModal>(), {}},
  };
  // Each modal is asked for each kind in the table, itself included: 13 rows make 169 checks. A
  // new row is therefore tested against the old ones in both directions without more code.
  for (const Case& c : cases) {
    for (const Case& other : cases) {
      // Wrapping one side in std::string compares the text; two const char* would compare
      // addresses.
      bool expected = other.kind == std::string(c.kind);
      // The running "expected ||" keeps an earlier match, so a later base that does not fit cannot
      // clear it.
      for (const char* base : c.alsoIs) expected = expected || other.kind == std::string(base);
      EXPECT_EQ(KindRegistry<QFBehaviour>::Is(c.modal, other.kind), expected) << c.kind << " as " << other.kind;
    }
  }
  // The tournament tree is asked for by its base class.
  EXPECT_TRUE(KindRegistry<QFBehaviour>::Is(MadeModal<TreeViewModelPiggyBank>(), "TreeViewModel"));
  // Index 8 is the TreeViewModelPiggyBankAndQuests row, counted from 0. A row inserted above it
  // shifts the index, and this line would then ask another modal.
  EXPECT_TRUE(KindRegistry<QFBehaviour>::Is(cases[8].modal, "TreeViewModel"));
}

}  // namespace
}  // namespace Quenfold
