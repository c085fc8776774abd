/*
 * Exercises the quest manager's rules for accepting, counting, showing and paying quests, with a
 * provider that answers inside the call, so a test can assert as soon as the manager returns. The
 * fixture wires one manager to that provider and to a settable tournament. Tests put quests in
 * place through Hold, then call the manager or publish tracking events with Log. Results are read
 * from the manager, from storage and from what the provider recorded. Expected values are written
 * as tables where a rule has several cases, and each case resets the state the one before it left.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/bus/tracking_channel.h"
#include "economy/currencies_channel.h"
#include "platform/maths/random.h"
#include "quests/manager/quest_fixture.h"
#include "quests/manager/quest_manager.h"
#include "quests/manager/quest_storage.h"
#include "support/storage_fixture.h"

namespace Quenfold {
namespace {

// Answers every request at once and records what was asked.
class RecordingQuestProvider : public IQuestProvider {
 public:
  void GetQuestsFromServer(DXLManager*, QuestQFModule*, OnQuests callback, Fail, bool) override { callback(quests); }
  void UpdateQuestsOnServer(DXLManager*, QuestQFModule*, const QuestEventCounts& events, OnProgress callback, Fail) override {
    sent.push_back(events);
    callback({}, time);
  }
  void AcceptQuestOnServer(DXLManager*, QuestQFModule*, const std::string& id, OnId callback, Fail) override {
    accepted.push_back(id);
    callback(id, time);
  }
  void ClaimRewardsFromServer(DXLManager*, QuestQFModule*, OnIds callback, Fail) override { callback(claim, time); }
  void ResetQuestOnServer(DXLManager*, QuestQFModule*, const std::string& id, OnId callback, Fail) override {
    callback(id, time);
  }
  // With zero intervals reported, no reset follows from the timestamps; the tests pass the number
  // of resets to AcceptQuests themselves.
  int GetNumberOfResetIntervalsForTimestamps(int, int, int) override { return 0; }

  std::vector<QuestModel> quests;
  std::vector<std::string> accepted;
  // Ids the next claim reply names as payable; a test fills it before claiming and clears it to
  // get a reply that pays nothing new.
  std::vector<std::string> claim;
  std::vector<QuestEventCounts> sent;
  // Sent with the replies as the server time. It stays 0 in these tests, so an acceptance has to
  // take effect without a usable time.
  int time = 0;
};

// Builds a record whose timestamps agree with its status: anything but Available was accepted at
// 100, and Finished also sets the flag and ends at 150. NotClaimed gets the acceptance time but
// not the finished flag. The reward of 4 Diamonds is what the claim test expects to see paid.
QuestModel RuleQuest(const std::string& id, QuestEvent event, QuestDifficulty difficulty, QuestStatus status) {
  QuestModel q;
  q.id = id;
  q.questEvent = event;
  q.difficulty = difficulty;
  q.status = status;
  q.rewardName = CurrencyName::Diamonds;
  q.rewardValue = 4;
  q.requiredValue = 3;
  if (status != QuestStatus::Available) q.acceptedAtTimestamp = 100;
  if (status == QuestStatus::Finished) {
    q.finished = true;
    q.finishedAtTimestamp = 150;
  }
  return q;
}

class QuestRulesTest : public StorageTest {
 protected:
  // Starts inside a tournament round, because logged events count for nothing outside one.
  QuestRulesTest() {
    manager.questApi = &provider;
    manager.tournamentManager = &tournament;
    tournament.inRound = true;
  }
  // Writes the same list to the manager's memory and to storage, so the two cannot disagree
  // whichever one a rule reads. It replaces the whole list, which lets a loop start each case
  // afresh.
  void Hold(std::vector<QuestModel> quests) {
    manager.questList = quests;
    QuestStorage::SaveQuestsOnStorage(quests, QuestStorage::kQuestsKey);
  }
  // Takes the route game code takes to the manager: a tracking event on the bus, not a direct
  // call. The caller checks the counts right after this returns.
  void Log(const char* category, const char* action, const char* label, int value) {
    TrackingChannel::LogEvent e;
    e.category = category;
    e.action = action;
    e.label = label;
    e.value = value;
    EventBus::Instance().Publish(e);
  }

  TestModuleManager modules;
  // Declared before the manager, which is constructed with its address.
  QuestQFModule module;
  QuestManager manager{&module};
  RecordingQuestProvider provider;
  QuestTestTournament tournament;
};

using D = QuestDifficulty;
using E = QuestEvent;
using S = QuestStatus;

// Shows that the difficulty on offer depends on how many of three places are free, and that a
// quest is passed over when its event is already held.
TEST_F(QuestRulesTest, APickFollowsTheFreePlacesAndSkipsHeldEvents) {
  // Each difficulty has a quest whose event nobody holds, plus two whose events the held quests
  // below may occupy. With only heldA, "easy-held-event" drops out because win_4k is taken, while
  // "hard-held-event" stays eligible until heldB joins.
  const std::vector<QuestModel> pool{
      RuleQuest("easy", E::round_won, D::Easy, S::Available),
      RuleQuest("medium", E::magic_used, D::Medium, S::Available),
      RuleQuest("hard", E::tournament_won, D::Hard, S::Available),
      RuleQuest("easy-held-event", E::win_4k, D::Easy, S::Available),
      RuleQuest("hard-held-event", E::bonus_cards_sent, D::Hard, S::Available),
  };
  // One held quest is Open and the other Accepted, since both states occupy a place and block
  // their event.
  const QuestModel heldA = RuleQuest("held-a", E::win_4k, D::Easy, S::Open);
  const QuestModel heldB = RuleQuest("held-b", E::bonus_cards_sent, D::Medium, S::Accepted);
  const struct Case {
    const char* name;
    std::vector<QuestModel> held;
    std::set<std::string> allowed;
  } cases[] = {
      {"three free places: Medium or Hard", {}, {"medium", "hard", "hard-held-event"}},
      {"two free places: any", {heldA}, {"easy", "medium", "hard", "hard-held-event"}},
      {"one free place: Easy or Medium", {heldA, heldB}, {"easy", "medium"}},
      {"no free place", {heldA, heldB, RuleQuest("held-c", E::round_won, D::Easy, S::Open)}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::set<std::string> picked;
    // Forty fixed seeds gather the union of the picks. Comparing it for equality proves two
    // things: nothing outside the allowed set was drawn, and each allowed quest can be drawn.
    for (int seed = 0; seed < 40; ++seed) {
      platform::Random::InitState(seed);
      std::vector<QuestModel> list = pool;
      list.insert(list.end(), c.held.begin(), c.held.end());
      Hold(list);
      // The provider outlives the seed, so old acceptances would otherwise break the limit of one
      // per reset.
      provider.accepted.clear();
      manager.AcceptQuests(1);
      // Zero is accepted here because the case without a free place must pick nothing.
      ASSERT_LE(provider.accepted.size(), 1u);
      picked.insert(provider.accepted.begin(), provider.accepted.end());
    }
    EXPECT_EQ(picked, c.allowed);
  }
}

// The records carry no server time: the acceptance still marks them accepted.
TEST_F(QuestRulesTest, TwoPassedResetsWithOneQuestHeldGiveTwoMore) {
  Hold({RuleQuest("held", E::win_4k, D::Easy, S::Open), RuleQuest("hard", E::tournament_won, D::Hard, S::Available),
        RuleQuest("other-hard", E::magic_used, D::Hard, S::Available),
        RuleQuest("medium", E::round_won, D::Medium, S::Available)});
  // The draw is repeatable with a fixed seed. "medium" is the one quest that is not Hard, so the
  // check below holds when the first of the two places went to a Hard quest and the last to
  // "medium".
  platform::Random::InitState(3);
  manager.AcceptQuests(2);
  ASSERT_EQ(provider.accepted.size(), 2u);
  const std::map<std::string, D> difficulty{{"hard", D::Hard}, {"other-hard", D::Hard}, {"medium", D::Medium}};
  EXPECT_NE(difficulty.at(provider.accepted[1]), D::Hard) << "the last place takes Easy or Medium";
  // The held quest is Open and is not part of this count; the two are the new acceptances.
  EXPECT_EQ(manager.GetAcceptedQuests().size(), 2u);
  EXPECT_TRUE(manager.didReceiveNewQuests);
}

TEST_F(QuestRulesTest, LoggedEventsCountForOpenQuestsOfTheirKind) {
  struct Case {
    const char* name;
    const char* category;
    const char* action;
    const char* label;
    int value;
    // True is a tournament round, false a practice round, and empty a manager that has no
    // tournament rounds.
    std::optional<bool> inRound;
    QuestEventCounts counted;
  };
  // A count of 0 stands for one occurrence, and each matching open quest adds its share: 37 cards
  // with two card quests give 74. Winning in round 3 feeds both the general and the round 3 event,
  // in round 2 just the general one.
  const Case cases[] = {
      {"foundation cards 0 counts 1", "Quest", "Condition", "Foundation cards", 0, true, {{E::cards_sent_to_foundation, 2}}},
      {"foundation cards 37", "Quest", "Condition", "Foundation cards", 37, true, {{E::cards_sent_to_foundation, 74}}},
      {"win 4k in round 2", "Game", "Win 4k", "Round 2", 0, true, {{E::win_4k, 1}}},
      {"win 4k in round 3", "Game", "Win 4k", "Round 3", 0, true, {{E::win_4k, 1}, {E::win_4k_round_3, 1}}},
      {"magic", "Magic", "Magic", "anything", 0, true, {}},
      {"practice round", "Game", "Win 4k", "Round 3", 0, false, {}},
      {"a manager without tournament rounds", "Game", "Win 4k", "Round 3", 0, std::nullopt, {}},
      {"another category", "Round", "Win 4k", "Round 3", 0, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Two open card quests (each adds its count), one unseen magic quest (gathers nothing).
    Hold({RuleQuest("cards-a", E::cards_sent_to_foundation, D::Easy, S::Open),
          RuleQuest("cards-b", E::cards_sent_to_foundation, D::Medium, S::Open),
          RuleQuest("win", E::win_4k, D::Easy, S::Open), RuleQuest("win3", E::win_4k_round_3, D::Medium, S::Open),
          RuleQuest("magic", E::magic_used, D::Hard, S::Accepted)});
    // Counts accumulate in the manager, so each case has to start from none.
    manager.questEvents.clear();
    tournament.inRound = c.inRound;
    Log(c.category, c.action, c.label, c.value);
    EXPECT_EQ(manager.GetQuestEvents(), c.counted);
  }
  tournament.inRound = false;
  // The last case left the counts empty, so exactly 1 shows that the debug flag gets past the
  // practice round and that a value of 0 again counts once.
  manager.UpdateProgressForQuest(E::win_4k, 0, true);
  EXPECT_EQ(manager.GetQuestEvents(), (QuestEventCounts{{E::win_4k, 1}})) << "debug counts always";
}

// The row holds at most three quests, in the order unpaid, finished, open, new, whatever order the
// list has. The badge counts the shown quests that are not open: with one unpaid, two finished and
// one new it reads 3, as the new quest finds no place in the row.
TEST_F(QuestRulesTest, TheQuestsToShowAndTheBadgeCountWhatWaits) {
  struct Case {
    const char* name;
    std::vector<QuestModel> notClaimed;
    std::vector<QuestModel> list;
    std::vector<std::string> shown;
    int badge;
  };
  const QuestModel open1 = RuleQuest("open1", E::win_4k, D::Easy, S::Open);
  const QuestModel open2 = RuleQuest("open2", E::round_won, D::Easy, S::Open);
  const QuestModel open3 = RuleQuest("open3", E::magic_used, D::Easy, S::Open);
  const QuestModel fresh = RuleQuest("new", E::tournament_won, D::Easy, S::Accepted);
  const QuestModel done1 = RuleQuest("done1", E::bonus_cards_sent, D::Easy, S::Finished);
  const QuestModel done2 = RuleQuest("done2", E::win_4k_round_3, D::Easy, S::Finished);
  const QuestModel waiting = RuleQuest("paid-later", E::first_undo_in_round, D::Easy, S::NotClaimed);
  const Case cases[] = {
      {"two open and one new", {}, {open1, fresh, open2}, {"open1", "open2", "new"}, 1},
      {"three open", {}, {open1, open2, open3}, {"open1", "open2", "open3"}, 0},
      {"waiting, finished, open and new", {waiting}, {fresh, open1, done1, done2}, {"paid-later", "done1", "done2"}, 3},
      {"nothing", {}, {RuleQuest("pool", E::win_4k, D::Easy, S::Available)}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Saved even when empty, so the unpaid reward of one case does not show up in the next.
    QuestStorage::SaveQuestsOnStorage(c.notClaimed, QuestStorage::kNotClaimedQuestsKey);
    Hold(c.list);
    std::vector<std::string> shown;
    for (const QuestModel& q : manager.GetQuestsToShow()) shown.push_back(q.id);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(manager.GetNumberOfNotifications(), c.badge);
    EXPECT_EQ(manager.HasAnythingToShow(), !c.shown.empty());
  }
}

TEST_F(QuestRulesTest, ClaimsPayThroughAViewOrWaitAndDebugClaimsCreditDirectly) {
  std::vector<QuestModel> paid;
  std::vector<CurrenciesChannel::UpdateCurrencyByName> credited;
  bool viewListens = false;
  IEventBus& bus = EventBus::Instance();
  // Stands in for a quest view. While it does not listen it gives no answer, which leaves the
  // reward unpaid; otherwise it confirms and asks for the quest to be removed from the unpaid
  // list.
  bus.AddListener<QuestChannel::PayOutRewardForQuest>(this, [&](QuestChannel::PayOutRewardForQuest& e) {
    if (!viewListens) return;
    paid.push_back(e.quest);
    e.uiResponse(true);
    bus.Publish(QuestChannel::RemoveNotClaimedQuest(e.quest));
  });
  bus.AddListener<CurrenciesChannel::UpdateCurrencyByName>(
      this, [&](CurrenciesChannel::UpdateCurrencyByName& e) { credited.push_back(e); });
  auto notClaimed = [] { return QuestStorage::GetQuestsFromStorage(QuestStorage::kNotClaimedQuestsKey).size(); };

  Hold({RuleQuest("done", E::win_4k, D::Easy, S::Finished), RuleQuest("open", E::round_won, D::Easy, S::Open)});
  provider.claim = {"done"};
  provider.time = 0;
  manager.ClaimRewardsForFinishedQuests(false);
  EXPECT_EQ(notClaimed(), 1u) << "no view: it waits";
  EXPECT_EQ(manager.GetAllQuests()[0].status, S::Available) << "back in the pool";
  EXPECT_EQ(manager.GetNumberOfNotifications(), 1);

  // Accepted again before a view pays the old reward: the new acceptance is kept.
  std::vector<QuestModel> again = manager.GetAllQuests();
  again[0] = RuleQuest("done", E::win_4k, D::Easy, S::Open);
  again[0].progress = 1;
  Hold(again);
  viewListens = true;
  // The reply now names no quest, so the payment that follows can come only from the reward kept
  // in storage.
  provider.claim.clear();
  manager.ClaimRewardsForFinishedQuests(false);
  ASSERT_EQ(paid.size(), 1u);
  EXPECT_EQ(paid[0].rewardValue, 4);
  EXPECT_EQ(notClaimed(), 0u);
  EXPECT_EQ(manager.GetAllQuests()[0].status, S::Open);
  EXPECT_EQ(manager.GetAllQuests()[0].progress, 1);
  manager.ClaimRewardsForFinishedQuests(false);
  EXPECT_EQ(paid.size(), 1u) << "paid once";

  // The view still listens here, yet the debug claim credits the currency itself: the paid list
  // stays at 1 and nothing is kept as unpaid.
  Hold({RuleQuest("debug", E::win_4k, D::Easy, S::Finished)});
  provider.claim = {"debug"};
  manager.ClaimRewardsForFinishedQuests(true);
  ASSERT_EQ(credited.size(), 1u);
  EXPECT_EQ(credited[0].currency, CurrencyName::Diamonds);
  EXPECT_EQ(credited[0].quantity, 4);
  EXPECT_EQ(credited[0].updateSource, CurrencyUpdateSource::QuestsV2);
  EXPECT_EQ(notClaimed(), 0u);
  EXPECT_EQ(paid.size(), 1u);
  // The listeners capture local variables by reference, so they have to leave the bus before those
  // variables go out of scope.
  bus.RemoveAllListeners(this);
}

}  // namespace
}  // namespace Quenfold
