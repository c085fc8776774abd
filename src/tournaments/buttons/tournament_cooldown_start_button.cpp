/*
 * Turns a tap into the end of the tournament cooldown, free or paid. A tap passes the throttle
 * into Decide, which ends the cooldown at no charge, spends a ticket, or hands over to the virtual
 * payment step that the diamonds variant replaces. A successful start by any of these ways resets
 * the cooldown on the manager and then publishes CooldownFinished. The manager pointer comes from
 * a sticky provider message subscribed to in Start; until it arrives, a tap ends in a logged
 * error.
 */
#include "tournaments/buttons/tournament_cooldown_start_button.h"

#include <exception>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/time/throttle_callback.h"
#include "core/util/logger.h"
#include "economy/currencies_channel.h"
#include "economy/diamonds/diamonds_qf_module.h"
#include "services/localization/localized_string.h"
#include "tournaments/base_tournament_manager_qf_module.h"
#include "tournaments/manager/tournament_manager.h"
#include "tournaments/tournament_channel.h"
#include "ui/widgets/ui_text_extension.h"

namespace Quenfold {

TournamentCooldownStartButton::TournamentCooldownStartButton() = default;
TournamentCooldownStartButton::~TournamentCooldownStartButton() = default;

void TournamentCooldownStartButton::Start() {
  QFBehaviour::Start();
  TryGetQFModule(tournamentModule);
  eventBus->AddListener<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<BaseTournamentManager>& e) {
        // A manager of another kind leaves tm null, and Decide then raises its error instead of
        // acting.
        tm = dynamic_cast<TournamentManager*>(e.Instance());
      });
  // Called from Start because a virtual call in the base constructor would not reach the diamonds
  // override.
  CostInfo();
}

void TournamentCooldownStartButton::SetCost(const std::string& quantity) {
  if (costText == nullptr) return;
  UITextExtension::SetLocalizedText(costText, LocalizedString(kCostsKey, LocalizationDictionary{{"quantity", quantity}}));
}

void TournamentCooldownStartButton::CostInfo() { SetCost("1"); }

void TournamentCooldownStartButton::OnPointerClick(platform::PointerEventData& /*eventData*/) {
  // Made on the first tap and kept, since the one-second spacing works only if successive taps
  // share one throttle.
  if (!eventTrigger) {
    eventTrigger = std::make_unique<ThrottleCallback>(
        [this] {
          // Decide throws when there is no manager; the error is logged here and does not leave
          // the callback.
          try {
            Decide();
          } catch (const std::exception& e) {
            Logger::Exception(e);
          }
        },
        "TournamentCooldownStartButton");
    eventTrigger->throttleTime = 1.0f;
  }
  eventTrigger->Trigger();
}

void TournamentCooldownStartButton::FinishCooldown() {
  tm->ResetCooldown();
  EventBus::Instance().Publish(TournamentChannel::CooldownFinished());
}

void TournamentCooldownStartButton::Decide() {
  if (tm == nullptr) throw InvalidOperationException(kNoManagerMessage);
  // A missing module counts as cooldown enabled, so only the remaining time can then make the
  // start free.
  if ((tournamentModule != nullptr && !tournamentModule->cooldown_enabled.AsBool()) || tm->GetCooldownSecondsRemained() == 0) {
    FinishCooldown();
    return;
  }
  if (!TryFreeTicket()) StartTournamentWithPrimaryCurrency();
}

// Returns true only after the ticket is spent and the cooldown ended; on false nothing was changed
// and Decide goes on to the paid start.
bool TournamentCooldownStartButton::TryFreeTicket() {
  using Ticket = Currency::TournamentWithoutCooldown;
  bool hasTicket = false;
  IEventBus& bus = EventBus::Instance();
  // The keeper answers within the publish; no answer counts as no ticket.
  bus.Publish(CurrenciesChannel::CheckAvailableCurrency<Ticket>(1, [&hasTicket](bool yes) { hasTicket = yes; }));
  if (!hasTicket) return false;
  tm->ResetCooldown();
  // The origin goes out before CooldownFinished, so listeners to that message can already know how
  // the tournament came to start.
  bus.Publish(TournamentChannel::TournamentOriginChanged(TournamentStartOrigin::TournamentWithoutCooldown));
  bus.Publish(CurrenciesChannel::UpdateCurrencyQuantity<Ticket>(-1, CurrencyUpdateSource::ClearCooldown));
  bus.Publish(TournamentChannel::CooldownFinished());
  return true;
}

void TournamentCooldownStartButton::StartTournamentWithPrimaryCurrency() {
  IEventBus& bus = EventBus::Instance();
  // Announced ahead of the balance check, so listeners learn the origin even when the magic is
  // lacking and the method stops.
  bus.Publish(TournamentChannel::TournamentOriginChanged(TournamentStartOrigin::TournamentCooldown));
  bool paid = false;
  bus.Publish(CurrenciesChannel::CheckAvailableCurrency<Currency::Magic>(1, [&paid](bool yes) { paid = yes; }));
  if (!paid) return;
  tm->ResetCooldown();
  bus.Publish(CurrenciesChannel::UpdateCurrencyQuantity<Currency::Magic>(-1, CurrencyUpdateSource::ClearCooldown));
  bus.Publish(TournamentChannel::CooldownFinished());
}

TournamentCooldownStartButtonDiamonds::TournamentCooldownStartButtonDiamonds() = default;
TournamentCooldownStartButtonDiamonds::~TournamentCooldownStartButtonDiamonds() = default;

void TournamentCooldownStartButtonDiamonds::CostInfo() {
  TryGetQFModule(diamondsModule);
  SetCost(diamondsModule != nullptr ? diamondsModule->cooldownQuantity.AsString() : "1");
}

void TournamentCooldownStartButtonDiamonds::StartTournamentWithPrimaryCurrency() {
  IEventBus& bus = EventBus::Instance();
  bus.Publish(TournamentChannel::TournamentOriginChanged(tournamentCooldownAfterLoss ? TournamentStartOrigin::TournamentCooldownAfterLoss
                                                                                     : TournamentStartOrigin::TournamentCooldown));
  // Falls back to 1 without the module, as the label does. A cooldownQuantity of 5 asks for 5
  // diamonds and, if they are there, books a change of -5.
  const int price = diamondsModule != nullptr ? diamondsModule->cooldownQuantity.AsInt() : 1;
  bool paid = false;
  bus.Publish(CurrenciesChannel::CheckAvailableCurrency<Currency::Diamonds>(price, [&paid](bool yes) { paid = yes; }));
  if (!paid) return;
  tm->ResetCooldown();
  bus.Publish(CurrenciesChannel::UpdateCurrencyQuantity<Currency::Diamonds>(-price, CurrencyUpdateSource::ClearCooldown));
  bus.Publish(TournamentChannel::CooldownFinished());
}

}  // namespace Quenfold
