#pragma once

#include "economy/views/base_currency_balance_vm.h"

namespace Quenfold {

class TournamentWithoutCooldownManager;

// The free-tournament tickets' balance: a drop shows at once, a gain counts up with flying icons.
class TournamentsWNCDBalanceVM : public BaseCurrencyBalanceVM {
 public:
  TournamentWithoutCooldownManager* manager = nullptr;

 protected:
  void AttachListenersAndGetAmount() override;
  void AnimationForIconsFinished() override;
};

}  // namespace Quenfold
