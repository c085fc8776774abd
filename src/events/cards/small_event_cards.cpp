/*
 * Writes the extra texts of the event cards that need little more than a few lines. Each
 * SetUIContent lets the base card write its content first, then fills its own fields from the
 * event, the manager or the module's settings through LocalizedText and WriteText. Missing data is
 * handled per card, by blank lines, a "0" or an early return.
 */
#include "events/cards/small_event_cards.h"

#include <string>

#include "core/base/qf_model.h"
#include "events/dashboard_event.h"
#include "events/dashboard_events_manager.h"
#include "events/manager/dashboard_events_manager_qf_module.h"
#include "platform/ui/text.h"

namespace Quenfold {

namespace {

// The pointer starts null and the lookup reports through it, so callers test it before use.
DashboardEventsManagerQFModule* SmallCardsModule() {
  DashboardEventsManagerQFModule* module = nullptr;
  QFModel::TryGetQFModule(module);
  return module;
}

// The player's part is looked up by the event's slug; without a manager or an event it reads "0",
// which lets the complete card skip its own checks.
std::string UserQuantity(const DashboardEventModal& card) {
  if (card.dashboardEventsManager == nullptr || card.dashboardEvent == nullptr) return "0";
  return std::to_string(card.dashboardEventsManager->GetChallengeEventsProgress(card.dashboardEvent->slug));
}

}  // namespace

void ZenithOrlunDashboardEventModal::SetUIContent() {
  DashboardEventModal::SetUIContent();
  // The module is tested just for being there; none of its settings are read. Blanking all three
  // lines keeps earlier text from staying on the card.
  if (SmallCardsModule() == nullptr || dashboardEventsManager == nullptr || dashboardEvent == nullptr) {
    WriteText(eventProgressText.Get(), "");
    WriteText(eventContributionText.Get(), "");
    WriteText(eventRewardText.Get(), "");
    return;
  }
  WriteText(eventProgressText.Get(),
            LocalizedText("ACTIVE_ZENITH_ORLUN_PROGRESS",
                          {{"current_quantity", std::to_string(dashboardEvent->currentLimitedItems)},
                           {"end_quantity", std::to_string(dashboardEvent->endingLimitedItems)}}));
  WriteText(eventContributionText.Get(), LocalizedText("ZENITH_ORLUN_CONTRIBUTION", {{"user_quantity", UserQuantity(*this)}}));
  WriteText(eventRewardText.Get(), LocalizedText("ZENITH_ORLUN_REWARD"));
}

void ZenithOrlunDashboardEventCompleteModal::SetUIContent() {
  DashboardEventModal::SetUIContent();
  WriteText(eventContributionText.Get(),
            LocalizedText("COMPLETE_ZENITH_ORLUN_CONTRIBUTION", {{"user_quantity", UserQuantity(*this)}}));
}

void ZenithOrlunDashboardEventPostModal::SetUIContent() {
  DashboardEventModal::SetUIContent();
  if (dashboardEvent == nullptr || dashboardEventsManager == nullptr) {
    WriteText(eventProgressText.Get(), "");
    WriteText(eventContributionText.Get(), "");
    return;
  }
  // The gap is the target minus the count reached: a target of 500 with 420 reached shows 80.
  WriteText(eventProgressText.Get(),
            LocalizedText("POST_ZENITH_ORLUN_INFO",
                          {{"quantity_left", std::to_string(dashboardEvent->endingLimitedItems - dashboardEvent->currentLimitedItems)}}));
  WriteText(eventContributionText.Get(), LocalizedText("ZENITH_ORLUN_CONTRIBUTION", {{"user_quantity", UserQuantity(*this)}}));
}

void MakeYourFameDashboardEventModal::SetUIContent() {
  DashboardEventModal::SetUIContent();
  DashboardEventsManagerQFModule* module = SmallCardsModule();
  if (module == nullptr) {
    WriteText(expandEventInfoText.Get(), "");
    return;
  }
  // The number of top players comes from the module's settings and not from the event.
  WriteText(expandEventInfoText.Get(),
            LocalizedText("ACTIVE_MAKE_YOUR_FAME_EXTRA_INFO",
                          {{"number", std::to_string(module->make_your_fame_top_players.AsInt())}}));
}

void SpecialSaleLimitedDashboardEventModal::SetUIContent() {
  DashboardEventModal::SetUIContent();
  // For another bundle the subtitle keeps the text it had. The count shown is currentLimitedItems
  // as stored, without asking the server.
  if (dashboardEvent == nullptr || dashboardEvent->functionalityBundle != "special_sale_limited") return;
  WriteText(subTitle.Get(), LocalizedText("LIMITED_OFFER") + " " +
                                LocalizedText("SPECIAL_SALE_PACKAGES_LEFT",
                                              {{"number", std::to_string(dashboardEvent->currentLimitedItems)}}));
}

}  // namespace Quenfold

namespace Quenfold::DashboardEvents {

void MightyMultiplierDashboardEventModal::SetUIContent() {
  DashboardEventModal::SetUIContent();
  WriteDescription();
}

// Replaces the base handling without calling it, so a language change rewrites only the
// description.
void MightyMultiplierDashboardEventModal::AtLanguageUpdated() { WriteDescription(); }

void MightyMultiplierDashboardEventModal::WriteDescription() {
  // The event's name is itself a translated text, looked up first and then placed into the
  // sentence. An empty key skips the lookup and gives an empty name.
  const std::string name = eventNameKey.empty() ? std::string() : LocalizedText(eventNameKey);
  WriteText(descriptionText.Get(), LocalizedText("EVENT_MULTIPLIER_INCREASE", {{"event_name", name}}));
}

}  // namespace Quenfold::DashboardEvents
