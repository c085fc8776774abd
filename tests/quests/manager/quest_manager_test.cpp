/*
 * Follows QuestManager through the quest module: granting, showing, counting, reporting, finishing
 * and claiming quests, and fetching them again. Tests act mostly from outside, by publishing bus
 * events and moving the clock, then let the requests settle and compare the manager's lists, the
 * stored lists and the requests the service received. Some reach into the manager to plant a quest
 * list or swap its provider, which lets them check a single rule. The stored list matters
 * throughout, because each merge combines the server's quests with the statuses kept on the
 * device.
 */
#include "quests/manager/quest_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/bus/application_channel.h"
#include "core/bus/tracking_channel.h"
#include "platform/maths/random.h"
#include "quests/manager/quest_fixture.h"
#include "quests/manager/quest_storage.h"
#include "quests/manager/local_quest_provider.h"
#include "quests/manager/quest_api.h"
#include "round/game_channel.h"

namespace Quenfold {
namespace {

// Lies before the 19:00 reset, so a test can cross it by moving the clock forward.
constexpr int kEvening = 1699981200;  // 2023-11-14 17:00 UTC

// Makes the time fields agree with the status: Available has no accept time, Finished has 100 and
// 150, the others 100 and 0.
QuestModel Held(const std::string& id, QuestEvent event, QuestStatus status, QuestDifficulty difficulty = QuestDifficulty::Easy) {
  QuestModel q;
  q.id = id;
  q.questEvent = event;
  q.difficulty = difficulty;
  q.status = status;
  q.acceptedAtTimestamp = status == QuestStatus::Available ? 0 : 100;
  q.finished = status == QuestStatus::Finished;
  q.finishedAtTimestamp = q.finished ? 150 : 0;
  return q;
}

class QuestManagerTest : public QuestNetTest {
 protected:
  QuestManagerTest() {
    SetUnixTime(kEvening);
    // A fixed seed makes random draws repeat from run to run.
    platform::Random::InitState(7);
    // Three Easy quests compete for two starting places, beside one Medium and one Hard, so the
    // test can see that only Easy ones are granted.
    service.SetCatalogue({ServerQuest("e1", "win_4k", "Easy", 1), ServerQuest("e2", "round_won", "Easy", 3),
                          ServerQuest("e3", "cards_sent_to_foundation", "Easy", 100),
                          ServerQuest("m1", "magic_used", "Medium", 2), ServerQuest("h1", "tournament_won", "Hard", 3)});
  }
  void EndRound() { EventBus::Instance().Publish(GameChannel::BeforeStopGame()); }
  // Quest counts reach the manager as tracking events: the three texts name what happened and
  // value can carry an amount, such as 37 cards.
  void Log(const char* category, const char* action, const char* label, int value) {
    TrackingChannel::LogEvent e;
    e.category = category;
    e.action = action;
    e.label = label;
    e.value = value;
    EventBus::Instance().Publish(e);
  }
  std::vector<std::string> AcceptedIds(const QuestManager& manager) {
    std::vector<std::string> ids;
    for (const QuestModel& q : manager.GetAllQuests()) {
      if (q.IsAccepted()) ids.push_back(q.id);
    }
    return ids;
  }
  // A manager on its own, with this list, for the queries.
  static void Hold(QuestManager& manager, std::vector<QuestModel> quests) {
    // Memory and storage are set together, because a merge takes statuses from the stored list and
    // would undo a change made in memory alone.
    manager.questList = quests;
    QuestStorage::SaveQuestsOnStorage(quests, QuestStorage::kQuestsKey);
  }
};

// Each stage starts from the state the one before it left, so the stages cannot be reordered or
// run alone.
TEST_F(QuestManagerTest, OnePlayersQuestLifeAgainstTheServer) {
  QuestManager& manager = Start();
  Settle();
  ASSERT_EQ(manager.GetAllQuests().size(), 5u);
  EXPECT_TRUE(AcceptedIds(manager).empty()) << "a new player gets nothing at the first merge";

  // The same round end is tried twice with only the tournament state changed, so that alone
  // decides whether the two starting quests are granted.
  tournament.inRound = true;
  EndRound();
  Settle();
  EXPECT_TRUE(AcceptedIds(manager).empty()) << "not after a tournament round";
  tournament.inRound = false;
  EndRound();
  Settle();
  std::vector<std::string> accepted = AcceptedIds(manager);
  ASSERT_EQ(accepted.size(), 2u);
  for (const QuestModel& q : manager.GetAcceptedQuests()) EXPECT_EQ(q.difficulty, QuestDifficulty::Easy);
  // The mark arrives as custom data over the bus, through the fixture's listener.
  EXPECT_EQ(cloud.custom.value(QuestManager::kDidAcceptStartingQuestsKey, std::string()), "True");
  EXPECT_EQ(service.RequestsOf("Accept").size(), 2u);
  // Asking also clears the mark, hence true and then false.
  EXPECT_TRUE(manager.DidQuestsChanged());
  EXPECT_FALSE(manager.DidQuestsChanged());

  // Unseen quests gather nothing; seen ones count in tournament rounds only.
  tournament.inRound = true;
  Log("Game", "Win 4k", "Round 1", 0);
  EXPECT_TRUE(manager.GetQuestEvents().empty());
  // Turns the shown quests from Accepted to Open; from then on their events are gathered.
  manager.UpdateAcceptedQuestsAsOpen(manager.GetQuestsToShow());
  ASSERT_EQ(manager.GetOpenQuests().size(), 2u);
  EXPECT_EQ(manager.GetNumberOfNotifications(), 0);
  // The next three events match the three Easy quests, so whichever two were granted have
  // something to report.
  Log("Game", "Win 4k", "Round 3", 0);
  Log("Quest", "Condition", "Round won", 0);
  Log("Quest", "Condition", "Foundation cards", 37);
  tournament.inRound = false;
  Log("Quest", "Condition", "Round won", 0);
  tournament.inRound = true;
  EventBus::Instance().Publish(QuestChannel::SendQuestProgressToServer());
  Settle();
  EXPECT_TRUE(manager.GetQuestEvents().empty());
  ASSERT_EQ(service.RequestsOf("Update").size(), 1u);
  const std::string sent = *service.RequestsOf("Update")[0].Parameter("events");
  for (const QuestModel& q : manager.GetOpenQuests()) EXPECT_NE(sent.find(ToString(q.questEvent)), std::string::npos);

  // One quest finishes; it is claimed while no view listens.
  manager.FinishQuest(manager.GetOpenQuests().front().id);
  Settle();
  {
    ASSERT_EQ(manager.GetFinishedQuests().size(), 1u);
    manager.ClaimRewardsForFinishedQuests(false);
    Settle();
    EXPECT_EQ(QuestStorage::GetQuestsFromStorage(QuestStorage::kNotClaimedQuestsKey).size(), 1u);
    EXPECT_EQ(manager.GetNumberOfNotifications(), 1);
    // A view pays it once and the list empties.
    int paid = 0;
    // Confirms the payout through uiResponse, then asks for the quest to be dropped from the
    // stored list, which the check for an empty list needs.
    EventBus::Instance().AddListener<QuestChannel::PayOutRewardForQuest>(this, [&](QuestChannel::PayOutRewardForQuest& e) {
      ++paid;
      e.uiResponse(true);
      EventBus::Instance().Publish(QuestChannel::RemoveNotClaimedQuest(e.quest));
    });
    // The same call as before now pays out the quest kept in storage.
    manager.ClaimRewardsForFinishedQuests(false);
    Settle();
    EXPECT_EQ(paid, 1);
    EXPECT_TRUE(QuestStorage::GetQuestsFromStorage(QuestStorage::kNotClaimedQuestsKey).empty());
  }

  // A reply past 19:00 UTC fetches again and grants one more quest.
  const std::size_t gets = service.RequestsOf("Get").size();
  const std::size_t held = manager.GetOpenQuests().size() + manager.GetAcceptedQuests().size();
  // 17:00 plus 7260 s is 19:01, which passes one reset moment and so earns one quest.
  SetUnixTime(kEvening + 2 * 3600 + 60);
  // An update without events is not sent, so something must be logged for a reply to come at all.
  Log("Quest", "Condition", "Foundation cards", 1);
  Log("Quest", "Condition", "Round won", 1);
  EventBus::Instance().Publish(QuestChannel::SendQuestProgressToServer());
  Settle();
  EXPECT_EQ(service.RequestsOf("Get").size(), gets + 1);
  EXPECT_EQ(manager.GetOpenQuests().size() + manager.GetAcceptedQuests().size(), held + 1);

  // Resumes: 900 s away fetch nothing, 901 s fetch.
  const std::size_t before = service.RequestsOf("Get").size();
  // The two resumes sit on either side of the limit: exactly 900 still counts as a short absence.
  EventBus::Instance().Publish(ApplicationChannel::ApplicationResumed(900));
  Settle();
  EXPECT_EQ(service.RequestsOf("Get").size(), before);
  EventBus::Instance().Publish(ApplicationChannel::ApplicationResumed(901));
  Settle();
  EXPECT_EQ(service.RequestsOf("Get").size(), before + 1);

  // A server down empties the list and keeps the stored one for the next merge.
  const std::size_t stored = QuestStorage::GetQuestsFromStorage(QuestStorage::kQuestsKey).size();
  service.SetFault("Get", qftest::QuestService::Fault::Status500);
  EventBus::Instance().Publish(ApplicationChannel::ApplicationResumed(1000));
  Settle();
  EXPECT_TRUE(manager.GetAllQuests().empty());
  EXPECT_EQ(QuestStorage::GetQuestsFromStorage(QuestStorage::kQuestsKey).size(), stored);
  service.SetFault("Get", qftest::QuestService::Fault::None);
  // A document update starts a fetch as well; this one succeeds and merges in the stored statuses.
  EventBus::Instance().Publish(DxlEventChannel::DocumentUpdate());
  Settle();
  EXPECT_EQ(manager.GetAllQuests().size(), 5u);
  EXPECT_FALSE(manager.GetOpenQuests().empty()) << "statuses came back from the stored list";
  EXPECT_TRUE(service.Server().Problems().empty());
}

TEST_F(QuestManagerTest, ADisabledModuleReportsItselfLoadedAndBuildsNothing) {
  // Stays empty if OnReady does not run, which differs from a report of failure.
  std::optional<bool> loaded;
  module.OnReady = [&](bool success) { loaded = success; };
  module.enabled.OverwriteValue("False");
  QuestManager* announced = nullptr;
  // Registered before the start, so that a manager announced at any point would be noticed.
  EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<QuestManager>>(
      this, [&](StickyChannel::ProviderRequestAsync<QuestManager>& e) { announced = e.Instance(); });
  // The two steps of Start() are called singly, because Start() dereferences the manager, which is
  // null here.
  module.AtStartApp();
  Announce();
  Step(10);
  EXPECT_EQ(loaded, std::optional<bool>(true));
  EXPECT_EQ(module.GetQuestManager(), nullptr);
  EXPECT_EQ(module.GetQuestProvider(), nullptr);
  EXPECT_EQ(announced, nullptr);
  EXPECT_EQ(service.RequestCount(), 0u);
}

TEST_F(QuestManagerTest, NothingIsSentWhileTheDocumentHasNoData) {
  // Comes before Start(), so the module meets a cloud without a document from the beginning.
  cloud.Load("");
  QuestManager& manager = Start();
  EventBus::Instance().Publish(GameChannel::BeforeStopGame());
  // Far above the 900 s limit, so only the missing document keeps this resume from fetching.
  EventBus::Instance().Publish(ApplicationChannel::ApplicationResumed(5000));
  Step(10);
  EXPECT_TRUE(manager.IsReady());
  EXPECT_EQ(service.RequestCount(), 0u);
}

TEST_F(QuestManagerTest, CountsLoggedDuringAReportWaitForTheNext) {
  QuestManager& manager = Start();
  Settle();
  // The list follows the catalogue's order, so index 2 is the card quest. It is made Open below,
  // or its events would not be gathered.
  QuestModel open = manager.GetAllQuests()[2];  // e3, 100 cards
  open.acceptedAtTimestamp = 10;
  open.status = QuestStatus::Open;
  std::vector<QuestModel> list = manager.GetAllQuests();
  list[2] = open;
  Hold(manager, list);
  tournament.inRound = true;
  Log("Quest", "Condition", "Foundation cards", 10);
  // Slow holds the reply back, which keeps the report under way until ReleaseSlow().
  service.SetFault("Update", qftest::QuestService::Fault::Slow);
  manager.UpdateQuestsOnServer();
  // The report must have reached the service before the next count is logged, or the 5 might still
  // travel with the 10.
  ASSERT_TRUE(PumpUntil([&] { return service.RequestsOf("Update").size() == 1; }));
  Log("Quest", "Condition", "Foundation cards", 5);
  service.SetFault("Update", qftest::QuestService::Fault::None);
  service.ReleaseSlow();
  Settle();
  EXPECT_FALSE(manager.isRequestRunning);
  ASSERT_EQ(manager.GetQuestEvents().size(), 1u);
  // The 10 were reported and are gone while the 5 remain: neither 15 nor nothing.
  EXPECT_EQ(manager.GetQuestEvents()[0].second, 5);
}

TEST_F(QuestManagerTest, ALateReplyOfTheOldIdentityIsDropped) {
  QuestManager& manager = Start();
  Settle();
  ASSERT_FALSE(manager.GetAllQuests().empty());
  // Start() made the first fetch; this second one is still unanswered when the identity changes
  // and a third goes out.
  service.SetFault("Get", qftest::QuestService::Fault::Slow);
  EventBus::Instance().Publish(ApplicationChannel::ApplicationResumed(1000));
  ASSERT_TRUE(PumpUntil([&] { return service.RequestsOf("Get").size() == 2; }));
  QuestTestCloud other("dxl-2");
  EventBus::Instance().Publish(DxlEventChannel::NewIdentity(other.currentDocument, &other));
  ASSERT_TRUE(PumpUntil([&] { return service.RequestsOf("Get").size() == 3; }));
  EXPECT_EQ(*service.RequestsOf("Get")[2].Parameter("dxl_id"), "dxl-2");
  const int before = updates;
  const std::size_t ended = completions.size();
  // Both replies come (after a retry each); only the new identity's is merged.
  service.SetFault("Get", qftest::QuestService::Fault::None);
  service.ReleaseSlow();
  // Waits for both requests to end. After only one, the old reply might still be on its way and
  // the count of updates would prove nothing.
  ASSERT_TRUE(PumpUntil([&] { return completions.size() == ended + 2 && !manager.isRequestRunning; }));
  EXPECT_EQ(updates, before + 1);
  EXPECT_EQ(manager.dxl, &other);
  EXPECT_EQ(manager.GetAllQuests().size(), 5u);
}

TEST_F(QuestManagerTest, TheMergeTakesTheServersFieldsAndTheDevicesStatus) {
  struct Case {
    const char* name;
    bool stored;
    int storedAccepted;
    QuestStatus storedStatus;
    bool storedFinished;
    int storedProgress;
    int serverAccepted;
    bool serverFinished;
    QuestStatus expected;
  };
  // A stored accept time of 0 gives Available, whatever the server says. With an accept time, a
  // stored status other than Available is kept, while Available is worked out afresh: finished
  // gives Finished, progress 2 gives Open, progress 0 gives Accepted. With nothing stored, the
  // server's own fields decide.
  const Case cases[] = {
      {"stored not accepted", true, 0, QuestStatus::Open, false, 0, 50, false, QuestStatus::Available},
      {"stored available, accepted, finished", true, 5, QuestStatus::Available, true, 1, 50, false, QuestStatus::Finished},
      {"stored available, accepted, progress 2", true, 5, QuestStatus::Available, false, 2, 50, false, QuestStatus::Open},
      {"stored available, accepted, no progress", true, 5, QuestStatus::Available, false, 0, 50, false, QuestStatus::Accepted},
      {"stored open stays open though finished", true, 5, QuestStatus::Open, false, 1, 50, true, QuestStatus::Open},
      {"nothing stored, accepted and finished", false, 0, QuestStatus::Available, false, 0, 50, true, QuestStatus::Finished},
      {"nothing stored, not accepted", false, 0, QuestStatus::Available, false, 0, 0, false, QuestStatus::Available},
  };
  QuestManager& manager = Start();
  Settle();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<QuestModel> stored;
    if (c.stored) {
      // Held gives a consistent quest; the next lines force the row's combination on it, even Open
      // without an accept time.
      QuestModel q = Held("s1", QuestEvent::win_4k, c.storedStatus);
      q.acceptedAtTimestamp = c.storedAccepted;
      q.finished = c.storedFinished;
      q.progress = c.storedProgress;
      stored.push_back(q);
    }
    // Saved even when empty, so that a quest stored by an earlier row cannot reach the rows with
    // nothing stored.
    QuestStorage::SaveQuestsOnStorage(stored, QuestStorage::kQuestsKey);
    auto quest = ServerQuest("s1", "win_4k", "Easy", 1);
    quest["accepted_at"] = c.serverAccepted;
    quest["finished"] = c.serverFinished;
    QuestModel fetched = QuestApi::ParseQuests(Json::parse(nlohmann::ordered_json{{"time", 9}, {"data", {quest}}}.dump()), "en")[0];
    // Runs the merge through a provider answer.
    manager.questList.clear();
    LocalQuestProvider local;
    // With no delay the answer comes inside the call, so the merge is complete before the provider
    // is switched back, without stepping a frame.
    local.callBackDelay = 0;
    local.currentQuests = {fetched};
    manager.questApi = &local;
    manager.GetQuestsFromServer();
    // The manager holds only a pointer, so it must get the module's provider back before local
    // goes out of scope.
    manager.questApi = module.GetQuestProvider();
    ASSERT_EQ(manager.GetAllQuests().size(), 1u);
    EXPECT_EQ(manager.GetAllQuests()[0].status, c.expected);
  }
  QuestStorage::SaveQuestsOnStorage({Held("kept", QuestEvent::win_4k, QuestStatus::Open)}, QuestStorage::kQuestsKey);
  LocalQuestProvider empty;
  empty.callBackDelay = 0;
  empty.currentQuests.clear();
  manager.questApi = &empty;
  // Holds the quest of the last row, so a list replaced by the empty reply would show as size 0
  // instead of 1.
  const std::vector<QuestModel> before = manager.GetAllQuests();
  manager.GetQuestsFromServer();
  manager.questApi = module.GetQuestProvider();
  EXPECT_EQ(manager.GetAllQuests().size(), before.size()) << "an empty reply keeps the list";
}

}  // namespace
}  // namespace Quenfold
