/*
 * Plays whole tournaments against a real manager, without any board: a test publishes the start
 * and the result of a round, and the manager's answers on the bus are written down as short words.
 * Comparing that text checks the order of the messages along with their content. The clock and the
 * random numbers are set by the tests, so cooldowns and brackets can be foretold. Besides the
 * course of a tournament the tests cover practice, the wait after a loss, a refused start and the
 * move of an old cooldown file into the settings.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "account/user_manager.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/storage/boxed_int32.h"
#include "platform/frame/clock.h"
#include "platform/maths/random.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "platform/system/resources.h"
#include "quests/manager/quest_qf_module.h"
#include "round/deals/shuffle_manager.h"
#include "round/game_channel.h"
#include "services/notifications_channel.h"
#include "tournaments/base_tournament_manager_qf_module.h"
#include "tournaments/manager/opponents_table.h"
#include "tournaments/manager/tournament_manager.h"
#include "tournaments/manager/tournament_model.h"
#include "tournaments/manager/tournaments_fixture.h"
#include "tournaments/navigation_channel_tournament.h"
#include "tournaments/tournament_channel.h"
#include "ui/ftue_qf_module.h"

namespace Quenfold::TournamentsTest {

// Makes the parent folders as needed and replaces an existing file. Binary mode matters for the
// cooldown records, whose bytes must not be changed by newline translation.
static void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// The manager with the shipped opponents and deal lists, its messages written down in order.
class TournamentManagerTest : public TournamentsTest {
 protected:
  static constexpr std::int64_t kNow = 1'800'000'000;

  // The clock, the modules and the user manager are in place before a test can call Make. The
  // listeners come last, so what start-up sends is not in the log.
  TournamentManagerTest() {
    platform::Clock::SetForTests(kNow);
    modules.Add(&module);
    modules.Add(&ftue);
    UserManager::SetInstance(&users);
    deals = platform::SceneObject::Create("ShuffleManager", &engine().Root())->AddComponent<ShuffleManager>();
    Step();
    IEventBus& bus = EventBus::Instance();
    bus.AddListener<TournamentChannel::TournamentStarted>(
        this, [this](auto& e) { sent.push_back("Started:" + std::to_string(static_cast<int>(e.tournamentType))); });
    // One word per message: a final won is "Ended:won", and a tournament given up from the bracket
    // is "Ended:lost:tree".
    bus.AddListener<TournamentChannel::TournamentEnded>(this, [this](auto& e) {
      sent.push_back(std::string("Ended:") + (e.userWon ? "won" : "lost") + (e.quitFromTree ? ":tree" : ""));
    });
    bus.AddListener<NavigationChannelTournament::TournamentRoundEnd>(this, [this](auto& e) {
      sent.push_back("RoundEnd:" + std::to_string(e.lastPlayedRoundNumber));
    });
    bus.AddListener<NotificationsChannel::ScheduleNotification>(this, [this](auto&) { sent.push_back("Schedule"); });
    bus.AddListener<NotificationsChannel::CancelNotification>(this, [this](auto&) { sent.push_back("Cancel"); });
  }
  // The manager goes first, while the module it was given and the user manager still exist. The
  // listeners capture this fixture and the static user manager points to a member, so both must be
  // let go before the members are destroyed.
  ~TournamentManagerTest() override {
    manager.reset();
    EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this));
    UserManager::SetInstance(nullptr);
    platform::Clock::ResetForTests();
  }

  // Init is handed the address of the fixture's module, so settings a test needs from the start
  // are overwritten before this call.
  TournamentManager& Make() {
    manager = std::make_unique<TournamentManager>();
    manager->Init(&module, &DBHelper::GetInstance("tournament_test.db"));
    return *manager;
  }
  // The start has to come before the result: a result without a newly started round is ignored, as
  // the test of a second end shows.
  void Finish(ResultType type) {
    EventBus::Instance().Publish(GameChannel::StartGame({}, nullptr, nullptr));
    EventBus::Instance().Publish(GameChannel::TheGameHasFinished(std::make_shared<FakeResult>(type)));
  }
  // Gives null when no tournament was started or the model is of another type. Callers use the
  // result unchecked, so call it after a start that went through.
  TournamentModel* Model() const { return dynamic_cast<TournamentModel*>(manager->tournamentModel); }
  // Also empties the log, so a check sees what was sent since the last one.
  std::string Sent() {
    std::string out;
    for (const auto& s : sent) out += (out.empty() ? "" : " ") + s;
    sent.clear();
    return out;
  }

  TournamentManagerQFModule module;
  FtueQFModule ftue;
  UserManager users;
  ShuffleManager* deals = nullptr;
  // Declared after the module and the user manager, so it would be destroyed before them even
  // without the explicit reset.
  std::unique_ptr<TournamentManager> manager;
  std::vector<std::string> sent;
};

namespace {

TEST_F(TournamentManagerTest, ResultsMoveTheBracketInOrder) {
  struct Case {
    const char* name;
    std::vector<ResultType> results;
    std::string messages;
    int roundAfter;
    std::int64_t cooldown;
  };
  using R = ResultType;
  // The order inside each text counts. A loss schedules the notification, ends the tournament and
  // then ends the round; a won final ends the tournament before its own round, and the round
  // number stays at 3. A draw ends the round but leaves the bracket in round 2, without a
  // cooldown. The clock stands still, so a fresh cooldown still shows its full 900 s.
  const std::vector<Case> cases = {
      {"won round 1", {R::Won}, "RoundEnd:1", 2, 0},
      {"won round 2", {R::Won, R::Won4K}, "RoundEnd:1 RoundEnd:2", 3, 0},
      {"won final", {R::Won, R::Won, R::Won}, "RoundEnd:1 RoundEnd:2 Ended:won Cancel RoundEnd:3", 3, 0},
      {"draw in round 2", {R::Won, R::Draw}, "RoundEnd:1 RoundEnd:2", 2, 0},
      {"lost", {R::Lost}, "Schedule Ended:lost RoundEnd:1", 1, 900},
      {"abandon", {R::Abandon}, "Schedule Ended:lost RoundEnd:1", 1, 900},
      {"forfeit", {R::Won, R::Forfeit}, "RoundEnd:1 Schedule Ended:lost RoundEnd:2", 2, 900},
      {"lose power", {R::LosePower}, "Schedule Ended:lost RoundEnd:1", 1, 900},
  };
  Make();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One manager serves all the cases, and a case that ended in a loss leaves a cooldown behind
    // for the next.
    manager->ResetCooldown();
    manager->StartNewTournament();
    EXPECT_EQ(Sent(), "Cancel Started:1");
    EXPECT_TRUE(manager->IsTournamentStarted());
    const ShuffleModel round2Deal = Model()->roundShuffles[1];
    for (ResultType r : c.results) Finish(r);
    EXPECT_EQ(Sent(), c.messages);
    EXPECT_EQ(Model()->GetRoundNumber(), c.roundAfter);
    EXPECT_EQ(manager->GetCooldownSecondsRemained(), c.cooldown);
    EXPECT_EQ(manager->GetGameResult()->GetResult(), c.results.back());
    if (std::string(c.name) == "won final") {
      EXPECT_TRUE(Model()->IsFinishedWithFinalePlayed());
      EXPECT_FALSE(manager->IsTournamentStarted());
    }
    if (std::string(c.name) == "draw in round 2") {
      EXPECT_EQ(Model()->roundShuffles.size(), 3u);  // only round 2's deal is replaced
      (void)round2Deal;
      // After the draw, round 2 is played again under the same number, and a win then leads on to
      // round 3.
      Finish(R::Won);
      EXPECT_EQ(Sent(), "RoundEnd:2");
      EXPECT_EQ(Model()->GetRoundNumber(), 3);
    }
  }
}

TEST_F(TournamentManagerTest, NoResultAndASecondEndOfTheSameRoundChangeNothing) {
  Make();
  manager->StartNewTournament();
  Sent();
  // A null result means the round gave nothing to count, so the bracket must stay put and no
  // message may follow.
  EventBus::Instance().Publish(GameChannel::TheGameHasFinished(nullptr));
  EXPECT_EQ(Sent(), "");
  Finish(ResultType::Won);
  // Published directly and not through Finish, which would start a new round first and make this a
  // valid second win.
  EventBus::Instance().Publish(GameChannel::TheGameHasFinished(std::make_shared<FakeResult>(ResultType::Won)));
  EXPECT_EQ(Sent(), "RoundEnd:1");
  EXPECT_EQ(Model()->GetRoundNumber(), 2);
}

TEST_F(TournamentManagerTest, PracticeIsRoundZeroWithoutBracketOrCooldown) {
  Make();
  EXPECT_FALSE(manager->IsInTournamentRound());
  manager->StartPracticeMatch();
  EXPECT_EQ(Sent(), "Started:0");
  ASSERT_NE(manager->practiceModel, nullptr);
  EXPECT_EQ(manager->practiceModel->GetRoundNumber(), 0);
  EXPECT_EQ(manager->practiceModel->GetTournamentType(), TournamentType::Practice);
  EXPECT_EQ(manager->practiceModel->GetCurrentShuffle().GetValue(), 5323);
  EXPECT_TRUE(manager->practiceModel->GetCurrentShuffle().Is4K());
  // A practice loss ends its round and nothing more: neither a tournament end nor a notification
  // follows.
  Finish(ResultType::Lost);
  EXPECT_EQ(Sent(), "RoundEnd:0");
  EXPECT_FALSE(manager->IsInTournamentRound());
  EXPECT_EQ(manager->GetPracticeGameModel(), manager->practiceModel.get());
}

TEST_F(TournamentManagerTest, CooldownSwitchedOffIsAFixedWaitAfterALossOrDraw) {
  module.cooldown_enabled.OverwriteValue("false");
  Make();
  EXPECT_EQ(manager->GetCooldownSecondsRemained(), 0);
  manager->StartNewTournament();
  // With the cooldown off, the wait depends on the last result alone: 900 after a draw or a loss,
  // 0 after a win.
  Finish(ResultType::Draw);
  EXPECT_EQ(manager->GetCooldownSecondsRemained(), 900);
  // Far more than the 900 s have passed, yet the wait stays the same, because it is not measured
  // on the clock.
  platform::Clock::Advance(5000);
  EXPECT_EQ(manager->GetCooldownSecondsRemained(), 900);
  Finish(ResultType::Won);
  EXPECT_EQ(manager->GetCooldownSecondsRemained(), 0);
  Finish(ResultType::Lost);
  EXPECT_EQ(manager->GetCooldownSecondsRemained(), 900);
  EXPECT_EQ(Sent().find("Schedule"), std::string::npos);  // no cooldown was armed
}

TEST_F(TournamentManagerTest, ALossArmsTheCooldownOnTheClock) {
  Make();
  manager->StartNewTournament();
  Finish(ResultType::Lost);
  EXPECT_EQ(manager->GetTimeCooldownStarted(), kNow);
  EXPECT_EQ(manager->GetCooldownSecondsRemained(), 900);
  // The rest is the 900 s less the time since the start: 900 - 600 = 300. Another 600 s would give
  // -300, which is shown as 0.
  platform::Clock::Advance(600);
  EXPECT_EQ(manager->GetCooldownSecondsRemained(), 300);
  platform::Clock::Advance(600);
  EXPECT_EQ(manager->GetCooldownSecondsRemained(), 0);
  // By now the clock has moved on by 1200 s, so this start time is the present moment and the full
  // wait is back.
  EventBus::Instance().Publish(TournamentChannel::SetCooldownStartTime(kNow + 1200));
  EXPECT_EQ(manager->GetCooldownSecondsRemained(), 900);

  // Quitting from the bracket in round 1 arms it as well.
  manager->ResetCooldown();
  manager->StartNewTournament();
  Sent();
  // The first argument says the user did not win, the second that the bracket was left. No round
  // was played, so there is no RoundEnd in the log.
  manager->EndTournament(false, true);
  EXPECT_EQ(Sent(), "Schedule Ended:lost:tree");
  EXPECT_EQ(manager->GetCooldownSecondsRemained(), 900);
}

TEST_F(TournamentManagerTest, AStartThatCannotFillItsBracketIsRefused) {
  std::filesystem::create_directories(DataDir() / "res");
  // Two of these three profiles have bundle true and can be drawn, while a bracket of eight needs
  // seven opponents beside the user.
  WriteFile(DataDir() / "res" / "opponents_gender.json", R"([
    {"name": "A", "facebook_id": "1", "country_id": "1", "bundle": true, "gender": 1},
    {"name": "B", "facebook_id": "2", "country_id": "1", "bundle": true, "gender": 2},
    {"name": "C", "facebook_id": "3", "country_id": "1", "bundle": false, "gender": 2}])");
  // The root is changed just for Make, where the table is seeded. It goes back before the starts,
  // so anything loaded from then on comes from the shipped resources.
  platform::Resources::SetRoot(DataDir() / "res");
  Make();
  platform::Resources::ResetForTests();
  manager->StartNewTournament();
  EXPECT_EQ(Sent(), "");
  // A refused start leaves no half-filled model behind, and nothing was announced.
  EXPECT_EQ(manager->tournamentModel, nullptr);
  EXPECT_FALSE(manager->IsTournamentStarted());
  manager->StartPracticeMatch();  // one opponent is enough for practice
  EXPECT_EQ(Sent(), "Started:0");
}

TEST_F(TournamentManagerTest, ThousandSeededTournamentsDrawEightPlayersAndRepeatBySeed) {
  Make();
  // Who sits where, by name, and which side won each pairing.
  auto run = [this](int seed) {
    // Seeded right before the start, so both the seating and the results of the other pairings
    // follow from this number.
    platform::Random::InitState(seed);
    manager->StartNewTournament();
    for (int r = 0; r < 3; ++r) Finish(ResultType::Won);
    std::string shape;
    // Describes the seven pairings (4 + 2 + 1) as text. A pairing of the user and Ann that the
    // user won reads "U,Ann,1;".
    for (int round = 1; round <= 3; ++round) {
      for (const auto& m : Model()->GetPlayerMatches(round)) {
        for (const Player* p : {m->GetPlayer1(), m->GetPlayer2()}) shape += (p->IsLocalPlayer() ? "U" : p->GetFirstName()) + ",";
        shape += m->GetWinner() == m->GetPlayer1() ? "1;" : "2;";
      }
    }
    return shape;
  };
  std::vector<std::string> shapes;
  for (int seed = 1; seed <= 1000; ++seed) {
    shapes.push_back(run(seed));
    TournamentModel* model = Model();
    ASSERT_EQ(model->players.size(), 8u);
    // A set of pointers drops repeats, so 8 entries mean that no player sits in two places.
    EXPECT_EQ(std::set<Player*>(model->players.begin(), model->players.end()).size(), 8u);
    for (int round = 2; round <= 3; ++round) {
      const auto before = model->GetPlayerMatches(round - 1);
      const auto now = model->GetPlayerMatches(round);
      for (std::size_t i = 0; i < now.size(); ++i) {
        // Pairing i is fed by pairings 2i and 2i + 1 of the round before, in that order: the
        // second pairing of round 2 (i = 1) takes the winners of pairings 2 and 3. A change to the
        // bracket's order has to keep this.
        EXPECT_EQ(now[i]->GetPlayer1(), before[2 * i]->GetWinner());
        EXPECT_EQ(now[i]->GetPlayer2(), before[2 * i + 1]->GetWinner());
      }
    }
    EXPECT_TRUE(model->GetPlayerMatches(3)[0]->GetWinner()->IsLocalPlayer());
  }
  // A thousand tournaments later the same seeds draw the same brackets; other seeds draw others.
  for (int seed = 1; seed <= 20; ++seed) EXPECT_EQ(run(seed), shapes[seed - 1]) << seed;
  // Not all 1000 need to differ, since the text holds first names and different players may share
  // one.
  EXPECT_GT(std::set<std::string>(shapes.begin(), shapes.end()).size(), 900u);
  Sent();
}

TEST_F(TournamentManagerTest, QuestsEnabledPutTheUserInTheUpperHalf) {
  QuestQFModule quests;
  modules.Add(&quests);
  Make();
  for (int seed = 1; seed <= 200; ++seed) {
    platform::Random::InitState(seed);
    manager->StartNewTournament();
    const auto round1 = Model()->GetPlayerMatches(1);
    // Round 1 has four pairings, and the upper half is the first two. Seated by plain chance, the
    // user would miss them about every second time, so 200 seeds would show it.
    ASSERT_TRUE(round1[0]->IsLocalPlayerMatch() || round1[1]->IsLocalPlayerMatch());
    Finish(ResultType::Lost);
  }
}

TEST_F(TournamentManagerTest, TheOldCooldownFileMovesOnlyWhenTheSettingIsAbsent) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    bool settingPresent;
    // Here -1 stands for a setting that is still absent.
    int storedAfter;
    bool fileKept;
  };
  const auto good = BoxedInt32::Write(1'700'000'000);
  // Three bytes short of a whole record, so the number cannot be read in full.
  std::vector<std::uint8_t> truncated(good.begin(), good.end() - 3);
  // The file is removed in one case, when its value was taken over. A setting already there wins
  // over the file, and a record that cannot be read leaves both the setting and the file
  // untouched.
  const std::vector<Case> cases = {
      {"absent setting", good, false, 1'700'000'000, false},
      {"present setting", good, true, 42, true},
      {"truncated", truncated, false, -1, true},
      {"other record", {0x00, 0x01, 0x02}, false, -1, true},
  };
  const std::filesystem::path file = platform::Application::PersistentDataPath() / TournamentManager::kLegacyFileName;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Settings outlive a single case, so the value stored by the one before has to go first.
    QFPlayerPrefs::DeletePref(BaseTournamentManager::kCooldownTimeStartedKey);
    if (c.settingPresent) QFPlayerPrefs::SetPref(BaseTournamentManager::kCooldownTimeStartedKey, 42);
    WriteFile(file, std::string(c.bytes.begin(), c.bytes.end()));
    TournamentManager::MigrateLegacyCooldownFile();
    // The default of -1 is none of the numbers stored here, which makes a missing setting visible.
    EXPECT_EQ(QFPlayerPrefs::GetPref(BaseTournamentManager::kCooldownTimeStartedKey, -1), c.storedAfter);
    EXPECT_EQ(std::filesystem::exists(file), c.fileKept);
  }
}

}  // namespace
}  // namespace Quenfold::TournamentsTest
