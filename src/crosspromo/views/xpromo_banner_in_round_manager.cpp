/*
 * Picks the banner zone that belongs to the current tournament round. SetupBanner only subscribes
 * for the tournament manager; type, zone and label are set through XPromoSlot::Set when that
 * request is answered.
 */
#include "crosspromo/views/xpromo_banner_in_round_manager.h"

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "tournaments/base_tournament_manager.h"
#include "tournaments/itournament.h"

namespace Quenfold {

void XPromoBannerInRoundManager::SetupBanner() {
  EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(
      static_cast<ListenerOwner*>(this),
      [this](StickyChannel::ProviderRequestAsync<BaseTournamentManager>& e) { AtTournamentManager(e.Instance()); });
}

void XPromoBannerInRoundManager::AtTournamentManager(BaseTournamentManager* manager) {
  using Zone = QFxPromo::PlacementZone;
  ITournament* tournament = manager ? manager->GetCurrentTournamentModel() : nullptr;
  // Without a manager or a tournament the round counts as 1. Any round other than 2 or 3, such as
  // 4, also uses the zone of round 1.
  const int round = tournament ? tournament->GetRoundNumber() : 1;
  const Zone& zone = round == 2 ? Zone::BANNER_IN_GAME_ROUND_2
                     : round == 3 ? Zone::BANNER_IN_GAME_ROUND_3
                                  : Zone::BANNER_IN_GAME_ROUND_1;
  Set(QFxPromo::Type::BANNER, zone);
}

// The subscription captures a raw `this`, so it has to end with the object.
void XPromoBannerInRoundManager::OnDestroy() { EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this)); }

}  // namespace Quenfold
