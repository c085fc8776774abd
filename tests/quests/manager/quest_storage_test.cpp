/*
 * Checks how quests and the last server time survive a trip through the player preferences. One
 * group of checks writes full records and compares them field by field after reading; another
 * plants unreadable text and expects an empty list with a log entry. The last covers the stored
 * server time and the local time switch.
 */
#include "quests/manager/quest_storage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/storage/qf_player_prefs.h"
#include "support/storage_fixture.h"

namespace Quenfold {
namespace {

class QuestStorageTest : public StorageTest {};

// Gives the fields values that differ from a fresh record, so one lost on the way shows up in the
// comparison. The quotes in the title also test the escaping in the stored text.
QuestModel EveryFieldSet() {
  QuestModel q;
  q.project = "SDR1";
  q.rewardName = CurrencyName::Diamonds;
  q.rewardValue = 5;
  q.questEvent = QuestEvent::bonus_cards_sent;
  q.multiplier = 2;
  q.requiredValue = 50;
  q.difficulty = QuestDifficulty::Hard;
  q.questResetType = "daily";
  q.title = "Bonus \"big\"";
  q.objective = "Send 50 cards";
  q.id = "quest_16";
  q.acceptedAtTimestamp = 1700000100;
  q.progress = 12;
  q.finished = true;
  q.finishedAtTimestamp = 1700000200;
  q.claimed = true;
  q.secondsSinceLastUpdate = 33;
  q.serverTime = 1700000300;
  q.status = QuestStatus::NotClaimed;
  return q;
}

// The text form leaves out secondsSinceLastUpdate, so that field is compared on its own. A stored
// copy keeps its 33, a clone starts again at 0.
void ExpectSameQuest(const QuestModel& a, const QuestModel& b, bool withUpdatedAt) {
  EXPECT_EQ(a.ToString(), b.ToString());
  EXPECT_EQ(a.status, b.status);
  EXPECT_EQ(a.secondsSinceLastUpdate, withUpdatedAt ? b.secondsSinceLastUpdate : 0);
}

TEST_F(QuestStorageTest, AListKeepsEveryFieldAndACloneAllButTheServersUpdateTime) {
  EXPECT_TRUE(QuestStorage::GetQuestsFromStorage(QuestStorage::kQuestsKey).empty()) << "never written";
  const QuestModel quest = EveryFieldSet();
  QuestStorage::SaveQuestsOnStorage({quest, QuestModel{}}, QuestStorage::kQuestsKey);
  const std::vector<QuestModel> read = QuestStorage::GetQuestsFromStorage(QuestStorage::kQuestsKey);
  ASSERT_EQ(read.size(), 2u);
  ExpectSameQuest(read[0], quest, true);
  EXPECT_EQ(read[1].status, QuestStatus::Available);
  ExpectSameQuest(quest.Clone(), quest, false);
  EXPECT_TRUE(QuestStorage::GetQuestsFromStorage(QuestStorage::kNotClaimedQuestsKey).empty()) << "keys are apart";
  EXPECT_EQ(quest.ToString(),
            "[QuestModel: Title:Bonus \"big\", Objective=Send 50 cards, Project:SDR1, CurrencyRewardName:Diamonds, "
            "RewardValue:5, Event:bonus_cards_sent, Multiplier:2, RequiredValue:50, Difficulty:Hard, "
            "QuestResetType:daily, ID:quest_16, AcceptedAtTimestamp:1700000100, Progress:12, Finished:True, "
            "FinishedAtTimestamp:1700000200, Claimed:True, ServerTime:1700000300], Status:NotClaimed]");
}

TEST_F(QuestStorageTest, AnUnreadableListReadsEmptyIsLoggedAndTheNextSaveReplacesIt) {
  // Text that is no JSON, a list of the wrong type, a status out of range and a number given as
  // text.
  const char* broken[] = {"{not json", R"({"list":7})", R"({"list":[{"status":99}]})", R"({"list":[{"progress":"x"}]})"};
  for (const char* text : broken) {
    SCOPED_TRACE(text);
    QFPlayerPrefs::SetPref(QuestStorage::kQuestsKey, std::string(text));
    // Cleared for each text, so an entry left by the previous one cannot satisfy the check.
    logs.Clear();
    EXPECT_TRUE(QuestStorage::GetQuestsFromStorage(QuestStorage::kQuestsKey).empty());
    EXPECT_TRUE(logs.Contains("GetQuestsFromStorage failed"));
    EXPECT_EQ(QFPlayerPrefs::GetPref(QuestStorage::kQuestsKey, std::string()), text) << "left as it was";
  }
  QuestStorage::SaveQuestsOnStorage({EveryFieldSet()}, QuestStorage::kQuestsKey);
  EXPECT_EQ(QuestStorage::GetQuestsFromStorage(QuestStorage::kQuestsKey).size(), 1u);
}

TEST_F(QuestStorageTest, TheLastServerTimeNeverGoesBack) {
  EXPECT_EQ(QuestStorage::GetLastQuestServerTimestamp(), 0);
  QuestStorage::SetLastQuestServerTimestamp(500);
  QuestStorage::SetLastQuestServerTimestamp(200);
  EXPECT_EQ(QuestStorage::GetLastQuestServerTimestamp(), 500);
  // Written past the setter to plant a negative time. Reading it gives 0 and also repairs the
  // stored value; the default of -1 below tells a stored 0 from a missing key.
  QFPlayerPrefs::SetPref(QuestStorage::kLastServerTimeKey, -4);
  EXPECT_EQ(QuestStorage::GetLastQuestServerTimestamp(), 0);
  EXPECT_EQ(QFPlayerPrefs::GetPref(QuestStorage::kLastServerTimeKey, -1), 0);
  EXPECT_FALSE(QuestStorage::GetUseLocalTimestamp());
  QuestStorage::SetUseLocalTimestamp(true);
  EXPECT_TRUE(QuestStorage::GetUseLocalTimestamp());
}

}  // namespace
}  // namespace Quenfold
