/*
 * Decides when the player receives quests, draws them at random and records each acceptance.
 * AcceptAfterMerge handles players who already have quests by counting daily resets, while
 * AcceptQuestsAtFreshInstall gives the first ones when a round stops. Acceptances run as a chain:
 * each successful reply updates storage and the timestamps and then calls back for the next quest,
 * because only one request may run at a time. Progress through the chain depends on questList
 * being current, since free slots and candidates are worked out from it again at each step of
 * AcceptQuests.
 */
#include <algorithm>
#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "account/dxl/dxl_document.h"
#include "account/dxl_event_channel.h"
#include "account/dxl_manager.h"
#include "account/i_play_stats.h"
#include "board/cards/shuffler.h"
#include "core/bus/event_bus.h"
#include "core/util/invariant_text.h"
#include "core/util/logger.h"
#include "platform/maths/random.h"
#include "quests/manager/quest_qf_module.h"
#include "quests/manager/quest_storage.h"
#include "quests/manager/quest_manager.h"
#include "tournaments/base_tournament_manager.h"

namespace Quenfold {

namespace {

// Returns a pointer into the document's own JSON, or null if the document, its custom data or the
// key is missing. Use it at once and do not keep it beyond a change of the document.
const Json* QuestCloudValue(const DXLManager* dxl, const std::string& key) {
  if (dxl == nullptr || dxl->currentDocument == nullptr) return nullptr;
  const Json* custom = dxl->currentDocument->projectCustomDataFields();
  if (custom == nullptr || !custom->is_object()) return nullptr;
  auto found = custom->find(key);
  return found == custom->end() ? nullptr : &*found;
}

// Tells whether a quest takes up one of the player's slots. A finished quest frees its slot even
// if its reward is still unclaimed.
bool HeldQuest(const QuestModel& q) {
  return q.IsAccepted() && !q.finished && (q.status == QuestStatus::Accepted || q.status == QuestStatus::Open);
}

}  // namespace

bool QuestManager::DidAcceptStartingQuests() const {
  bool value = false;
  if (const Json* found = QuestCloudValue(dxl, didAcceptStartingQuestsKey)) {
    if (found->is_boolean()) {
      value = found->get<bool>();
    } else if (found->is_string()) {
      // Accepts the "True" that this code publishes as well as variants such as " true "; any
      // other text counts as false.
      value = InvariantText::ToLower(InvariantText::Trim(found->get<std::string>())) == "true";
    }
  }
  Logger::Info(std::string("DidAccepStartingQuests: ") + (value ? "True" : "False"));
  return value;
}

int QuestManager::GetLastAcceptedQuestTimeStamp() const {
  int value = 0;
  if (const Json* found = QuestCloudValue(dxl, lastAcceptedQuestTimeStampKey)) {
    if (found->is_number_integer()) {
      value = found->get<int>();
    } else if (found->is_string()) {
      // Text that is not a valid 32-bit number gives 0, which AcceptAfterMerge treats as no
      // acceptance so far.
      value = InvariantText::ParseInt32(InvariantText::Trim(found->get<std::string>())).value_or(0);
    }
  }
  Logger::Info("DidAccepStartingQuests: " + std::to_string(value));
  return value;
}

int QuestManager::HeldQuests() const {
  int held = 0;
  for (const QuestModel& q : questList) held += HeldQuest(q) ? 1 : 0;
  return held;
}

void QuestManager::AcceptAfterMerge() {
  // Both values are needed: the flag alone, without a time of at least 1, leaves nothing to count
  // resets from and leads to the check further down.
  if (DidAcceptStartingQuests() && GetLastAcceptedQuestTimeStamp() >= 1) {
    Logger::Info("Old user - try to accept quests - lastStartTimeStamp: " + std::to_string(lastStartTimeStamp) +
                 " GetLastAcceptedQuestTimeStamp(): " + std::to_string(GetLastAcceptedQuestTimeStamp()));
    // With no start time known on the device, counting begins at the last acceptance in the cloud:
    // 0 here and 1700000000 there gives 1700000000.
    const int lastTime = lastStartTimeStamp != 0 ? lastStartTimeStamp : GetLastAcceptedQuestTimeStamp();
    AcceptQuests(questApi->GetNumberOfResetIntervalsForTimestamps(lastTime, newStartTimeStamp, ResetHour()));
    return;
  }
  bool anyAccepted = false;
  for (const QuestModel& q : questList) anyAccepted = anyAccepted || q.IsAccepted();
  // Holds for a player who has finished games but has neither a known quest time nor an accepted
  // quest. Someone with no games played gets nothing here and is served by
  // AcceptQuestsAtFreshInstall.
  const bool freshUpdate =
      lastStartTimeStamp == 0 && !anyAccepted && statsManager != nullptr && statsManager->GetNumPlayedGames() > 0;
  Logger::Info(std::string("QuestManger IsFreshUpdate: ") + (freshUpdate ? "True" : "False"));
  if (!freshUpdate) return;
  Logger::Info("Fresh update/install - try to accept one quest for user");
  // The setting is passed as if it were a number of resets, so a value of 2 hands out up to two
  // quests, one per step of the chain.
  AcceptQuests(module->number_of_quests_given_at_reset.AsInt());
  EventBus::Instance().Publish(DxlEventChannel::CustomDataUpdated(didAcceptStartingQuestsKey, std::string("True"), true));
}

void QuestManager::AcceptQuestsAtFreshInstall() {
  if (tournamentManager == nullptr) return;
  const std::optional<bool> inRound = tournamentManager->TournamentRoundInProgress();
  // No answer about the round is treated like a round in progress: nothing is handed out.
  if (!inRound || *inRound) return;
  if (questList.empty()) {
    Logger::Info("AcceptQuestsAtFreshInstall no quests!");
    return;
  }
  for (const QuestModel& q : questList) {
    // One quest with an acceptance time, even a finished one, shows that the player has been
    // served before.
    if (q.acceptedAtTimestamp != 0) return;
  }
  AcceptQuestList(GetRandomQuests(module->active_quests_at_fresh_install.AsInt(), QuestDifficulty::Easy));
  EventBus::Instance().Publish(DxlEventChannel::CustomDataUpdated(didAcceptStartingQuestsKey, std::string("True"), true));
}

// Hands out at most one quest for each reset that has passed, calling itself through the reply
// with one reset fewer until slots, resets or candidates run out.
void QuestManager::AcceptQuests(int numberOfResetIntervals) {
  // Closes the span before anything is requested. Otherwise UpdateAllQuestsServerTime would count
  // the same resets again when the accept reply comes in and fetch anew instead of storing the
  // time.
  lastStartTimeStamp = newStartTimeStamp;
  const int held = HeldQuests();
  const int max = MaxActiveQuests();
  if (held >= max || numberOfResetIntervals <= 0) {
    Logger::Info("AcceptQuests not valid yet: numberOfOpenOrAcceptedQuests: " + std::to_string(held) +
                 " numberOfResetIntervals: " + std::to_string(numberOfResetIntervals));
    return;
  }
  const int free = max - held;
  std::optional<std::string> id;
  // The fewer slots are taken, the harder the draw. With a maximum of 3, two held quests leave one
  // slot and draw Easy or Medium, one held quest draws from every difficulty, and none held draws
  // Medium or Hard.
  if (free == 1) {
    id = GetRandomQuestIDForDifficulties(QuestDifficulty::Easy, QuestDifficulty::Medium);
  } else if (free == 2) {
    id = GetRandomQuestID();
  } else {
    id = GetRandomQuestIDForDifficulties(QuestDifficulty::Medium, QuestDifficulty::Hard);
  }
  // Without a candidate the chain ends, and the remaining resets are not carried over.
  if (!id) return;
  AcceptLocalQuestOnServer(*id, [this, numberOfResetIntervals] { AcceptQuests(numberOfResetIntervals - 1); });
}

// Lists quests that were never accepted and whose event no running quest is counting. A given
// difficulty also leaves out finished quests; without one, only the acceptance time and the event
// matter.
std::vector<QuestModel> QuestManager::AvailableFor(std::optional<QuestDifficulty> difficulty) const {
  std::vector<QuestModel> candidates;
  for (const QuestModel& q : questList) {
    if (q.acceptedAtTimestamp != 0) continue;
    if (difficulty && (q.difficulty != *difficulty || q.finished)) continue;
    bool eventHeld = false;
    for (const QuestModel& other : questList) {
      // One running quest for round_won rules out every other round_won quest, so a single event
      // does not advance both the old quest and the newly drawn one.
      if (other.IsAccepted() && (other.status == QuestStatus::Accepted || other.status == QuestStatus::Open) &&
          other.questEvent == q.questEvent) {
        eventHeld = true;
      }
    }
    if (!eventHeld) candidates.push_back(q);
  }
  return candidates;
}

std::optional<std::string> QuestManager::GetRandomQuestIDForDifficulties(QuestDifficulty first, QuestDifficulty second) {
  std::vector<QuestModel> candidates = AvailableFor(first);
  // Both difficulties go into one pool, so each quest has its chance there and a difficulty with
  // more candidates is drawn more often.
  for (QuestModel& q : AvailableFor(second)) candidates.push_back(std::move(q));
  if (candidates.empty()) {
    Logger::Info(std::string("GetRandomQuestIDForDifficulties no quests for difficulties: ") + ToString(first) + " - " +
                 ToString(second));
    return std::nullopt;
  }
  // A single candidate needs no shuffle; the empty case has already returned.
  if (candidates.size() == 1) return candidates.front().id;
  shuffler = std::make_shared<Shuffler<QuestModel>>(platform::Random::Range(0, 1000));
  shuffler->ShuffleList(candidates);
  return candidates.front().id;
}

std::optional<std::string> QuestManager::GetRandomQuestID() {
  std::vector<QuestModel> candidates = AvailableFor(std::nullopt);
  if (candidates.empty()) {
    Logger::Info("GetRandomQuestIDForDifficulties no quests!");
    return std::nullopt;
  }
  if (candidates.size() == 1) return candidates.front().id;
  shuffler = std::make_shared<Shuffler<QuestModel>>(platform::Random::Range(0, 1000));
  shuffler->ShuffleList(candidates);
  return candidates.front().id;
}

std::vector<std::string> QuestManager::GetRandomQuests(int count, QuestDifficulty difficulty) {
  std::vector<QuestModel> candidates = AvailableFor(difficulty);
  std::vector<std::string> ids;
  // Strictly more candidates than wanted are needed for a draw. If there are just enough or too
  // few, all are returned in list order.
  if (static_cast<int>(candidates.size()) > count) {
    while (static_cast<int>(ids.size()) < count) {
      shuffler = std::make_shared<Shuffler<QuestModel>>(platform::Random::Range(0, 1000));
      shuffler->ShuffleList(candidates);
      const std::string& id = candidates.front().id;
      // Each turn shuffles the whole pool again, so the same quest can come up twice and is then
      // skipped. Wanting two, the draws A, A, B give A and B; the loop ends because the pool holds
      // more distinct ids than are wanted.
      if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    }
    return ids;
  }
  for (const QuestModel& q : candidates) ids.push_back(q.id);
  Logger::Info("GetRandomQuests not enough quests: " + std::to_string(count));
  return ids;
}

// Sends the ids one after another, since a second request would be refused while the first is
// running. A failed request ends the chain and the rest are not sent.
void QuestManager::AcceptQuestList(std::vector<std::string> ids) {
  if (ids.empty()) return;
  const std::string first = ids.front();
  ids.erase(ids.begin());
  // The lambda is mutable so that the remaining ids can be moved on to the next step instead of
  // copied.
  AcceptLocalQuestOnServer(first, [this, rest = std::move(ids)]() mutable { AcceptQuestList(std::move(rest)); });
}

void QuestManager::AcceptLocalQuestOnServer(const std::string& questId, std::function<void()> callback) {
  if (questApi == nullptr) return;
  if (isRequestRunning) {
    Logger::Warn("AcceptLocalQuestOnServer: Another request already running!");
    return;
  }
  Logger::Info("AcceptQuestOnServer: " + questId);
  isRequestRunning = true;
  questApi->AcceptQuestOnServer(
      dxl, module, questId,
      Guard(std::function<void(std::string, int)>([this, callback = std::move(callback)](std::string id, int serverTime) {
        // The order matters: the callback may send the next request, which needs the flag cleared
        // and the quest just accepted already counted in questList.
        isRequestRunning = false;
        UpdateLocalQuestAfterAccept(id, serverTime);
        if (callback) callback();
      })),
      Guard([this] { AfterRequestFailed(); }));
}

void QuestManager::UpdateLocalQuestAfterAccept(const std::string& questId, int serverTime) {
  std::vector<QuestModel> stored = QuestStorage::GetQuestsFromStorage(QuestStorage::kQuestsKey);
  for (QuestModel& q : stored) {
    if (q.id != questId) continue;
    didReceiveNewQuests = true;
    q.status = QuestStatus::Accepted;
    // The time of the fetch that offered it; a record that never had one takes the reply's, so
    // a quest the server accepted never stays unaccepted here.
    q.acceptedAtTimestamp = q.serverTime > 0 ? q.serverTime : std::max(1, serverTime);
    StoreAsCurrent(std::move(stored));
    PublishQuestsUpdated();
    EventBus::Instance().Publish(
        DxlEventChannel::CustomDataUpdated(lastAcceptedQuestTimeStampKey, std::to_string(serverTime), true));
    // Ends the loop because stored has been moved from.
    break;
  }
  // Comes after the quest is saved, because it loads the list from storage again and would
  // otherwise overwrite memory without the acceptance.
  UpdateAllQuestsServerTime(serverTime);
}

void QuestManager::UpdateAllQuestsServerTime(int serverTime) {
  if (serverTime < 1) {
    Logger::Info("UpdateAllQuestsServerTime: " + std::to_string(serverTime) + " not valid! ");
    return;
  }
  const int intervals = questApi != nullptr
                            ? questApi->GetNumberOfResetIntervalsForTimestamps(lastStartTimeStamp, serverTime, ResetHour())
                            : 0;
  // A start time of 0 means there is no earlier moment to compare with, so a count taken from it
  // is not treated as a reset.
  if (intervals > 0 && lastStartTimeStamp > 0) {
    Logger::Info("UpdateAllQuestsServerTime - reset happened during gameplay - intervals: " + std::to_string(intervals));
    // The stored quests keep their old server time on this path. The merge after the fetch reads
    // it back as the start of the span, so the reset that has just passed is still counted and can
    // bring a new quest.
    lastStartTimeStamp = 0;
    newStartTimeStamp = 0;
    GetQuestsFromServer(false, false);
    return;
  }
  std::vector<QuestModel> stored = QuestStorage::GetQuestsFromStorage(QuestStorage::kQuestsKey);
  for (QuestModel& q : stored) q.serverTime = serverTime;
  // Moves the start forward along with the stored quests, so the next call measures only from this
  // reply onwards.
  lastStartTimeStamp = serverTime;
  StoreAsCurrent(std::move(stored));
  Logger::Info("UpdateAllQuestsServerTime: " + std::to_string(serverTime));
}

}  // namespace Quenfold
