#pragma once

#include "crosspromo/views/xpromo_slot.h"

namespace Quenfold {

class BaseTournamentManager;

// The banner slot of a round: its zone follows the tournament's round, 1 without a tournament.
class XPromoBannerInRoundManager : public XPromoSlot {
 public:
  static constexpr const char* kTemplateName = "XPromoBannerInRoundPrefab";

  void SetupBanner() override;
  void OnDestroy() override;

 private:
  void AtTournamentManager(BaseTournamentManager* manager);
};

}  // namespace Quenfold
