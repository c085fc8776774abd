#pragma once

#include <utility>
#include <vector>

#include "core/bus/tracking_channel.h"

namespace Quenfold {

class BaseTournamentManager;
class DiamondsManager;
class PiggyBankManager;
namespace SplitTests {
class SplitTestsManager;
}

// The parts of an event that every tracking source fills the same way.
namespace TrackingEventFill {

// Magic, Diamonds and PiggyBank balances, each only when its keeper is known.
std::vector<std::pair<CurrencyName, int>> Currencies(MagicManager* magic, DiamondsManager* diamonds,
                                                     PiggyBankManager* piggyBank);
// The caller's extras in their order; an absent text becomes the empty text.
void CopyExtras(TrackingChannel::LogEvent& e, const TrackingBase::ExtrasList* extras);
bool Holds(const TrackingChannel::LogEvent& e, const TrackingBase::Extras& key);
// "ab_v" when a split-test manager is known and has an active version.
void AddSplitTestVersion(TrackingChannel::LogEvent& e, SplitTests::SplitTestsManager* splitTests);
// "ps": the user's paying status by its enumeration name.
void AddPayingStatus(TrackingChannel::LogEvent& e, UserManager* userManager);
// "rn": the running tournament's round number.
void AddRoundNumber(TrackingChannel::LogEvent& e, BaseTournamentManager* tournamentManager);

}  // namespace TrackingEventFill

}  // namespace Quenfold
