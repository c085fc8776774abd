// The tournament game's binary against the loopback document and quest services: the quest accepted
// after the practice round is open once the quests modal has shown it, and the quest debug command
// of the next tournament round lists it. Which quest that is depends on when the catalogue arrives:
// before the practice round ends an easy one is taken, after it (the player has played by then) one
// for three free places, medium or hard. The catalogue holds one of each, so either way one is taken.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "game_run.h"
#include "support/net/document_service.h"
#include "support/net/quest_service.h"

namespace {

namespace fs = std::filesystem;
using qftest::LoopbackServer;

nlohmann::ordered_json AppQuest(const char* id, const char* event, int required, const char* difficulty) {
  return {{"project", "QF"},        {"reward_type", "diamonds"}, {"reward_value", 2},
          {"event_type", event},    {"multiplier", 1},           {"required_value", required},
          {"difficulty", difficulty}, {"event_reset_type", "daily"}, {"title", {{"en", id}}},
          {"objective", {{"en", id}}}, {"id", id}};
}

TEST(QuestsAppTest, TheQuestShownInTheModalIsListedOpenAtTheNextTournamentRound) {
  std::string pattern = (fs::temp_directory_path() / "qf-quests-app-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
  qftest::DocumentService documents(LoopbackServer::Tls::On);
  qftest::QuestService quests;
  quests.SetCatalogue({AppQuest("rounds", "round_won", 3, "Easy"), AppQuest("cards", "cards_sent_to_foundation", 500, "Medium")});
  quests.AlsoServeOn(documents.Server());
  const std::vector<std::string> common = {"--variant", "tournament", "--headless", "--time-scale", "100",
                                           "--data-dir", (dir / "data").string(), "--server", documents.BaseUrl(),
                                           "--server-ca", LoopbackServer::CaFile()};
  auto with = [&common](std::vector<std::string> more) {
    more.insert(more.begin(), common.begin(), common.end());
    return more;
  };

  // The practice round: its end makes the player one who has played, who gets a quest.
  const qftest::GameRun practice = qftest::RunGame(QF_APP_BINARY, with({"--frames", "20000", "--debug", "Game/AutoPlay/ON"}), dir);
  ASSERT_EQ(practice.exitCode, 0) << practice.Log();
  std::vector<std::string> accepted;
  const std::string practiceLog = practice.Log();
  const std::regex acceptance("AcceptQuestOnServer: (\\w+)");
  for (auto it = std::sregex_iterator(practiceLog.begin(), practiceLog.end(), acceptance); it != std::sregex_iterator(); ++it) {
    accepted.push_back((*it)[1]);
  }
  ASSERT_EQ(accepted.size(), 1u) << practiceLog;

  // From the main menu through the quests modal and its play button into a tournament round.
  const qftest::GameRun round = qftest::RunGame(
      QF_APP_BINARY,
      with({"--frames", "10000", "--debug", "UI/Tap when shown=QuestsV2Btn", "--debug", "UI/Tap when shown=DummyPlayButton",
            "--debug", "UI/Tap when shown=Panel/StartButton", "--debug", "UI/Tap when shown=Slide2/StartNowButton", "--debug",
            "UI/Tap when shown=Panel/play", "--debug", "Quests/Print OPEN Quests"}),
      dir);
  const std::string log = round.Log();
  ASSERT_EQ(round.exitCode, 0) << log;
  const std::size_t shown = log.find("UpdateAcceptedQuestsAsOpen");
  const std::size_t roundStart = log.find("Screen opened: TournamentRoundScreen");
  ASSERT_NE(shown, std::string::npos) << log;
  ASSERT_NE(roundStart, std::string::npos) << log;
  // Before the modal nothing is open; in the round the quest is.
  EXPECT_LT(log.find("NO open quests!"), shown) << log;
  const std::size_t listed = log.find("OpenQuest: ", roundStart);
  ASSERT_NE(listed, std::string::npos) << log;
  EXPECT_NE(log.find("ID:" + accepted.front() + ",", listed), std::string::npos) << log;
  EXPECT_TRUE(documents.Server().Problems().empty());
  std::error_code ignored;
  fs::remove_all(dir, ignored);
}

}  // namespace
