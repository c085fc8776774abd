/*
 * Sends QuestApi requests to the test quest service and checks what arrived there, how replies are
 * read and when a call fails on the device; it then tests the reset-hour arithmetic and
 * LocalQuestProvider. A request ends in a success or a failure callback some frames later, so a
 * test starts it, pumps frames until one has run and only then reads the outcome. The rules for
 * languages and unusable replies are tested directly on ParseQuests and again through a whole
 * fetch. The local provider is called first without cloud or module, then behind a running
 * QuestManager.
 */
#include "quests/manager/quest_api.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/time/date_time_util.h"
#include "quests/manager/quest_fixture.h"
#include "quests/manager/local_quest_provider.h"

namespace Quenfold {
namespace {

// The language source is static on QuestApi and outlives a test, so the destructor clears it;
// otherwise a code set in one test would choose the titles of the next.
class QuestApiTest : public QuestNetTest {
 protected:
  QuestApiTest() { service.SetCatalogue({ServerQuest("quest_1", "win_4k", "Easy", 1)}); }
  ~QuestApiTest() override { QuestApi::SetLanguageSource(nullptr); }

  // Runs one request to its end; true when it succeeded.
  template <class Start>
  bool Run(Start start) {
    // Empty means that neither callback has run yet. If PumpUntil gives up in that state, the
    // expectation fails and value_or reports the request as failed.
    std::optional<bool> ended;
    start([&] { ended = true; }, [&] { ended = false; });
    EXPECT_TRUE(PumpUntil([&] { return ended.has_value(); }));
    return ended.value_or(false);
  }
  std::string Param(const std::string& call, const std::string& key) {
    // Takes the newest request of this kind, so a loop that repeats a call reads its own round.
    // The two markers tell a call that was not sent from one sent without the parameter.
    const auto requests = service.RequestsOf(call);
    if (requests.empty()) return "<none>";
    const std::string* value = requests.back().Parameter(key);
    return value != nullptr ? *value : "<absent>";
  }

  QuestApi api;
  std::vector<QuestModel> quests;
};

TEST_F(QuestApiTest, EachRequestGoesToItsAddressWithItsParameters) {
  // The game parameter is the project's code name in lower case.
  const std::string game = InvariantText::ToLower(ConfigMain::ProjectCodeName(ConfigManager::ConfigMain().projectCode));
  for (int version : {1, 2}) {
    SCOPED_TRACE(version);
    // Has to change before the calls, since the version is part of each address: with 2 the fetch
    // must arrive at /quests/v2/Get.
    module.quests_version.OverwriteValue(std::to_string(version));
    const std::string prefix = "/quests/v" + std::to_string(version) + "/";
    EXPECT_TRUE(Run([&](auto ok, auto fail) {
      // The comma stores the list before ok() ends the wait in Run.
      api.GetQuestsFromServer(&cloud, &module, [&, ok](std::vector<QuestModel> q) { quests = q, ok(); }, fail, false);
    }));
    EXPECT_TRUE(Run([&](auto ok, auto fail) {
      api.UpdateQuestsOnServer(&cloud, &module, {{QuestEvent::round_won, 2}, {QuestEvent::magic_used, 1}},
                               [ok](std::vector<QuestModel>, int) { ok(); }, fail);
    }));
    EXPECT_TRUE(Run([&](auto ok, auto fail) {
      api.AcceptQuestOnServer(&cloud, &module, "quest_7", [ok](std::string, int) { ok(); }, fail);
    }));
    EXPECT_TRUE(Run([&](auto ok, auto fail) {
      api.ClaimRewardsFromServer(&cloud, &module, [ok](std::vector<std::string>, int) { ok(); }, fail);
    }));
    EXPECT_TRUE(Run([&](auto ok, auto fail) {
      api.ResetQuestOnServer(&cloud, &module, "quest_3", [ok](std::string, int) { ok(); }, fail);
    }));
    // The short names serve twice: the service files requests under them, and they are the last
    // part of the path. The ASSERT comes first because back() on an empty list is undefined.
    for (const char* call : {"Get", "Update", "Accept", "Claim", "Reset"}) {
      ASSERT_FALSE(service.RequestsOf(call).empty()) << call;
      EXPECT_EQ(service.RequestsOf(call).back().path, prefix + call);
      EXPECT_EQ(Param(call, "game"), game) << call;
      EXPECT_EQ(Param(call, "dxl_id"), "dxl-1") << call;
    }
    // Compared with the clock as it is now, so this holds only while the clock still shows the
    // second in which the request was built.
    EXPECT_EQ(Param("Get", "client_timestamp"), std::to_string(platform::Clock::UnixNow()));
    EXPECT_EQ(Param("Update", "events"), R"([["round_won",2],["magic_used",1]])");
    EXPECT_EQ(Param("Accept", "quests"), R"(["quest_7"])");
    EXPECT_EQ(Param("Reset", "quest_id"), "quest_3");
  }
  EXPECT_EQ(QuestApi::EventsParameter({{QuestEvent::win_4k, 1}}), R"([["win_4k",1]])");
  EXPECT_TRUE(service.Server().Problems().empty());
}

TEST_F(QuestApiTest, NothingLeavesTheDeviceWithoutDocumentDataOrEvents) {
  // An empty id leaves currentDocument null, a different case from passing no cloud at all; both
  // must end in the failure callback.
  QuestTestCloud empty("");
  int fails = 0;
  auto failed = [&] { ++fails; };
  api.GetQuestsFromServer(&empty, &module, [](std::vector<QuestModel>) {}, failed, false);
  api.GetQuestsFromServer(nullptr, &module, [](std::vector<QuestModel>) {}, failed, false);
  api.UpdateQuestsOnServer(&empty, &module, {{QuestEvent::win_4k, 1}}, [](std::vector<QuestModel>, int) {}, failed);
  // The cloud is usable here, so the empty event list alone makes the update fail.
  api.UpdateQuestsOnServer(&cloud, &module, {}, [](std::vector<QuestModel>, int) {}, failed);
  api.AcceptQuestOnServer(&empty, &module, "quest_1", [](std::string, int) {}, failed);
  api.ClaimRewardsFromServer(&empty, &module, [](std::vector<std::string>, int) {}, failed);
  api.ResetQuestOnServer(&empty, &module, "quest_1", [](std::string, int) {}, failed);
  // A few frames let a postponed callback or request show itself before the counts are read.
  Step(3);
  // Two fetches, two updates and one accept, claim and reset: one failure for each call.
  EXPECT_EQ(fails, 7);
  EXPECT_EQ(service.RequestCount(), 0u);
}

TEST_F(QuestApiTest, AGetReplyMatchesNamesLooselyAndTakesTheTitleOfThePlayersLanguage) {
  // Padding and letter case must not matter: " ROUND_WON " has to read as round_won.
  auto quest = ServerQuest("quest_9", " ROUND_WON ", "medium ", 3);
  quest["reward_type"] = " Coins";
  quest["title"] = {{"fr", "Gagnant"}, {"en", "Winner"}};
  quest["objective"] = {{"de", "Gewinne"}};
  quest.erase("multiplier");
  const nlohmann::ordered_json reply = {{"time", 1700000500}, {"data", {quest}}};
  // Goes through text because the quest is built as ordered_json while ParseQuests takes Json.
  const Json parsed = Json::parse(reply.dump());
  const struct {
    const char* language;
    // " FR " finds the key fr, while "de" and the empty code have no title and fall back to
    // English. The objective has a German text only, so the other two cases find neither their
    // language nor the fallback.
    const char* title;
  } cases[] = {{" FR ", "Gagnant"}, {"de", "Winner"}, {"", "Winner"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    const std::vector<QuestModel> read = QuestApi::ParseQuests(parsed, c.language);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].questEvent, QuestEvent::round_won);
    EXPECT_EQ(read[0].difficulty, QuestDifficulty::Medium);
    EXPECT_EQ(read[0].rewardName, CurrencyName::Coins);
    EXPECT_EQ(read[0].title, c.title);
    EXPECT_EQ(read[0].objective, std::string(c.language) == "de" ? "Gewinne" : "") << "no \"en\": empty";
    EXPECT_EQ(read[0].multiplier, 0) << "missing numbers read 0";
    // The time stands once in the reply, beside the data, and is copied into the quest.
    EXPECT_EQ(read[0].serverTime, 1700000500);
    // The quest carries no accepted_at, which reads as not accepted yet.
    EXPECT_EQ(read[0].status, QuestStatus::Available);
  }
}

TEST_F(QuestApiTest, AFetchTitlesTheQuestsInTheInterfaceLanguage) {
  auto quest = ServerQuest("quest_1", "win_4k", "Easy", 1);
  quest["title"] = {{"en", "Domination"}, {"zh_tw", "Zh title"}};
  service.SetCatalogue({quest});
  for (const char* language : {"ZH_TW", "", "DE"}) {
    SCOPED_TRACE(language);
    const std::string code = language;
    // Captured by value because the installed source stays in place after this pass of the loop.
    QuestApi::SetLanguageSource([code] { return code; });
    EXPECT_TRUE(Run([&](auto ok, auto fail) {
      api.GetQuestsFromServer(&cloud, &module, [&, ok](std::vector<QuestModel> q) { quests = q, ok(); }, fail, true);
    }));
    ASSERT_EQ(quests.size(), 1u);
    EXPECT_EQ(quests[0].title, code == "ZH_TW" ? "Zh title" : "Domination");
  }
  // The ZH_TW pass yields another title, so this entry must stem from the empty or the DE code,
  // which both fall back to "en".
  EXPECT_TRUE(logs.Contains("QUEST: [QuestModel: Title:Domination"));
  EXPECT_FALSE(logs.Contains("dxl-1")) << "the player's id is never logged";
}

TEST_F(QuestApiTest, AnUnusableReplyFailsAsAWholeLikeTheTransport) {
  struct Case {
    const char* name;
    const char* field;
    const char* value;
    const char* logged;
  };
  // Each row spoils one field of a good quest. The exception text is the constant followed by the
  // value as sent, so the first row expects kEventNotFound plus "jump".
  const Case names[] = {{"event", "event_type", "jump", QuestApi::kEventNotFound},
                        {"difficulty", "difficulty", "Legendary", QuestApi::kDifficultyNotFound},
                        {"currency", "reward_type", "gold bars", QuestApi::kCurrencyNotFound}};
  for (const Case& c : names) {
    SCOPED_TRACE(c.name);
    auto bad = ServerQuest("quest_2", "win_4k", "Easy", 1);
    bad[c.field] = c.value;
    // A good quest stands before the bad one, so the throw shows that the readable part is not
    // handed back alone.
    const Json reply = Json::parse(nlohmann::ordered_json{{"time", 5}, {"data", {ServerQuest("q", "win_4k", "Easy", 1), bad}}}.dump());
    try {
      QuestApi::ParseQuests(reply, "en");
      ADD_FAILURE() << "accepted";
    } catch (const std::exception& e) {
      EXPECT_EQ(std::string(e.what()), std::string(c.logged) + c.value);
    }
  }
  using Fault = qftest::QuestService::Fault;
  const struct {
    const char* name;
    Fault fault;
  } faults[] = {{"500", Fault::Status500}, {"data not an array", Fault::MalformedData},
                {"unknown event_type", Fault::UnknownEventType}, {"dropped connection", Fault::Dropped}};
  for (const auto& f : faults) {
    SCOPED_TRACE(f.name);
    service.SetFault("Get", f.fault);
    // Cleared so that a list found afterwards can only come from this fetch.
    quests.clear();
    EXPECT_FALSE(Run([&](auto ok, auto fail) {
      api.GetQuestsFromServer(&cloud, &module, [&, ok](std::vector<QuestModel> q) { quests = q, ok(); }, fail, false);
    }));
    EXPECT_TRUE(quests.empty());
  }
  service.SetFault("Claim", Fault::None);
  // The optional separates a claim answered with no ids from a success callback that did not run.
  std::optional<std::vector<std::string>> claimed;
  EXPECT_TRUE(Run([&](auto ok, auto fail) {
    api.ClaimRewardsFromServer(&cloud, &module, [&, ok](std::vector<std::string> ids, int) { claimed = ids, ok(); }, fail);
  }));
  ASSERT_TRUE(claimed.has_value());
  EXPECT_TRUE(claimed->empty()) << "an empty \"data\" claims nothing";
}

TEST(QuestResetIntervals, CountTheResetMomentsPassedAtTheResetHour) {
  // 2023-11-14 in UTC.
  const int day = 1699920000;
  // Hours above 23 roll over: at(42, 0) is 18:00 on the next day, and another 86400 s makes it two
  // days on.
  auto at = [&](int hours, int minutes) { return day + hours * 3600 + minutes * 60; };
  // A reset moment counts when it lies after last and not after now, so 19:00 counts as the end of
  // a span but not as its start. From 18:00 to 18:00 two days later there are two, and going back
  // from 20:00 to 18:00 crosses one in reverse, hence -1.
  const struct {
    const char* name;
    int last;
    int now;
    int intervals;
  } cases[] = {
      {"18:00 to 18:59", at(18, 0), at(18, 59), 0},
      {"18:00 to 19:30", at(18, 0), at(19, 30), 1},
      {"18:00 to exactly 19:00", at(18, 0), at(19, 0), 1},
      {"19:00 to 19:30", at(19, 0), at(19, 30), 0},
      {"two days on, at 18:00", at(18, 0), at(42, 0) + 86400, 2},
      {"an earlier time", at(20, 0), at(18, 0), -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DateTimeUtil::GetNumberOfResetIntervalsForTimestamps(c.last, c.now, 19), c.intervals);
  }
}

class LocalQuestProviderTest : public QuestNetTest {
 protected:
  // Call it right after the request, with no frame stepped in between: the answer must be missing
  // after five frames and present after seven.
  template <class T>
  void Await(std::optional<T>& answer) {
    EXPECT_FALSE(answer.has_value()) << "never during the call";
    Step(5);
    EXPECT_FALSE(answer.has_value()) << "not before 0.1 s";
    Step(2);
    EXPECT_TRUE(answer.has_value());
  }
  LocalQuestProvider local;
};

TEST_F(LocalQuestProviderTest, PlaysTheServerOnTheDeviceAfterATenthOfASecond) {
  ASSERT_EQ(local.currentQuests.size(), 18u);
  std::optional<std::vector<QuestModel>> fetched;
  local.GetQuestsFromServer(nullptr, nullptr, [&](std::vector<QuestModel> q) { fetched = q; }, nullptr, false);
  Await(fetched);
  // Ids count from 1 and the list from 0, so index 5 holds quest_6, which is followed below
  // through accept, progress and claim.
  EXPECT_EQ(fetched->at(5).id, "quest_6");
  EXPECT_EQ(fetched->at(5).serverTime, platform::Clock::UnixNow());

  std::optional<std::string> accepted;
  local.AcceptQuestOnServer(nullptr, nullptr, "quest_6", [&](std::string id, int) { accepted = id; }, nullptr);
  Await(accepted);
  std::optional<std::vector<QuestModel>> touched;
  // The 120 cards go past the goal: progress stops at 100, and the quest is finished and stamped
  // with the current time.
  local.UpdateQuestsOnServer(nullptr, nullptr, {{QuestEvent::cards_sent_to_foundation, 120}, {QuestEvent::magic_used, 4}},
                             [&](std::vector<QuestModel> q, int) { touched = q; }, nullptr);
  Await(touched);
  ASSERT_EQ(touched->size(), 1u) << "no magic quest is accepted";
  EXPECT_EQ(touched->at(0).progress, 100);
  EXPECT_TRUE(touched->at(0).finished);
  EXPECT_EQ(touched->at(0).finishedAtTimestamp, platform::Clock::UnixNow());

  std::optional<std::vector<std::string>> claimed;
  local.ClaimRewardsFromServer(nullptr, nullptr, [&](std::vector<std::string> ids, int) { claimed = ids; }, nullptr);
  Await(claimed);
  EXPECT_EQ(*claimed, std::vector<std::string>{"quest_6"});
  EXPECT_EQ(local.currentQuests[5].acceptedAtTimestamp, 0) << "back in the pool";
  EXPECT_FALSE(local.currentQuests[5].finished);

  // Records which callback ran; an unknown id must reach the failure one, after the same delay.
  std::optional<bool> unknown;
  local.AcceptQuestOnServer(nullptr, nullptr, "quest_99", [&](std::string, int) { unknown = true; },
                            [&] { unknown = false; });
  Await(unknown);
  EXPECT_FALSE(*unknown);
}

TEST_F(LocalQuestProviderTest, WithTheLocalProviderTheServerHearsNothing) {
  // The flag and the games played are set before Start(), so that both hold when the module starts
  // and the first merge runs.
  module.use_local_quest_provider.OverwriteValue("True");
  stats.played = 3;
  QuestManager& manager = Start();
  ASSERT_TRUE(manager.IsReady());
  // A local answer takes up to seven frames, so thirty leave room for the fetch and the accept
  // that follows it.
  Step(30);
  EXPECT_EQ(manager.GetAllQuests().size(), 18u);
  EXPECT_EQ(manager.GetAcceptedQuests().size(), 1u) << "a player with games gets one quest";
  EXPECT_EQ(service.RequestCount(), 0u);
}

}  // namespace
}  // namespace Quenfold
