/*
 * Answers quest requests from a list in memory. Each request changes currentQuests before it
 * returns, and only the callback is put off, through Answer. A quest gains progress once it is
 * accepted, finishes when it reaches its goal, and goes back to its start when it is claimed or
 * reset. Most answers carry values fixed at the time of the call, but a fetch copies the list when
 * its answer is delivered. The fail callback is used only when an unknown quest is accepted.
 */
#include "quests/manager/local_quest_provider.h"

#include <memory>
#include <utility>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/time/date_time_util.h"
#include "core/util/logger.h"

namespace Quenfold {

namespace {

// Sets the definition fields, which differ by quest or are shared by the whole built-in list.
// Acceptance and progress are left as the model creates them.
QuestModel BuiltInQuest(const char* id, const char* title, const char* objective, QuestEvent event, int required,
                        QuestDifficulty difficulty, int reward) {
  QuestModel q;
  q.project = "SDR1";
  q.rewardName = CurrencyName::Diamonds;
  q.rewardValue = reward;
  q.questEvent = event;
  q.multiplier = 1;
  q.requiredValue = required;
  q.difficulty = difficulty;
  q.questResetType = "none";
  q.title = title;
  q.objective = objective;
  q.id = id;
  return q;
}

// Clears the player's state and keeps the definition. With acceptedAtTimestamp at 0 the quest
// gains no more progress until it is accepted again.
void ReturnLocalQuestToStart(QuestModel& q) {
  q.claimed = false;
  q.finishedAtTimestamp = 0;
  q.finished = false;
  q.acceptedAtTimestamp = 0;
  q.progress = 0;
}

// Unix seconds narrowed to int, the type the answer callbacks take. Each request reads it once, so
// the quests it touches share one stamp.
int LocalQuestNow() { return static_cast<int>(DateTimeUtil::GetUnixTimestamp()); }

}  // namespace

std::vector<QuestModel> LocalQuestProvider::BuiltInQuests() {
  using E = QuestEvent;
  using D = QuestDifficulty;
  // Ids must stay unique, since lookups stop at the first match. Events may repeat: with quest_1
  // and quest_2 both accepted, one win_4k finishes the first and brings the second to 1 of 3.
  return {
      BuiltInQuest("quest_1", "Domination", "Win a round by sending all the cards", E::win_4k, 1, D::Easy, 2),
      BuiltInQuest("quest_2", "Triple domination", "Win 3 rounds by sending all the cards", E::win_4k, 3, D::Medium, 5),
      BuiltInQuest("quest_3", "Big crown", "Win a tournament", E::tournament_won, 1, D::Easy, 3),
      BuiltInQuest("quest_4", "Bigger crown", "Win 3 tournament", E::tournament_won, 3, D::Hard, 7),
      BuiltInQuest("quest_5", "Biggest crown", "Win 5 tournament", E::tournament_won, 5, D::Hard, 10),
      BuiltInQuest("quest_6", "Dealer", "Send 100 cards to the foundations", E::cards_sent_to_foundation, 100, D::Easy, 2),
      BuiltInQuest("quest_7", "Double dealer", "Send 200 cards to the foundations", E::cards_sent_to_foundation, 200,
                   D::Medium, 3),
      BuiltInQuest("quest_8", "Dealer boss", "Send 500 cards to the foundations", E::cards_sent_to_foundation, 500,
                   D::Medium, 7),
      BuiltInQuest("quest_9", "Big winner", "Win 3 rounds", E::round_won, 3, D::Easy, 2),
      BuiltInQuest("quest_10", "Bigger winner", "Win 5 rounds", E::round_won, 5, D::Medium, 3),
      BuiltInQuest("quest_11", "Biggest winner", "Win 10 rounds", E::round_won, 10, D::Hard, 5),
      BuiltInQuest("quest_12", "Grand finale", "Win a round 3 game by sending all the cards", E::win_4k_round_3, 1,
                   D::Medium, 5),
      BuiltInQuest("quest_13", "Wizard skills", "Win a round by using Magic", E::use_magic_win_round, 1, D::Medium, 3),
      BuiltInQuest("quest_14", "Time traveler", "Use undo in 5 games", E::first_undo_in_round, 5, D::Easy, 3),
      BuiltInQuest("quest_15", "Double magic", "Use Magic 2 times", E::magic_used, 2, D::Hard, 5),
      BuiltInQuest("quest_16", "Bonus", "Send 50 cards before your opponent", E::bonus_cards_sent, 50, D::Easy, 2),
      BuiltInQuest("quest_17", "Large Bonus", "Send 100 cards before your opponent", E::bonus_cards_sent, 100, D::Medium,
                   3),
      BuiltInQuest("quest_18", "Huge Bonus", "Send 300 cards before your opponent", E::bonus_cards_sent, 300, D::Medium,
                   7),
  };
}

// Requests work on the clones in currentQuests, while defaultQuests keeps the starting list
// unchanged.
LocalQuestProvider::LocalQuestProvider() : defaultQuests(BuiltInQuests()) {
  for (const QuestModel& quest : defaultQuests) currentQuests.push_back(quest.Clone());
  // Announced last, so a listener that sends a request at once finds the quest list filled.
  EventBus::Instance().Publish(
      std::make_shared<StickyChannel::ProviderRequestAsync<IQuestProvider>>(static_cast<IQuestProvider*>(this)));
}

LocalQuestProvider::~LocalQuestProvider() {
  // Ended first, so an answer still waiting on its delay is dropped instead of reaching a
  // destroyed provider.
  liveness_.End();
  // Withdraws the sticky announcement, which would otherwise hand this pointer to listeners that
  // join later.
  EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<IQuestProvider>>();
}

// Delivers a callback after callBackDelay seconds, or before returning when the delay is 0 or
// less. With no delay, callers must expect the answer inside their own request call.
void LocalQuestProvider::Answer(std::function<void()> callback) {
  if (!callback) return;
  platform::LivenessWatch alive = liveness_.Watch();
  auto guarded = [alive, callback = std::move(callback)] {
    // Checked when the answer fires, not when it is queued, because the provider can go away in
    // between.
    if (platform::IsAlive(alive)) callback();
  };
  if (callBackDelay > 0) {
    DelayedCall(callBackDelay, std::move(guarded));
  } else {
    guarded();
  }
}

void LocalQuestProvider::GetQuestsFromServer(DXLManager*, QuestQFModule*, OnQuests callback, Fail, bool logQuests) {
  const int now = LocalQuestNow();
  for (QuestModel& quest : currentQuests) {
    quest.serverTime = now;
    if (logQuests) Logger::Info("QUEST: " + quest.ToString());
  }
  // Reads currentQuests when the answer fires, so a quest accepted during the delay already shows
  // as accepted. Capturing this relies on the liveness check in Answer.
  Answer([this, callback = std::move(callback)] {
    if (callback) callback(currentQuests);
  });
}

void LocalQuestProvider::UpdateQuestsOnServer(DXLManager*, QuestQFModule*, const QuestEventCounts& questEvents,
                                              OnProgress callback, Fail) {
  const int now = LocalQuestNow();
  std::vector<QuestModel> touched;
  for (const auto& [event, count] : questEvents) {
    for (QuestModel& quest : currentQuests) {
      // Only accepted quests count. Claimed ones drop out here too, because claiming sets the
      // acceptance time back to 0.
      if (quest.questEvent != event || quest.acceptedAtTimestamp <= 0) continue;
      quest.progress += count;
      if (quest.progress >= quest.requiredValue) {
        // Progress never passes the goal: quest_6 at 60 of 100 with 50 more cards reaches 110 and
        // is stored as 100, finished.
        quest.progress = quest.requiredValue;
        quest.finished = true;
        quest.finishedAtTimestamp = now;
        quest.claimed = false;
      }
      // A copy taken after the change, so the answer reports the progress as it stood at this
      // request.
      touched.push_back(quest);
    }
  }
  Answer([callback = std::move(callback), touched = std::move(touched), now] {
    if (callback) callback(touched, now);
  });
}

void LocalQuestProvider::AcceptQuestOnServer(DXLManager*, QuestQFModule*, const std::string& questId, OnId callback,
                                             Fail failCallback) {
  const int now = LocalQuestNow();
  for (QuestModel& quest : currentQuests) {
    if (quest.id != questId) continue;
    // Accepting changes only this time. It is what lets UpdateQuestsOnServer count events for the
    // quest.
    quest.acceptedAtTimestamp = now;
    Answer([callback = std::move(callback), questId, now] {
      if (callback) callback(questId, now);
    });
    return;
  }
  // No quest has this id, so the fail callback is used, with the same delay and liveness check as
  // a normal answer.
  Answer(std::move(failCallback));
}

void LocalQuestProvider::ClaimRewardsFromServer(DXLManager*, QuestQFModule*, OnIds callback, Fail) {
  const int now = LocalQuestNow();
  std::vector<std::string> ids;
  for (QuestModel& quest : currentQuests) {
    if (!quest.finished || quest.claimed) continue;
    // Claiming puts the quest straight back to its start, so it can be accepted and played again.
    // The caller learns what was claimed only from the ids.
    ReturnLocalQuestToStart(quest);
    ids.push_back(quest.id);
  }
  // With nothing to claim this still answers normally, with an empty list.
  Answer([callback = std::move(callback), ids = std::move(ids), now] {
    if (callback) callback(ids, now);
  });
}

void LocalQuestProvider::ResetQuestOnServer(DXLManager*, QuestQFModule*, const std::string& questId, OnId callback, Fail) {
  const int now = LocalQuestNow();
  for (QuestModel& quest : currentQuests) {
    if (quest.id != questId) continue;
    ReturnLocalQuestToStart(quest);
    break;
  }
  // Answers with the requested id whether or not a quest matched, so an unknown id is not reported
  // as a failure.
  Answer([callback = std::move(callback), questId, now] {
    if (callback) callback(questId, now);
  });
}

// Uses the same helper as QuestApi, so both providers count daily resets alike.
int LocalQuestProvider::GetNumberOfResetIntervalsForTimestamps(int lastTime, int newTime, int resetHour) {
  return DateTimeUtil::GetNumberOfResetIntervalsForTimestamps(lastTime, newTime, resetHour);
}

}  // namespace Quenfold
