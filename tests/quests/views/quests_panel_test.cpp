/*
 * Covers the quests panel from the row of cards to the payment of rewards and the badge on the
 * quests button. Most tests use a manager that has not met the server: quests are planted in it
 * and in storage, and the manager is announced on the bus, where panels created later still find
 * it. One test runs against the quest service to follow a claim through its reply. Payments are
 * observed as currency events, which the fixture copies into a list together with the position
 * they start from.
 */
#include "quests/views/quests_v2_view_model.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/currencies_channel.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/resource_loader.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/templates.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "quests/manager/quest_fixture.h"
#include "quests/manager/quest_storage.h"
#include "quests/views/quest_v2_item_views.h"
#include "quests/views/quest_view_templates.h"
#include "quests/views/quests_v2_button.h"
#include "round/game_channel.h"

namespace Quenfold {
namespace {

constexpr int kPanelEvening = 1699981200;  // 2023-11-14 17:00 UTC

// Every status gets an acceptance time of 100, so a test for a quest not yet given has to clear
// it. An unpaid quest counts as finished but has no finishing time; just the Finished status sets
// 150.
QuestModel PanelQuest(const std::string& id, QuestStatus status, int progress = 0, int required = 5) {
  QuestModel q;
  q.id = id;
  q.title = "Title " + id;
  q.objective = "Objective " + id;
  q.rewardName = CurrencyName::Diamonds;
  q.rewardValue = 3;
  q.status = status;
  q.acceptedAtTimestamp = 100;
  q.progress = progress;
  q.requiredValue = required;
  q.finished = status == QuestStatus::Finished || status == QuestStatus::NotClaimed;
  q.finishedAtTimestamp = status == QuestStatus::Finished ? 150 : 0;
  return q;
}

// A copy of the event's values, kept because the checks run after the event has been delivered.
struct PaidReward {
  CurrencyName currency;
  int quantity;
  platform::Vector3 from;
};

// The panel's templates from a bundle of its own, and the quest module against the quest service.
class QuestsPanelTest : public QuestNetTest {
 protected:
  QuestsPanelTest() {
    SetUnixTime(kPanelEvening);
    RegisterQuestViewTemplates(*bundle);
    // The static prefab lookups need a loader in the scene; this one serves the fixture's own
    // bundle.
    platform::SceneObject::Create("Services")->AddComponent<ResourceLoader>(nullptr, bundle);
    EventBus::Instance().AddListener<CurrenciesChannel::UpdateCurrencyByName>(
        this, [this](CurrenciesChannel::UpdateCurrencyByName& e) { paid.push_back({e.currency, e.quantity, e.animationStartPos}); });
  }
  ~QuestsPanelTest() override {
    // A sticky event stays on the shared bus after delivery. Left there, it would hand the next
    // test a pointer to a manager that no longer exists.
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<QuestManager>>();
  }

  // The module's manager before it meets the server: it hears the views but sends nothing.
  QuestManager& Offline() {
    module.AtStartApp();
    return *module.GetQuestManager();
  }
  // The manager holding these quests, announced as the module announces its own.
  void Announce(QuestManager& manager, std::vector<QuestModel> quests, std::vector<QuestModel> notClaimed = {}) {
    // Memory and both stored lists are filled before the announcement, so a panel that reacts to
    // it at once finds the complete state. The event carries a plain pointer, and the manager must
    // outlive its use.
    manager.questList = quests;
    QuestStorage::SaveQuestsOnStorage(quests, QuestStorage::kQuestsKey);
    QuestStorage::SaveQuestsOnStorage(notClaimed, QuestStorage::kNotClaimedQuestsKey);
    EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<QuestManager>>(&manager));
  }
  // Places the panel before initializing it. The horizontal offset lets a test tell by position
  // which panel a reward came from.
  QuestsV2ViewModel* Panel(float x = 0.0f) {
    auto asset = ResourceLoader::LoadPrefab(std::string("QuestsV2"), std::string("MainPrefab"));
    EXPECT_NE(asset, nullptr);
    platform::SceneObject* made = asset->Instantiate(nullptr);
    made->GetTransform().SetLocalPosition({x, 0.0f, 0.0f});
    auto* panel = made->GetComponent<QuestsV2ViewModel>();
    panel->Init(true, false);
    return panel;
  }
  // The cards keep their template's name, so the names show both the kind and the order of the
  // cards.
  static std::vector<std::string> Row(const QuestsV2ViewModel& panel) {
    std::vector<std::string> names;
    for (const QuestV2ViewModel* view : panel.questViewObjects) names.push_back(view->GetSceneObject()->Name());
    return names;
  }
  // Gives null both when the row lacks the quest and when its card is of another kind, so one null
  // check covers the two.
  template <class View>
  static View* ViewOf(const QuestsV2ViewModel& panel, const std::string& id) {
    for (QuestV2ViewModel* view : panel.questViewObjects) {
      if (view->GetQuestModel().id == id) return dynamic_cast<View*>(view);
    }
    return nullptr;
  }
  // Returns a description instead of failing when the row is not a single fallback card, and a
  // mismatch then prints what was there.
  static std::string FallbackText(const QuestsV2ViewModel& panel) {
    if (panel.questViewObjects.size() != 1) return "row of " + std::to_string(panel.questViewObjects.size());
    auto* fallback = dynamic_cast<const QuestV2FallbackViewModel*>(panel.questViewObjects.front());
    return fallback != nullptr ? fallback->fallbackText->GetText() : "no fallback";
  }

  std::shared_ptr<RuntimeFeatureBundle> bundle = std::make_shared<RuntimeFeatureBundle>();
  std::vector<PaidReward> paid;
};

TEST_F(QuestsPanelTest, TheRowShowsEachQuestByItsStatusOnAlternatingBackgrounds) {
  QuestManager& manager = Offline();
  Announce(manager, {PanelQuest("new", QuestStatus::Accepted), PanelQuest("open", QuestStatus::Open, 2, 5),
                     PanelQuest("done", QuestStatus::Finished)});
  QuestsV2ViewModel* panel = Panel();
  // The list was given as new, open, finished; the row reverses it because finished quests come
  // first and new ones last.
  EXPECT_EQ(Row(*panel), (std::vector<std::string>{"QuestV2Finished", "QuestV2Open", "QuestV2New"}));
  ASSERT_EQ(panel->questViewObjects.size(), 3u);
  // Backgrounds follow the position in the row, not the status: side, middle, side.
  EXPECT_EQ(panel->questViewObjects[0]->background->GetSprite(), panel->backgroundSideSprite);
  EXPECT_EQ(panel->questViewObjects[1]->background->GetSprite(), panel->backgroundMidSprite);
  EXPECT_EQ(panel->questViewObjects[2]->background->GetSprite(), panel->backgroundSideSprite);
  auto* open = ViewOf<QuestV2OpenViewModel>(*panel, "open");
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->progress->GetText(), "2 / 5");
  EXPECT_EQ(open->questTitle->GetText(), "Title open");
  EXPECT_EQ(open->rewardQuantity->GetText(), "3");
  EXPECT_TRUE(open->progressHolder->ActiveSelf());
  auto* done = ViewOf<QuestV2FinishedViewModel>(*panel, "done");
  ASSERT_NE(done, nullptr);
  EXPECT_TRUE(done->loadingAnimation->ActiveSelf()) << "a finished quest waits with a spinner until it is paid";
  EXPECT_FALSE(done->completedRibbon->ActiveSelf());

  // A forced update rebuilds the row from the pool: the old cards go back first.
  EventBus::Instance().Publish(QuestChannel::ForceUpdateQuestsUI({PanelQuest("open", QuestStatus::Open, 4, 5)}));
  EXPECT_EQ(Row(*panel), (std::vector<std::string>{"QuestV2Open"}));
  const std::string openTemplate = ResourceLoader::LoadPrefab(std::string("QuestsV2"), std::string("QuestV2Open"))->Name();
  // Both the old and the new row contain an open card. A count of 1 shows that the old one
  // returned to the pool; 2 would mean it was left behind.
  EXPECT_EQ(platform::ObjectPool::Instance().SpawnedCount(openTemplate), 1);
  panel->Release();
  EXPECT_TRUE(panel->questViewObjects.empty());
  EventBus::Instance().Publish(QuestChannel::ForceUpdateQuestsUI({PanelQuest("new", QuestStatus::Accepted)}));
  EXPECT_TRUE(panel->questViewObjects.empty()) << "a released panel hears nothing";
}

TEST_F(QuestsPanelTest, AQuestNoCardShowsStopsTheRow) {
  QuestManager& manager = Offline();
  Announce(manager, {PanelQuest("new", QuestStatus::Accepted)});
  QuestsV2ViewModel* panel = Panel();
  // The bus logs the listener's error; the cards after the unknown one are not made.
  EventBus::Instance().Publish(QuestChannel::ForceUpdateQuestsUI(
      {PanelQuest("o1", QuestStatus::Open), PanelQuest("a", QuestStatus::Available), PanelQuest("o2", QuestStatus::Open)}));
  // The earlier new card is gone and the one open card is o1, made before the row stopped.
  EXPECT_EQ(Row(*panel), (std::vector<std::string>{"QuestV2Open"}));
}

// Two different reasons lead to an empty row, and each has its own text: no manager was announced,
// or the manager has nothing to show yet.
TEST_F(QuestsPanelTest, WithNothingToShowTheFallbackSaysWhy) {
  // No manager at all: no connection to the quests.
  QuestsV2ViewModel* lonely = Panel();
  EXPECT_EQ(FallbackText(*lonely), QuestsV2ViewModel::kNoInternetKey);
  // Released before a manager is announced, so this panel no longer reacts to it.
  lonely->Release();
  // A manager holding only quests not given yet.
  QuestManager& manager = Offline();
  QuestModel available = PanelQuest("later", QuestStatus::Available);
  // Clears the 100 set by the helper, which would mark the quest as already accepted.
  available.acceptedAtTimestamp = 0;
  Announce(manager, {available});
  EXPECT_EQ(FallbackText(*Panel()), QuestsV2ViewModel::kNoQuestKey);
}

TEST_F(QuestsPanelTest, SpinnersShowWhileAReportRunsAndGoWhenItEnds) {
  QuestManager& manager = Offline();
  // Set before the announcement, so the panel finds the report running when it builds its first
  // cards.
  manager.isUpdateRequestRunning = true;
  Announce(manager, {PanelQuest("open", QuestStatus::Open, 1, 5)});
  QuestsV2ViewModel* panel = Panel();
  auto* open = ViewOf<QuestV2OpenViewModel>(*panel, "open");
  ASSERT_NE(open, nullptr);
  EXPECT_TRUE(open->loadingAnimation->ActiveSelf());
  EXPECT_FALSE(open->progressHolder->ActiveSelf());
  manager.isUpdateRequestRunning = false;
  // Changes only the list in memory; storage still holds a progress of 1. The text "3 / 5" below
  // therefore comes from the manager's list.
  manager.questList = {PanelQuest("open", QuestStatus::Open, 3, 5)};
  EventBus::Instance().Publish(QuestChannel::FinishedUpdateProgressForQuests());
  // Looked up again because the update may rebuild the row, leaving the earlier pointer on a card
  // that went back to the pool.
  open = ViewOf<QuestV2OpenViewModel>(*panel, "open");
  ASSERT_NE(open, nullptr);
  EXPECT_FALSE(panel->isUpdateQuestRequestRunning);
  EXPECT_FALSE(open->loadingAnimation->ActiveSelf());
  EXPECT_EQ(open->progress->GetText(), "3 / 5");
}

TEST_F(QuestsPanelTest, AnUnpaidQuestPaysFromItsCardOnceHoweverManyPanelsListen) {
  QuestManager& manager = Offline();
  Announce(manager, {PanelQuest("new", QuestStatus::Accepted)}, {PanelQuest("unpaid", QuestStatus::NotClaimed)});
  // The panels stand on opposite sides of the origin, so the sign of the start position tells
  // which one paid.
  QuestsV2ViewModel* first = Panel(-300.0f);
  QuestsV2ViewModel* second = Panel(300.0f);
  ASSERT_EQ(Row(*first), (std::vector<std::string>{"QuestV2Finished", "QuestV2New"}));
  EXPECT_TRUE(paid.empty()) << "nothing pays before the panel is in";
  // The end of the opening animation starts the payout and also marks the new quest as seen. The
  // second panel's animation is not finished here, yet its card celebrates too.
  first->InAnimationFinished();
  ASSERT_EQ(paid.size(), 1u);
  EXPECT_EQ(paid[0].currency, CurrencyName::Diamonds);
  EXPECT_EQ(paid[0].quantity, 3);
  auto* card = ViewOf<QuestV2FinishedViewModel>(*first, "unpaid");
  ASSERT_NE(card, nullptr);
  EXPECT_FLOAT_EQ(paid[0].from.x, card->GetSceneObject()->GetTransform().Position().x);
  EXPECT_LT(paid[0].from.x, 0.0f) << "the currency flies from the paying panel's card";
  EXPECT_TRUE(card->Celebrating());
  auto* other = ViewOf<QuestV2FinishedViewModel>(*second, "unpaid");
  ASSERT_NE(other, nullptr);
  EXPECT_TRUE(other->Celebrating()) << "the other panel celebrates without paying";
  // The payment also clears the stored reward, so another claim would find nothing left to pay.
  EXPECT_TRUE(QuestStorage::GetQuestsFromStorage(QuestStorage::kNotClaimedQuestsKey).empty());
  // Seen: the new quest is open now.
  ASSERT_EQ(manager.GetOpenQuests().size(), 1u);
  EXPECT_EQ(manager.GetOpenQuests()[0].id, "new");
}

// A reward must not be lost because no card shows it. The start position is then 0 instead of the
// panel's 200, and the request still gets its confirmation.
TEST_F(QuestsPanelTest, APayoutForAQuestTheRowLacksStillPaysFromTheOrigin) {
  QuestManager& manager = Offline();
  Announce(manager, {PanelQuest("open", QuestStatus::Open)});
  QuestsV2ViewModel* panel = Panel(200.0f);
  bool answered = false;
  EventBus::Instance().Publish(QuestChannel::PayOutRewardForQuest(PanelQuest("elsewhere", QuestStatus::NotClaimed),
                                                                  [&answered](bool a) { answered = a; }));
  ASSERT_EQ(paid.size(), 1u);
  EXPECT_FLOAT_EQ(paid[0].from.x, 0.0f);
  EXPECT_TRUE(answered);
  (void)panel;
}

// Follows the whole path with the service: quests arrive and are accepted, are marked as seen, one
// is finished, and the panel then has its reward claimed.
TEST_F(QuestsPanelTest, AFinishedQuestPaysWhenTheClaimReplyComes) {
  service.SetCatalogue({ServerQuest("e1", "win_4k", "Easy", 1), ServerQuest("e2", "round_won", "Easy", 3)});
  QuestManager& manager = Start();
  Settle();
  EventBus::Instance().Publish(GameChannel::BeforeStopGame());
  Settle();
  // Marks the shown quests as seen, which moves them from accepted to open; the test needs an open
  // quest to finish.
  manager.UpdateAcceptedQuestsAsOpen(manager.GetQuestsToShow());
  ASSERT_EQ(manager.GetOpenQuests().size(), 2u);
  // Copied as text, since finishing the quest changes the lists it was taken from.
  const std::string finishedId = manager.GetOpenQuests().front().id;
  manager.FinishQuest(finishedId);
  Settle();
  ASSERT_EQ(manager.GetFinishedQuests().size(), 1u);

  QuestsV2ViewModel* panel = Panel();
  auto* card = ViewOf<QuestV2FinishedViewModel>(*panel, finishedId);
  ASSERT_NE(card, nullptr);
  // Unlike a reward already kept as unpaid, a finished quest gets nothing at this point: the claim
  // has to be answered first.
  panel->InAnimationFinished();
  EXPECT_TRUE(paid.empty()) << "a finished quest waits for the claim reply";
  EXPECT_FALSE(card->Celebrating());
  ASSERT_TRUE(PumpUntil([&] { return !paid.empty(); }));
  // Gives a second payment time to arrive, so the count of 1 below means that none followed.
  Settle();
  ASSERT_EQ(paid.size(), 1u);
  // The quantity of 2 belongs to the service's quest; the records of the helper above carry 3.
  EXPECT_EQ(paid[0].quantity, 2);
  EXPECT_TRUE(card->Celebrating());
  EXPECT_TRUE(QuestStorage::GetQuestsFromStorage(QuestStorage::kNotClaimedQuestsKey).empty()) << "paid, so not kept";
}

TEST_F(QuestsPanelTest, TheBadgeCountsWhatWaitsAndHidesAtZero) {
  QuestManager& manager = Offline();
  Announce(manager, {PanelQuest("new", QuestStatus::Accepted), PanelQuest("open", QuestStatus::Open)});
  auto* holder = platform::SceneObject::Create("QuestsButton");
  auto* badge = holder->AddComponent<QuestsV2Button>();
  // The badge object and its text are attached before the first frame, so the button has both when
  // it starts working.
  badge->notificationGO = platform::SceneObject::Create("Badge", holder);
  badge->notificationQuantity = badge->notificationGO->AddComponent<platform::Text>();
  Step();
  EXPECT_TRUE(badge->notificationGO->ActiveSelf());
  // Of the two quests just the new one counts; an open quest has been seen already.
  EXPECT_EQ(badge->notificationQuantity->GetText(), "1");
  // The badge disappears without another frame, so the change reaches the button within this call.
  manager.UpdateAcceptedQuestsAsOpen(manager.GetQuestsToShow());
  EXPECT_FALSE(badge->notificationGO->ActiveSelf()) << "seen quests leave nothing waiting";
}

}  // namespace
}  // namespace Quenfold
