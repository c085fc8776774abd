/*
 * Turns logged game events into quest counts, reports them to the quest provider and takes
 * finished quests through payout back into the pool. OnLogEvent feeds UpdateProgressForQuest,
 * which gathers counts in questEvents; UpdateQuestsOnServer sends them and merges the reply into
 * the stored quests. Reports and claims share isRequestRunning, so one is refused while the other
 * is out. Changes to quest records are made on a list read afresh from storage, handed to
 * StoreAsCurrent and then announced with PublishQuestsUpdated.
 */
#include <algorithm>
#include <memory>
#include <string_view>
#include <utility>

#include "core/bus/event_bus.h"
#include "core/util/logger.h"
#include "economy/currencies_channel.h"
#include "platform/maths/vector.h"
#include "quests/manager/quest_qf_module.h"
#include "quests/manager/quest_storage.h"
#include "quests/quest_channel.h"
#include "quests/manager/quest_manager.h"
#include "tournaments/base_tournament_manager.h"

namespace Quenfold {

namespace {

// IsAccepted() is separate from the status value Accepted: a quest in that status gathers no
// counts until UpdateAcceptedQuestsAsOpen moves it to Open.
bool OpenQuest(const QuestModel& q) { return q.IsAccepted() && !q.finished && q.status == QuestStatus::Open; }

// Keeps one entry per event: with {A: 2}, adding 3 for A gives {A: 5}, while adding 3 for B
// appends a new entry.
void AddQuestCount(QuestEventCounts& counts, QuestEvent event, int n) {
  for (auto& [known, count] : counts) {
    if (known == event) {
      count += n;
      return;
    }
  }
  counts.emplace_back(event, n);
}

// The key is "category|action" or "category|action|label"; compared in place, as every logged
// event of the game passes here.
bool QuestKeyMatches(std::string_view key, std::string_view category, std::string_view action, std::string_view label) {
  // Eats `part` from the front of the key, or leaves the key as it was on a mismatch. A key
  // shorter than `part` yields a shorter piece, which compares unequal, so nothing is removed past
  // its end.
  auto take = [&key](std::string_view part) {
    if (key.substr(0, part.size()) != part) return false;
    key.remove_prefix(part.size());
    return true;
  };
  if (!take(category) || !take("|") || !take(action)) return false;
  // A key without a label matches whatever label was logged. For action "buy", the key
  // "shop|buyer" still has "er" left here and then fails on the separator.
  if (key.empty()) return true;
  return take("|") && take(label) && key.empty();
}

}  // namespace

void QuestManager::OnLogEvent(const std::string& category, const std::string& action, const std::string& label,
                              double value) {
  for (const auto& [mapped, questEvent] : eventToLocalQuestEvent) {
    if (!QuestKeyMatches(mapped, category, action, label)) continue;
    // A value below 1 counts as one event and a fraction is cut off: 0 gives 1, 2.7 gives 2. The
    // loop goes on after a match, since several keys may fit one logged event.
    UpdateProgressForQuest(questEvent, std::max(1, static_cast<int>(std::max(1.0, value))), false);
  }
}

void QuestManager::UpdateProgressForQuest(QuestEvent questEvent, int numberOfEvents, bool fromDebug) {
  if (tournamentManager != nullptr && !fromDebug) {
    // No answer and a plain false are treated alike: the event is dropped, not kept for later.
    // Debug calls and a manager without a tournament manager skip this test.
    const std::optional<bool> inRound = tournamentManager->TournamentRoundInProgress();
    if (!inRound || !*inRound) {
      Logger::Info("UpdateProgressForQuest - no tournament or is practice round!");
      return;
    }
  }
  const int n = std::max(1, numberOfEvents);
  for (const QuestModel& q : questList) {
    if (OpenQuest(q) && q.questEvent == questEvent) AddQuestCount(questEvents, questEvent, n);
  }
}

void QuestManager::UpdateQuestsOnServer() {
  if (questApi == nullptr) return;
  if (isRequestRunning) {
    Logger::Info("UpdateQuestsOnServer: Another request already running!");
    return;
  }
  if (questEvents.empty()) {
    Logger::Info("No quest events to UpdateQuestsOnServer");
    return;
  }
  Logger::Info("UpdateQuestsOnServer");
  // Both flags go up before the call, so a provider that answers from inside it finds them set and
  // its reply can clear them for good.
  isRequestRunning = true;
  isUpdateRequestRunning = true;
  // Only what is sent comes off on success: events counted meanwhile wait for the next report.
  const QuestEventCounts sent = questEvents;
  questApi->UpdateQuestsOnServer(
      dxl, module, sent,
      Guard(std::function<void(std::vector<QuestModel>, int)>(
          [this, sent](std::vector<QuestModel> records, int serverTime) {
            isRequestRunning = false;
            isUpdateRequestRunning = false;
            QuestEventCounts left;
            for (const auto& [event, count] : questEvents) {
              // With 5 sent and 2 more counted since, 7 - 5 leaves 2 for the next report; an entry
              // that comes to 0 or less is dropped. Until this reply arrives questEvents keeps the
              // full counts.
              int rest = count;
              for (const auto& [sentEvent, sentCount] : sent) {
                if (sentEvent == event) rest -= sentCount;
              }
              if (rest > 0) left.emplace_back(event, rest);
            }
            questEvents = std::move(left);
            UpdateLocalQuestsAfterServerUpdate(records, serverTime);
          })),
      Guard([this] { AfterRequestFailed(); }));
}

// Merges a progress reply by quest id. Just the progress and finish fields are copied, so texts,
// rewards and acceptance keep their stored values, and a reply for an unknown id changes nothing.
void QuestManager::UpdateLocalQuestsAfterServerUpdate(const std::vector<QuestModel>& records, int serverTime) {
  std::vector<QuestModel> stored = QuestStorage::GetQuestsFromStorage(QuestStorage::kQuestsKey);
  bool any = false;
  for (const QuestModel& reply : records) {
    for (QuestModel& q : stored) {
      if (q.id != reply.id) continue;
      q.secondsSinceLastUpdate = reply.secondsSinceLastUpdate;
      q.progress = reply.progress;
      q.finished = reply.finished;
      q.finishedAtTimestamp = reply.finishedAtTimestamp;
      // An unfinished reply leaves the status alone, so an Open quest stays Open while its
      // progress grows.
      if (reply.finished) {
        q.status = QuestStatus::Finished;
        didFinishAnyQuest = true;
      }
      didMadeProgresForAnyQyest = true;
      any = true;
      Logger::Info("UpdateLocalQuestsAfterServerUpdate: " + q.ToString());
    }
  }
  if (any) {
    StoreAsCurrent(std::move(stored));
    PublishQuestsUpdated();
    EventBus::Instance().Publish(QuestChannel::FinishedUpdateProgressForQuests());
    Logger::Info("FinishedUpdateProgressForQuests");
  }
  // Runs even when no record matched, as the reply still carries a server time.
  UpdateAllQuestsServerTime(serverTime);
}

// Completes an open quest by reporting its whole requirement as events, so the finished state
// still comes from the provider's reply. With an unknown id the call merely reports what is
// already pending.
void QuestManager::FinishQuest(const std::string& questId) {
  for (const QuestModel& q : questList) {
    if (!OpenQuest(q) || q.id != questId) continue;
    bool replaced = false;
    for (auto& [event, count] : questEvents) {
      if (event == q.questEvent) {
        // Replaced, not added to: with 4 counted and 10 required the entry becomes 10. If a report
        // of those 4 is still out, its reply takes them off and 6 remain to be sent.
        count = q.requiredValue;
        replaced = true;
      }
    }
    if (!replaced) questEvents.emplace_back(q.questEvent, q.requiredValue);
  }
  UpdateQuestsOnServer();
}

// Works in two steps: rewards already granted but still waiting are announced again, then the
// provider is asked about finished quests that have not been claimed.
void QuestManager::ClaimRewardsForFinishedQuests(bool fromDebug) {
  // The loop runs over this local copy, so a RemoveNotClaimedQuest call that rewrites the stored
  // list during a publish does not disturb it.
  const std::vector<QuestModel> waiting = QuestStorage::GetQuestsFromStorage(QuestStorage::kNotClaimedQuestsKey);
  if (waiting.empty()) {
    Logger::Info("No NotClaimed quests to claim rewards!");
  } else {
    // The waiting copies go to a view as they are: their pool records were returned at the claim
    // and may have been accepted again since, so those are left alone.
    for (QuestModel q : waiting) {
      q.status = QuestStatus::NotClaimed;
      Logger::Info("PayOutRewardForQuest: " + q.ToString());
      // The answer is ignored because the entry stays in the waiting list until
      // RemoveNotClaimedQuest takes it out.
      EventBus::Instance().Publish(QuestChannel::PayOutRewardForQuest(q, [](bool) {}));
    }
    UpdateAllQuestsServerTime(0);
  }
  const bool anyFinished = std::any_of(questList.begin(), questList.end(), [](const QuestModel& q) {
    return q.finished && q.finishedAtTimestamp > 0 &&
           (q.status == QuestStatus::Finished || q.status == QuestStatus::NotClaimed);
  });
  if (anyFinished) {
    ClaimQuestsRewardsFromServer(fromDebug);
  } else {
    Logger::Info("No Finished quests to claim rewards!");
  }
}

void QuestManager::ClaimQuestsRewardsFromServer(bool fromDebug) {
  if (questApi == nullptr) return;
  if (isRequestRunning) {
    Logger::Warn("ClaimQuestRewardsFromServer: Another request already running!");
    return;
  }
  Logger::Info("ClaimQuestsRewardsFromServer");
  // isUpdateRequestRunning stays untouched, which lets a running claim be told from a running
  // progress report.
  isRequestRunning = true;
  questApi->ClaimRewardsFromServer(
      dxl, module,
      Guard(std::function<void(std::vector<std::string>, int)>(
          [this, fromDebug](std::vector<std::string> ids, int serverTime) {
            isRequestRunning = false;
            PayOutRewardForQuest(ids, serverTime, fromDebug);
          })),
      Guard([this] { AfterRequestFailed(); }));
}

// Returns each granted quest to the pool and offers its reward to the views. If no view has
// answered by the end of the loop, the waiting list is saved, so ClaimRewardsForFinishedQuests can
// offer the reward again later.
void QuestManager::PayOutRewardForQuest(const std::vector<std::string>& rewardQuestIds, int serverTime, bool fromDebug) {
  viewResponded_ = false;
  std::vector<QuestModel> stored = QuestStorage::GetQuestsFromStorage(QuestStorage::kQuestsKey);
  std::vector<QuestModel> notClaimed = QuestStorage::GetQuestsFromStorage(QuestStorage::kNotClaimedQuestsKey);
  bool any = false;
  platform::LivenessWatch alive = liveness_.Watch();
  auto response = [this, alive](bool answered) {
    // A view may keep the callback longer than this manager lives, so the watch is checked before
    // `this` is touched.
    if (platform::IsAlive(alive)) viewResponded_ = answered;
  };
  for (const std::string& id : rewardQuestIds) {
    for (QuestModel& q : stored) {
      if (q.id != id) continue;
      any = true;
      q.status = QuestStatus::NotClaimed;
      // A quest already waiting is not listed twice.
      const bool waiting = std::any_of(notClaimed.begin(), notClaimed.end(),
                                       [&](const QuestModel& other) { return other.id == q.id; });
      // The copy must be taken before the resets below: it keeps the NotClaimed status and the
      // finish data, while the stored record becomes Available with no progress.
      if (!waiting) notClaimed.push_back(q.Clone());
      q.secondsSinceLastUpdate = 0;
      q.finishedAtTimestamp = 0;
      q.claimed = false;
      q.status = QuestStatus::Available;
      q.finished = false;
      q.acceptedAtTimestamp = 0;
      q.progress = 0;
      Logger::Info("PayOutRewardForQuest: " + q.ToString());
      // The debug path credits the currency directly, without a view, which is why the waiting
      // list is not written for it further down.
      if (fromDebug) {
        EventBus::Instance().Publish(CurrenciesChannel::UpdateCurrencyByName(
            q.rewardName, q.rewardValue, CurrencyUpdateSource::QuestsV2, platform::Vector3{0.0f, 0.0f, 0.0f}, true));
      } else {
        EventBus::Instance().Publish(QuestChannel::PayOutRewardForQuest(q, response));
      }
    }
  }
  if (any) {
    StoreAsCurrent(std::move(stored));
    if (!viewResponded_ && !fromDebug) QuestStorage::SaveQuestsOnStorage(notClaimed, QuestStorage::kNotClaimedQuestsKey);
    PublishQuestsUpdated();
  }
  UpdateAllQuestsServerTime(serverTime);
}

void QuestManager::RemoveNotClaimedQuest(const QuestModel& quest) {
  std::vector<QuestModel> notClaimed = QuestStorage::GetQuestsFromStorage(QuestStorage::kNotClaimedQuestsKey);
  // Removes each entry with this id. An id that is not waiting leaves the list as it was, but it
  // is still saved and announced.
  std::erase_if(notClaimed, [&](const QuestModel& q) { return q.id == quest.id; });
  QuestStorage::SaveQuestsOnStorage(notClaimed, QuestStorage::kNotClaimedQuestsKey);
  PublishQuestsUpdated();
}

// Once the interface has shown newly accepted quests, they start to count. The status is tested on
// the shown copies, but the stored records are the ones changed.
void QuestManager::UpdateAcceptedQuestsAsOpen(const std::vector<QuestModel>& uiQuests) {
  std::vector<QuestModel> stored = QuestStorage::GetQuestsFromStorage(QuestStorage::kQuestsKey);
  bool changed = false;
  for (const QuestModel& shown : uiQuests) {
    if (shown.status != QuestStatus::Accepted) continue;
    for (QuestModel& q : stored) {
      if (q.id != shown.id) continue;
      q.status = QuestStatus::Open;
      changed = true;
    }
  }
  // Without a match nothing is stored or published, so repeated calls with the same open quests
  // cause no further updates.
  if (!changed) return;
  Logger::Info("UpdateAcceptedQuestsAsOpen");
  StoreAsCurrent(std::move(stored));
  PublishQuestsUpdated();
}

// Fills the slots by priority: unpaid rewards, finished, open, then newly accepted quests. With 3
// slots, 1 unpaid, 1 finished and 2 open, the second open quest is left out.
std::vector<QuestModel> QuestManager::GetQuestsToShow() {
  // Clamped before the cast, since a negative limit would turn into a huge unsigned number and
  // lift the cap.
  const std::size_t max = static_cast<std::size_t>(std::max(0, MaxActiveQuests()));
  std::vector<QuestModel> shown;
  auto add = [&](QuestModel q) {
    if (shown.size() < max) shown.push_back(std::move(q));
  };
  for (QuestModel q : QuestStorage::GetQuestsFromStorage(QuestStorage::kNotClaimedQuestsKey)) {
    q.status = QuestStatus::NotClaimed;
    add(std::move(q));
  }
  for (const QuestModel& q : questList) {
    if (q.IsAccepted() && q.finished && q.status == QuestStatus::Finished) add(q);
  }
  for (const QuestModel& q : questList) {
    if (OpenQuest(q)) add(q);
  }
  for (const QuestModel& q : questList) {
    if (q.IsAccepted() && q.status == QuestStatus::Accepted) add(q);
  }
  return shown;
}

// Unpaid rewards are looked for in storage first, because their records in questList may already
// be back to Available and would not pass the status test below.
bool QuestManager::HasAnythingToShow() const {
  if (!QuestStorage::GetQuestsFromStorage(QuestStorage::kNotClaimedQuestsKey).empty()) {
    Logger::Info("QuestManager HasAnythingToShow A: TRUE");
    return true;
  }
  for (const QuestModel& q : questList) {
    if (q.IsAccepted() && (q.status == QuestStatus::Accepted || q.status == QuestStatus::Open ||
                           q.status == QuestStatus::Finished || q.status == QuestStatus::NotClaimed)) {
      Logger::Info("QuestManager HasAnythingToShow B: TRUE");
      return true;
    }
  }
  Logger::Info("QuestManager HasAnythingToShow: FALSE");
  return false;
}

int QuestManager::GetNumberOfNotifications() const {
  const int max = MaxActiveQuests();
  int n = static_cast<int>(QuestStorage::GetQuestsFromStorage(QuestStorage::kNotClaimedQuestsKey).size());
  Logger::Info("QuestManager GetNumberOfNotifications notClaimedQuests: " + std::to_string(n));
  for (const QuestModel& q : questList) {
    if (n >= max) break;
    if (q.IsAccepted() && q.status == QuestStatus::Finished) ++n;
  }
  // `n` is the number returned and `m` the slots in use: open quests take a slot without being
  // notified. With a limit of 3, 1 unpaid, 1 open and 2 accepted, `m` starts at 1, the open quest
  // makes it 2, the first accepted one gives n = 2 and m = 3, and the loop stops.
  int m = n;
  for (const QuestModel& q : questList) {
    if (n >= max || m >= max) break;
    if (q.IsAccepted() && q.status == QuestStatus::Open) ++m;
  }
  for (const QuestModel& q : questList) {
    if (n >= max || m >= max) break;
    if (q.IsAccepted() && q.status == QuestStatus::Accepted) {
      ++n;
      ++m;
    }
  }
  Logger::Info("QuestManager GetNumberOfNotifications: " + std::to_string(n));
  return n;
}

// Reading clears the flags, so one caller gets each change and a second call returns false until
// something new happens.
bool QuestManager::DidQuestsChanged() {
  const bool changed = didReceiveNewQuests || didMadeProgresForAnyQyest || didFinishAnyQuest;
  didReceiveNewQuests = false;
  didMadeProgresForAnyQyest = false;
  didFinishAnyQuest = false;
  Logger::Info(std::string("DidQuestsChanged: ") + (changed ? "True" : "False"));
  return changed;
}

std::vector<QuestModel> QuestManager::GetOpenQuests() const {
  std::vector<QuestModel> quests;
  for (const QuestModel& q : questList) {
    if (OpenQuest(q)) quests.push_back(q);
  }
  return quests;
}

// Returns copies, chosen by the same test GetQuestsToShow uses for finished quests.
std::vector<QuestModel> QuestManager::GetFinishedQuests() const {
  std::vector<QuestModel> quests;
  for (const QuestModel& q : questList) {
    if (q.IsAccepted() && q.finished && q.status == QuestStatus::Finished) quests.push_back(q);
  }
  return quests;
}

// Pages through the whole list, one batch a call. With 5 quests and a limit of 3 the calls show
// quests 1-3, then 4-5, then 1-3 again.
void QuestManager::ShowQuestBatch() {
  if (questList.empty()) {
    Logger::Info("No quest to - ShowQuestBatch!");
    return;
  }
  // At least 1, so the batch is never empty and the index `start + batch.size() - 1` below stays
  // within the list.
  const std::size_t max = static_cast<std::size_t>(std::max(1, MaxActiveQuests()));
  std::size_t start = 0;
  if (lastShownQuest) {
    // Found by id, not by a remembered position, as the list may have been replaced since; a quest
    // that is gone restarts at the front.
    auto last = std::find_if(questList.begin(), questList.end(),
                             [&](const QuestModel& q) { return q.id == lastShownQuest->id; });
    if (last != questList.end() && std::next(last) == questList.end()) {
      start = 0;
    } else if (last != questList.end()) {
      start = static_cast<std::size_t>(std::distance(questList.begin(), last)) + 1;
    }
  }
  std::vector<QuestModel> batch;
  for (std::size_t i = start; i < questList.size() && batch.size() < max; ++i) {
    // The Open status is put on clones for display, so questList and storage keep the real one.
    QuestModel copy = questList[i].Clone();
    copy.status = QuestStatus::Open;
    batch.push_back(std::move(copy));
  }
  lastShownQuest = questList[start + batch.size() - 1];
  EventBus::Instance().Publish(QuestChannel::ForceUpdateQuestsUI(std::move(batch)));
}

}  // namespace Quenfold
