/*
 * Fills in the shared parts of tracking events from whichever managers the caller has. Each
 * function accepts a null manager or list and then adds nothing, so a caller can pass what it
 * knows. The Add functions leave an extra alone when the event already holds it, which makes the
 * order of calls matter: CopyExtras has no such check and belongs before them if the caller's own
 * values are to win.
 */
#include "analytics/common/tracking_event_fill.h"

#include "account/user_manager.h"
#include "economy/diamonds/diamonds_manager.h"
#include "economy/magic/magic_manager.h"
#include "economy/piggy_bank/piggy_bank_manager.h"
#include "net/split_tests/split_tests_manager.h"
#include "tournaments/base_tournament_manager.h"
#include "tournaments/itournament.h"

namespace Quenfold::TrackingEventFill {

std::vector<std::pair<CurrencyName, int>> Currencies(MagicManager* magic, DiamondsManager* diamonds,
                                                     PiggyBankManager* piggyBank) {
  std::vector<std::pair<CurrencyName, int>> out;
  // A missing manager gives no pair at all, which differs from a pair with balance 0.
  if (magic != nullptr) out.emplace_back(CurrencyName::Magic, magic->GetAvailableCurrency());
  if (diamonds != nullptr) out.emplace_back(CurrencyName::Diamonds, diamonds->GetAvailableCurrency());
  if (piggyBank != nullptr) out.emplace_back(CurrencyName::PiggyBank, piggyBank->GetAvailableCurrency());
  return out;
}

void CopyExtras(TrackingChannel::LogEvent& e, const TrackingBase::ExtrasList* extras) {
  if (extras == nullptr) return;
  for (const auto& [key, text] : *extras) {
    if (key != nullptr) e.AddExtras(*key, text);
  }
}

bool Holds(const TrackingChannel::LogEvent& e, const TrackingBase::Extras& key) {
  // An event may have no extras list yet; it then holds no key.
  return e.extras != nullptr && e.extras->ContainsKey(&key);
}

void AddSplitTestVersion(TrackingChannel::LogEvent& e, SplitTests::SplitTestsManager* splitTests) {
  if (splitTests == nullptr || Holds(e, TrackingBase::Extras::ABTEST_VERSION)) return;
  e.AddExtras(TrackingBase::Extras::ABTEST_VERSION, splitTests->GetCurrentActiveSplitTestVersion());
}

void AddPayingStatus(TrackingChannel::LogEvent& e, UserManager* userManager) {
  if (userManager == nullptr || Holds(e, TrackingBase::Extras::PAYING_STATUS)) return;
  e.AddExtras(TrackingBase::Extras::PAYING_STATUS, std::string(ToString(userManager->UserPayingStatus())));
}

void AddRoundNumber(TrackingChannel::LogEvent& e, BaseTournamentManager* tournamentManager) {
  if (tournamentManager == nullptr || Holds(e, TrackingBase::Extras::ROUND_NUMBER)) return;
  // The round number is read only from a started tournament that has a model, since the flag and
  // the pointer are checked separately.
  if (!tournamentManager->tournamentStarted || tournamentManager->tournamentModel == nullptr) return;
  e.AddExtras(TrackingBase::Extras::ROUND_NUMBER, std::to_string(tournamentManager->tournamentModel->GetRoundNumber()));
}

}  // namespace Quenfold::TrackingEventFill
