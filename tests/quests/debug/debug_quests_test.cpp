/*
 * Runs the quest debug commands through the debug menu and checks their effect on the quest
 * manager, the cloud data and the currencies. A test gets its manager either from HeldManager,
 * which plants quests without the server, or from the full Start with a server catalogue.
 * StartCommands has to come after that, since the component looks for the manager when it starts.
 * The last test checks the time to the next reset as plain arithmetic.
 */
#include "quests/debug/debug_quests.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/currencies_channel.h"
#include "platform/system/application.h"
#include "quests/manager/quest_fixture.h"
#include "quests/manager/quest_storage.h"
#include "round/game_channel.h"
#include "support/debug_menu.h"

namespace Quenfold {
namespace {

// An open, accepted quest that needs 5, so a single +1 from a command moves it without finishing
// it.
QuestModel DebugHeldQuest(const std::string& id, QuestEvent event) {
  QuestModel q;
  q.id = id;
  q.questEvent = event;
  q.status = QuestStatus::Open;
  q.acceptedAtTimestamp = 100;
  q.requiredValue = 5;
  return q;
}

class DebugQuestsTest : public QuestNetTest {
 protected:
  DebugQuestsTest() {
    SetUnixTime(1699981200);  // 17:00 UTC
    platform::Application::SetDebugBuildForTests(true);
  }
  // The sticky event outlives the test and carries a pointer to this fixture's manager, so it has
  // to be removed before a later test can pick it up.
  ~DebugQuestsTest() override {
    platform::Application::SetDebugBuildForTests(false);
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<QuestManager>>();
  }
  // The module's manager holding these quests, announced without meeting the server.
  QuestManager& HeldManager(std::vector<QuestModel> quests) {
    // The module has to start first, because the manager it hands out is dereferenced on the next
    // line.
    module.AtStartApp();
    QuestManager& manager = *module.GetQuestManager();
    manager.questList = quests;
    // The same quests go into the manager and into storage, so that both agree whichever one a
    // command reads.
    QuestStorage::SaveQuestsOnStorage(quests, QuestStorage::kQuestsKey);
    // Being sticky, the event still reaches components that start later, which is how the commands
    // find this manager.
    EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<QuestManager>>(&manager));
    return manager;
  }
  DebugQuests* StartCommands() {
    auto* commands = platform::SceneObject::Create("DebugQuests")->AddComponent<DebugQuests>();
    Step();
    return commands;
  }
  // An event without a counter gives 0, the same as a counter that has not moved.
  static int Counted(const QuestManager& manager, QuestEvent event) {
    for (const auto& [counted, number] : manager.GetQuestEvents()) {
      if (counted == event) return number;
    }
    return 0;
  }

  DebugMenu menu;
};

TEST_F(DebugQuestsTest, TheCommandsComeOnlyInDebugBuildsWithTheManagerAlreadyThere) {
  // Too early: the manager comes after the component started.
  DebugQuests* early = StartCommands();
  HeldManager({});
  Step();
  EXPECT_TRUE(menu.order.empty());
  // Without a manager at its start the component switches itself off and does not pick one up
  // later.
  EXPECT_FALSE(early->Enabled());
  // A release build registers nothing, manager or not.
  platform::Application::SetDebugBuildForTests(false);
  StartCommands();
  EXPECT_TRUE(menu.order.empty());
  platform::Application::SetDebugBuildForTests(true);
  StartCommands();
  // The menu was still empty after the first two components, so the 27 commands come from the
  // third alone.
  ASSERT_EQ(menu.order.size(), 27u);
  EXPECT_EQ(menu.order.front(), "Quests/Set DxlStartingQuests TRUE");
  EXPECT_EQ(menu.order.back(), "Quests/Events/* UpdateQuestsOnServer");
}

TEST_F(DebugQuestsTest, ACountedEventAddsOutsideTournamentsForAnOpenQuestOfThatEventOnly) {
  QuestManager& manager = HeldManager({DebugHeldQuest("won", QuestEvent::round_won)});
  StartCommands();
  // The test holds the player outside a tournament round, the situation in which the event
  // commands are expected to count.
  tournament.inRound = false;
  menu.Run("Quests/Events/Round_won +1");
  menu.Run("Quests/Events/Magic_used +1");
  EXPECT_EQ(Counted(manager, QuestEvent::round_won), 1);
  EXPECT_EQ(Counted(manager, QuestEvent::magic_used), 0) << "no open quest counts magic";
  // The larger step follows the same rule: without an open quest for the event, 99 adds nothing.
  menu.Run("Quests/Events/Cards_sent_to_foundation +99");
  EXPECT_EQ(Counted(manager, QuestEvent::cards_sent_to_foundation), 0);
}

TEST_F(DebugQuestsTest, TheSetStartingQuestsCommandsWriteTheCloudFlag) {
  HeldManager({});
  StartCommands();
  menu.Run("Quests/Set DxlStartingQuests TRUE");
  // The flag is stored as the text "True" or "False" with a capital. The empty default makes a
  // missing key fail the comparison.
  EXPECT_EQ(cloud.custom.value(QuestManager::kDidAcceptStartingQuestsKey, std::string()), "True");
  menu.Run("Quests/Set DxlStartingQuests FALSE");
  EXPECT_EQ(cloud.custom.value(QuestManager::kDidAcceptStartingQuestsKey, std::string()), "False");
}

TEST_F(DebugQuestsTest, ClaimingRewardsCreditsTheServersClaimsWithoutAView) {
  service.SetCatalogue({ServerQuest("e1", "win_4k", "Easy", 1), ServerQuest("e2", "round_won", "Easy", 3)});
  QuestManager& manager = Start();
  Settle();
  EventBus::Instance().Publish(GameChannel::BeforeStopGame());
  Settle();
  // The offered quests have to be accepted first, since the command below finishes an open one.
  manager.UpdateAcceptedQuestsAsOpen(manager.GetQuestsToShow());
  ASSERT_FALSE(manager.GetOpenQuests().empty());
  StartCommands();
  menu.Run("Quests/Finish First Quest");
  Settle();
  ASSERT_EQ(manager.GetFinishedQuests().size(), 1u);
  int credited = 0;
  int sentToViews = 0;
  // The listeners are added after the quest is finished, so they count what the claim itself
  // publishes.
  EventBus::Instance().AddListener<CurrenciesChannel::UpdateCurrencyByName>(
      this, [&](CurrenciesChannel::UpdateCurrencyByName& e) { credited += e.quantity; });
  EventBus::Instance().AddListener<QuestChannel::PayOutRewardForQuest>(
      this, [&](QuestChannel::PayOutRewardForQuest&) { ++sentToViews; });
  menu.Run("Quests/Claim Rwards");
  // The claim is answered later through the service, so the test pumps until the first credit
  // arrives.
  ASSERT_TRUE(PumpUntil([&] { return credited > 0; }));
  EXPECT_EQ(credited, 2);
  // The reward goes straight to the currencies; no view is asked to pay it out, which would be a
  // second route to the same reward.
  EXPECT_EQ(sentToViews, 0);
  // Once credited, the quest must be gone from the unclaimed list in storage.
  EXPECT_TRUE(QuestStorage::GetQuestsFromStorage(QuestStorage::kNotClaimedQuestsKey).empty());
}

TEST_F(DebugQuestsTest, TheNextResetIsTheResetHourOfTodayOrTomorrow) {
  struct Case {
    int from;
    int hour;
    int left;
  };
  constexpr int kMidnight = 1699920000;  // 2023-11-14 00:00 UTC
  // From 17:00 to hour 19 is 7200 seconds. At exactly 19:00 the answer is a full day, not 0, and
  // midnight with hour 0 behaves alike. At 20:00:30 the reset is tomorrow's, 82800 - 30 = 82770
  // seconds away.
  for (const Case& c : {Case{kMidnight + 17 * 3600, 19, 2 * 3600}, Case{kMidnight + 19 * 3600, 19, 24 * 3600},
                        Case{kMidnight + 20 * 3600 + 30, 19, 23 * 3600 - 30}, Case{kMidnight, 0, 24 * 3600}}) {
    EXPECT_EQ(DebugQuests::SecondsUntilNextReset(c.from, c.hour), c.left) << c.from << " at " << c.hour;
  }
}

}  // namespace
}  // namespace Quenfold
