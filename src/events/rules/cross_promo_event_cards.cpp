/*
 * Fills the cards of both cross-promotion challenges while they run, after completion and in their
 * post period, and sends button presses on to the other app. The same card classes serve both
 * directions: a card finds the rules through its event's bundle, and those rules supply the wins,
 * the goal, the reward and the app to open. The buttons of completed and post cards first publish
 * the press on the bus, then open the app with a placement naming where it happened. A separate
 * click handler does the same opening for whichever cross-promotion event is active.
 */
#include "events/rules/cross_promo_event_cards.h"

#include <string>
#include <type_traits>

#include "core/bus/event_bus.h"
#include "core/bus/listener_owner.h"
#include "core/bus/sticky_channel.h"
#include "events/cards/dashboard_event_card_scripts.h"
#include "events/dashboard_event.h"
#include "events/dashboard_events_bundles.h"
#include "events/dashboard_events_channel.h"
#include "events/dashboard_events_manager.h"
#include "platform/ui/text.h"

namespace Quenfold::DashboardEvents {

namespace {

using Placement = CrossPromoDashboardEventManagerBase::Placement;

// The cross-promotion rules of the card's event, or none for another bundle.
CrossPromoDashboardEventManagerBase* CardRules(const DashboardEventModal& card) {
  // The card's own event is used, not the active one, so the numbers match what the card shows.
  if (card.dashboardEvent == nullptr || card.dashboardEventsManager == nullptr ||
      !DashboardEventsBundles::IsXpromoEvent(card.dashboardEvent->functionalityBundle)) {
    return nullptr;
  }
  return dynamic_cast<CrossPromoDashboardEventManagerBase*>(
      card.dashboardEventsManager->GetEventInternalManager(card.dashboardEvent->functionalityBundle));
}

void OpenFromCard(const DashboardEventModal& card, Placement placement) {
  // Without rules the press opens nothing.
  if (CrossPromoDashboardEventManagerBase* rules = CardRules(card)) rules->OpenApp(placement);
}

template <class Card>
DashboardEventModal* CrossPromoCard(platform::SceneObject* root, const DashboardEventCardScripts::Lines& lines) {
  auto* card = root->AddComponent<Card>();
  card->subTitle = lines.stateLine;
  // Only the running card has an extraInfo member. The constexpr test drops this statement for the
  // other card types, which would not compile with it.
  if constexpr (std::is_same_v<Card, CrossPromoDashboardEventModal>) card->extraInfo = lines.extra("ExtraInfo", -58.0f);
  return card;
}

[[maybe_unused]] const bool crossPromoCardsRegistered = [] {
  // Both bundles get the same three factories, so a new state needs one more line here, not one
  // for each direction.
  for (const char* bundle : {DashboardEventsBundles::XPROMO_CRV_ORL, DashboardEventsBundles::XPROMO_ORL_CRV}) {
    DashboardEventCardScripts::Register(bundle, "active_", CrossPromoCard<CrossPromoDashboardEventModal>);
    DashboardEventCardScripts::Register(bundle, "completed_", CrossPromoCard<CrossPromoDashboardEventCompleteModal>);
    DashboardEventCardScripts::Register(bundle, "post_", CrossPromoCard<CrossPromoDashboardEventPostModal>);
  }
  return true;
}();

}  // namespace

void CrossPromoDashboardEventModal::SetUIContent() {
  DashboardEventModal::SetUIContent();
  CrossPromoDashboardEventManagerBase* rules = CardRules(*this);
  if (rules == nullptr) {
    // Both lines are blanked so that no text from an earlier fill stays behind.
    WriteText(subTitle.Get(), "");
    WriteText(extraInfo.Get(), "");
    return;
  }
  // The wins come from the rules' count in memory, so 7 wins towards a goal of 20 are written as 7
  // and 20.
  WriteText(subTitle.Get(), LocalizedText(subTitleKey, {{"current_quantity", std::to_string(rules->numberOfWins)},
                                                        {"end_quantity", std::to_string(rules->GetRequiredProgress())}}));
  WriteText(extraInfo.Get(), LocalizedText(extraInfoKey, {{"multiplier", std::to_string(rules->GetRewardAmount())}}));
}

void CrossPromoDashboardEventCompleteModal::SetUIContent() {
  DashboardEventModal::SetUIContent();
  CrossPromoDashboardEventManagerBase* rules = CardRules(*this);
  WriteText(subTitle.Get(), rules == nullptr ? std::string()
                                             : LocalizedText(subTitleKey, {{"multiplier", std::to_string(rules->GetRewardAmount())}}));
}

void CrossPromoDashboardEventCompleteModal::ExecuteActionButtonClick() {
  if (dashboardEvent == nullptr) return;
  // Whatever the event's status: the completed card always leads to the other app.
  EventBus::Instance().Publish(DashboardEventsChannel::DashboardActiveEventAction(dashboardEvent, true));
  // The menu and the popup pass different placements, which is what tells their presses apart in
  // the referral.
  OpenFromCard(*this, Placement::XPROMO_EVENT_MENU_WIN);
}

void CrossPromoDashboardEventCompleteModal::ExecutePopupActionButtonClick() {
  if (dashboardEvent == nullptr) return;
  // The popup's button publishes its own message, not the menu's, so listeners can tell the two
  // presses apart.
  EventBus::Instance().Publish(DashboardEventsChannel::DashboardEventPopupButtonAction(dashboardEvent, true));
  OpenFromCard(*this, Placement::XPROMO_EVENT_POPUP_WIN);
}

void CrossPromoDashboardEventPostModal::SetUIContent() {
  DashboardEventModal::SetUIContent();
  CrossPromoDashboardEventManagerBase* rules = CardRules(*this);
  // Writes what was still missing: a goal of 20 with 13 wins leaves 7 floors.
  WriteText(subTitle.Get(),
            rules == nullptr ? std::string()
                             : LocalizedText(subTitleKey, {{"floors", std::to_string(rules->GetRequiredProgress() -
                                                                                     rules->numberOfWins)}}));
}

void CrossPromoDashboardEventPostModal::ExecuteActionButtonClick() {
  if (dashboardEvent == nullptr) return;
  EventBus::Instance().Publish(DashboardEventsChannel::DashboardActiveEventAction(dashboardEvent, true));
  // The post card uses the LOSE placements, in the popup below as well.
  OpenFromCard(*this, Placement::XPROMO_EVENT_MENU_LOSE);
}

void CrossPromoDashboardEventPostModal::ExecutePopupActionButtonClick() {
  if (dashboardEvent == nullptr) return;
  EventBus::Instance().Publish(DashboardEventsChannel::DashboardEventPopupButtonAction(dashboardEvent, true));
  OpenFromCard(*this, Placement::XPROMO_EVENT_POPUP_LOSE);
}

void CrossPromoDashboardEventClickHandler::OnClick() {
  DashboardEventsManager* events = nullptr;
  ListenerOwner asking;
  // The handler keeps no manager; it asks for one at each click. A sticky announcement is
  // delivered during AddListener, so events is set, or still null, right after this call.
  EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>(
      &asking, [&events](StickyChannel::ProviderRequestAsync<DashboardEventsManager>& e) { events = e.Instance(); });
  // The listener must go before the method returns, since it writes to a local by reference and is
  // registered under a local owner.
  EventBus::Instance().RemoveAllListeners(&asking);
  // OfActiveEvent accepts a null manager, so a click before any announcement does nothing.
  if (CrossPromoDashboardEventManagerBase* rules = CrossPromoDashboardEventManagerBase::OfActiveEvent(events)) {
    rules->OpenApp(Placement::XPROMO_EVENT_LAYOUT);
  }
}

}  // namespace Quenfold::DashboardEvents
