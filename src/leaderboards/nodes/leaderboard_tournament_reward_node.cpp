/*
 * Keeps the result of the last leaderboard reset until its reward modal reports back, surviving a
 * restart through one JSON preference. The constructor restores that cache and then listens for
 * resets, each of which overwrites both the members and the cache. IsValid reads the resulting
 * flag, Attach picks the modal by currency, and CustomModalSetup passes the values with a callback
 * that clears flag and cache together.
 */
#include "leaderboards/nodes/leaderboard_tournament_reward_node.h"

#include "core/bus/event_bus.h"
#include "core/storage/qf_player_prefs.h"
#include "core/util/json.h"
#include "core/util/logger.h"
#include "leaderboards/i_leaderboard_modal_setup.h"
#include "leaderboards/leaderboard_channel.h"
#include "navigation/core/node_factory.h"
#include "platform/scene/scene_object.h"

namespace Quenfold {

namespace {

const Navigation::NodeRegistration<LeaderboardTournamentRewardNode> leaderboardTournamentRewardNodeRegistration{"LeaderboardTournamentRewardNode"};

// A range test that relies on None and Scraps being the lowest and highest enumerators. A currency
// added beyond Scraps would have its cached rewards rejected until the bound moves.
bool KnownCurrency(std::int64_t value) {
  return value >= static_cast<std::int64_t>(CurrencyName::None) && value <= static_cast<std::int64_t>(CurrencyName::Scraps);
}

}  // namespace

std::optional<LeaderboardTournamentRewardNode::Cache> LeaderboardTournamentRewardNode::ReadCache(const std::string& text) {
  // With exceptions turned off, malformed text yields a discarded value, so bad input ends as
  // nullopt instead of a throw.
  Json json = Json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  for (const char* key : {"lastRank", "lastPoints", "lastReward", "lastRewardCurrency"}) {
    // One missing or non-integer field rejects the whole cache: 5.0 and "5" both fail. Extra keys
    // are ignored.
    if (!json.contains(key) || !json[key].is_number_integer()) return std::nullopt;
  }
  const std::int64_t rank = json["lastRank"].get<std::int64_t>();
  const std::int64_t reward = json["lastReward"].get<std::int64_t>();
  const std::int64_t currency = json["lastRewardCurrency"].get<std::int64_t>();
  constexpr std::int64_t kIntMax = 2147483647;
  // Checked at 64 bits before the casts below, since narrowing first would hide an overflow: a
  // rank of 2147483648 is refused here. Points stay 64 bits wide and need no such limit.
  if (rank < -kIntMax || rank > kIntMax || reward < -kIntMax || reward > kIntMax || !KnownCurrency(currency)) return std::nullopt;
  Cache cache;
  cache.lastRank = static_cast<int>(rank);
  cache.lastPoints = json["lastPoints"].get<std::int64_t>();
  cache.lastReward = static_cast<int>(reward);
  cache.lastRewardCurrency = static_cast<CurrencyName>(currency);
  return cache;
}

std::string LeaderboardTournamentRewardNode::WriteCache(const Cache& cache) {
  // The ordered variant writes keys in insertion order, where the default one would sort them. The
  // names must match those ReadCache requires.
  nlohmann::ordered_json json;
  json["lastRank"] = cache.lastRank;
  json["lastPoints"] = cache.lastPoints;
  json["lastReward"] = cache.lastReward;
  json["lastRewardCurrency"] = static_cast<int>(cache.lastRewardCurrency);
  return json.dump();
}

LeaderboardTournamentRewardNode::LeaderboardTournamentRewardNode() {
  // Restoring comes before listening, so a reset that arrives replaces the restored values and not
  // the reverse.
  LoadCache();
  eventBus->AddListener<LeaderboardChannel::LeaderboardReset>(this, [this](LeaderboardChannel::LeaderboardReset& e) {
    isValid = true;
    lastRank = e.playerRank;
    lastPoints = e.score;
    lastReward = e.reward;
    lastRewardCurrency = e.currency;
    // Saved at once, so the reward outlives a shutdown before the modal is seen. There is one
    // slot: a newer reset replaces an unclaimed one.
    QFPlayerPrefs::SetPref(kCacheKey, WriteCache(Cache{lastRank, lastPoints, lastReward, lastRewardCurrency}));
  });
}

void LeaderboardTournamentRewardNode::LoadCache() {
  const std::string text = QFPlayerPrefs::GetPref(kCacheKey, std::string());
  if (text.empty()) return;
  std::optional<Cache> cache = ReadCache(text);
  if (!cache) {
    Logger::Error(std::string("Damaged ") + kCacheKey + ", the reward is dropped: " + text);
    // Deleting the bad text keeps the same error from returning at the next construction; the
    // members keep their defaults.
    QFPlayerPrefs::DeletePref(kCacheKey);
    return;
  }
  lastRank = cache->lastRank;
  lastPoints = cache->lastPoints;
  lastReward = cache->lastReward;
  lastRewardCurrency = cache->lastRewardCurrency;
  // A restored cache with a reward of 0 is loaded but does not make the node valid.
  isValid = lastReward > 0;
}

bool LeaderboardTournamentRewardNode::IsValid(const std::any& args) {
  if (const bool* forced = std::any_cast<bool>(&args)) return *forced;
  return isValid;
}

void LeaderboardTournamentRewardNode::Attach(const std::shared_ptr<QFScreen>& screen, const std::any&) {
  // The currency selects the modal, not the rank: a Magic reward gets the first place resource
  // whatever lastRank says.
  AttachModalWithCallback(GetResourceSlug(lastRewardCurrency == CurrencyName::Magic ? kFirstPlaceResource : kResource), screen);
}

void LeaderboardTournamentRewardNode::CustomModalSetup(platform::SceneObject* content) {
  auto* modal = content != nullptr ? content->GetComponent<ILeaderboardRewardModalSetup>() : nullptr;
  if (modal == nullptr) return;
  // Both steps are needed: the flag stops this object from offering the reward again, and deleting
  // the cache stops the next one from restoring it. Until the callback runs, the reward stays
  // pending.
  modal->SetReward(lastRank, lastPoints, lastReward, lastRewardCurrency, [this] {
    isValid = false;
    ClearCache();
  });
}

void LeaderboardTournamentRewardNode::ClearCache() { QFPlayerPrefs::DeletePref(kCacheKey); }

}  // namespace Quenfold
