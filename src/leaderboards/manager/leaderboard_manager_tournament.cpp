/*
 * Turns finished tournaments into unsent points and sends those points along with requests for
 * ranks. A tournament's end adds to the counter of the current kind and then asks for ranks; the
 * counter is lowered only after the server accepts the request. Until a connection is established,
 * a fetch sends the user data instead and the points wait. Each rank reply is also checked for a
 * finished version with a reward, which is recorded as viewed on the device and in the cloud
 * document before it is announced.
 */
#include "leaderboards/manager/leaderboard_manager_tournament.h"

#include <algorithm>
#include <charconv>
#include <exception>

#include <fmt/format.h>

#include "account/dxl/dxl_document.h"
#include "account/dxl_event_channel.h"
#include "account/dxl_manager.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/storage/qf_player_prefs.h"
#include "core/util/formatting_utils.h"
#include "core/util/logger.h"
#include "leaderboards/base/orlun_leaderboard_ranks_server_data.h"
#include "leaderboards/leaderboard_channel.h"
#include "leaderboards/leaderboard_tournament_score.h"
#include "leaderboards/manager/leaderboard_tournament_rewards_qf_module.h"
#include "tournaments/itournament.h"

namespace Quenfold {

using Types = LeaderboardTypes::Types;

namespace {

// Gives null both when the module is not there and when the lookup throws, so callers need only a
// null check.
template <class M>
M* OptionalModule() {
  try {
    M* module = nullptr;
    return QFModel::TryGetQFModule(module) ? module : nullptr;
  } catch (const std::exception&) {
    return nullptr;
  }
}

// A currency no reward pays has no label; the text then names none.
std::string CurrencyLabel(CurrencyName currency) {
  try {
    return Currency::GetCurrencyLabel(currency, false);
  } catch (const std::exception& e) {
    Logger::Exception(e);
    return {};
  }
}

}  // namespace

void LeaderboardManagerTournament::AddListeners() {
  ldbScoreModule = OptionalModule<LeaderboardTournamentScoreQFModule>();
  ldbRewardsModule = OptionalModule<LeaderboardTournamentRewardsQFModule>();
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<TournamentChannel::TournamentEnded>(
      this, [this](TournamentChannel::TournamentEnded& e) { AtTournamentEnded(e); });
  // An update without a document is passed on with an empty id.
  bus.AddListener<DxlEventChannel::DocumentUpdate>(this, [this](DxlEventChannel::DocumentUpdate& e) {
    AtDocumentUpdate(e.manager, e.document != nullptr ? e.document->dxlID : std::string());
  });
  bus.AddListener<StickyChannel::ProviderRequestAsync<DXLManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<DXLManager>& e) {
        // The manager may be announced after this object is built, so the user data goes out from
        // here if no connection exists yet.
        dxl = e.Instance();
        if (!connectionEstablished) SendUserDataToServer(false);
      });
  bus.AddListener<StickyChannel::ProviderRequestAsync<ILeaderboardTypes>>(
      this, [this](StickyChannel::ProviderRequestAsync<ILeaderboardTypes>& e) { ldbTypesManager = e.Instance(); });
  if (ldbScoreModule != nullptr) ldbTournamentScore = ldbScoreModule->ldbTournamentScore;
}

void LeaderboardManagerTournament::AtDxlUpdate(DXLManager* manager) { AtDocumentUpdate(manager, std::string()); }

// Once connected, only a document whose id differs from `ldbIdentifier` causes a new send. Before
// that, each update tries again, and the first manager seen is kept if none was announced.
void LeaderboardManagerTournament::AtDocumentUpdate(DXLManager* manager, const std::string& documentId) {
  if (connectionEstablished) {
    if (documentId == ldbIdentifier) return;
    Logger::Info("Dxl id changed - sending user data to server");
  } else if (dxl == nullptr) {
    dxl = manager;
  }
  SendUserDataToServer(false);
}

void LeaderboardManagerTournament::AtTournamentEnded(const TournamentChannel::TournamentEnded& e) {
  if (e.tournamentModel != nullptr && e.tournamentModel->GetTournamentType() == TournamentType::Practice) return;
  // Read again at each end, so a score object that the module received after AddListeners is still
  // picked up.
  if (ldbScoreModule != nullptr) ldbTournamentScore = ldbScoreModule->ldbTournamentScore;
  const bool userWon = e.userWon;
  // Quitting from the tree in a round numbered below 2 costs nothing. Without a model the round is
  // unknown, and the exit counts as an ordinary loss.
  const bool quitEarly = e.quitFromTree && e.tournamentModel != nullptr && e.tournamentModel->GetRoundNumber() < 2;
  // The round's own end comes after the tournament's: the score counts it on this frame.
  DelayedCall(0.0f, [this, userWon, quitEarly] {
    // The event is gone when this runs, which is why the two flags were copied; the score and the
    // provider are checked now, not at the event.
    if (ldbTournamentScore == nullptr || ldbTypesManager == nullptr) return;
    if (userWon) {
      Credit(ldbTournamentScore->tournamentScore);
      return;
    }
    if (quitEarly) return;
    // A loss credits the multiplier that was lost: 3 gives 3 points, while 0 gives none and sends
    // no request.
    const int lost = ldbTournamentScore->latestScoreMultiplier;
    if (lost < 1) return;
    Credit(lost);
  });
}

// The points are added before the fetch, so that this request already carries them. If the fetch
// is turned away, they stay in the counter for a later one.
void LeaderboardManagerTournament::Credit(std::int64_t points) {
  const Types type = GetLdbType();
  AddOrDeductPointsToIncrement(type, points);
  FetchRankDataFromServer(type);
}

void LeaderboardManagerTournament::FetchRanksAllCases(Types type) {
  const std::int64_t totalScore = GetPointsToIncrement(type);
  if (!connectionEstablished) {
    Logger::Warn("Ignored FetchRankDataFromServer (connectionEstablished is false)");
    // Writes back the total just read, so the waiting points are unchanged while the connection is
    // being made.
    SetPointsAbsolute(type, totalScore);
    SendUserDataToServer(false);
    return;
  }
  // One request per kind at a time: a second one would send the same unsent points again.
  if (std::find(rankRequestInProgressTypes.begin(), rankRequestInProgressTypes.end(), type) !=
      rankRequestInProgressTypes.end()) {
    Logger::Warn("Ignored FetchRankDataFromServer - rankRequestInProgressTypes contains: " + LeaderboardTypes::ToString(type));
    return;
  }
  // Points earned while the request is out stay: only what was sent is taken off, and only from
  // the version it was sent for.
  const std::string sentKey = PointsKey(type);
  GetRankDataFromServer(totalScore, type, [this, type, totalScore, sentKey](bool accepted) {
    // A different key means the version changed while the request was out; the new version's
    // points must not pay for the old one's.
    if (!accepted || PointsKey(type) != sentKey) return;
    // With 5 points sent and 3 more earned during the request, the counter holds 8 and drops to 3.
    // The floor of 0 covers a counter that was lowered in the meantime.
    SetPointsAbsolute(type, std::max<std::int64_t>(0, GetPointsToIncrement(type) - totalScore));
  });
}

std::shared_ptr<LeaderboardRanksServerData> LeaderboardManagerTournament::ParseServerData(Types type,
                                                                                         const Json& serverResponse) {
  return std::make_shared<OrlunLeaderboardLandmarksRanksServerData>(type, &serverResponse);
}

int LeaderboardManagerTournament::GetRewardAmountForRank(int rank) {
  if (ldbRewardsModule == nullptr) {
    Logger::Error("LeaderboardTournamentRewardsQFModule is NULL");
    return -1;
  }
  return ldbRewardsModule->GetRewardAmountForRank(rank);
}

CurrencyName LeaderboardManagerTournament::GetRewardCurrencyNameForRank(int rank) {
  if (ldbRewardsModule == nullptr) {
    Logger::Error("LeaderboardTournamentRewardsQFModule is NULL");
    return CurrencyName::None;
  }
  return ldbRewardsModule->GetRewardCurrencyNameForRank(rank);
}

// Taking the larger copy keeps a reward from being announced again when one side lags: 4 on the
// device and 6 in the document give 6.
int LeaderboardManagerTournament::GetLastViewedRewardVersion() const {
  int viewed = QFPlayerPrefs::GetPref(kLastRewardVersionKey, 0);
  if (dxl != nullptr && dxl->currentDocument != nullptr) {
    if (const Json* custom = dxl->currentDocument->projectCustomDataFields()) {
      const auto found = custom->find(kLastRewardVersionKey);
      if (found != custom->end()) {
        int stored = 0;
        if (found->is_number_integer()) {
          stored = found->get<int>();
        } else if (found->is_string()) {
          const std::string text = found->get<std::string>();
          auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), stored);
          // The whole text must be a number. "12a" parses as 12 but stops early, so it counts as 0
          // and the device's copy decides.
          if (error != std::errc() || end != text.data() + text.size()) stored = 0;
        }
        viewed = std::max(viewed, stored);
      }
    }
  }
  return std::max(0, viewed);
}

// The document gets the version as text, which is why the reader above accepts a string as well as
// an integer.
void LeaderboardManagerTournament::SetLastVersionViewed(int version) {
  QFPlayerPrefs::SetPref(kLastRewardVersionKey, version);
  EventBus::Instance().Publish(DxlEventChannel::CustomDataUpdated(kLastRewardVersionKey, std::to_string(version), true));
}

void LeaderboardManagerTournament::AfterRankUpdated(Types, const std::shared_ptr<LeaderboardRanksServerData>& data) {
  if (data == nullptr) return;
  const int lastViewed = GetLastViewedRewardVersion();
  Logger::Info("Check Leaderboard reset : lastLastVersionViewed " + std::to_string(lastViewed) + " currentLastVersion" +
               std::to_string(data->last_version_version));
  if (!data->HasLastVersionData()) return;
  // A version whose server reward is below 1 returns here without being marked as viewed.
  if (data->last_version_version <= lastViewed || data->last_version_magic_reward < 1) return;
  // Saved before the reward is announced, so a repeated reply stays silent: after version 7 is
  // stored over 6, the next reply with 7 stops at the check above.
  SetLastVersionViewed(data->last_version_version);
  const int rank = data->last_version_rank;
  // The server's reward value only decides whether one is due; the amount and currency announced
  // come from the local table.
  const int reward = GetRewardAmountForRank(rank);
  const CurrencyName currency = GetRewardCurrencyNameForRank(rank);
  // Nothing can pay a rank the table does not cover: the version stays viewed, nothing is shown.
  if (reward < 1 || (currency != CurrencyName::Magic && currency != CurrencyName::PiggyBank)) {
    Logger::Error(fmt::format("Leaderboard reset not announced: rank {0} pays {1} {2}", rank, reward, ToString(currency)));
    return;
  }
  LeaderboardChannel::LeaderboardReset reset(data->last_version_points, rank, reward, currency);
  Logger::Info(fmt::format("OK Leaderboard reset {0} {1} {2} {3}", reset.score, rank, reward, ToString(currency)));
  EventBus::Instance().Publish(reset);
}

LeaderboardResultText LeaderboardManagerTournament::GetLastResultText(std::int64_t points, int rank, int rewardQuantity,
                                                                      CurrencyName currencyName) const {
  const bool piggy = currencyName == CurrencyName::PiggyBank;
  LeaderboardResultText text;
  // Without points or a rank, the chosen text has no such values to fill in, so only the amount
  // and currency are supplied.
  if (points < 1 || rank < 1) {
    text.key = piggy ? kResultPiggyNoRankKey : kResultNoRankKey;
  } else {
    text.key = piggy ? kResultPiggyKey : kResultKey;
    text.replacements = {{"points", FormattingUtils::GetFormattedNumberLocalized(points)}, {"rank", std::to_string(rank)}};
  }
  text.replacements.emplace_back("number", std::to_string(rewardQuantity));
  text.replacements.emplace_back("currency", CurrencyLabel(currencyName));
  return text;
}

}  // namespace Quenfold
